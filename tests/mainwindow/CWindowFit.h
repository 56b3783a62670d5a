#pragma once

// Whether the main window shows its view and its control panel whole, clear
// of every bar, at whatever font size the desktop uses and wherever the tool
// bar stands. Each check returns early on a failure; the caller checks
// QTest::currentTestFailed().

#include "CProbeWindow.h"

#include <QTest>
#include <QToolBar>
#include <QWidget>

namespace windowfit {

// A widget's rectangle in the coordinates of window, one of its ancestors.
inline QRect rectIn(const QWidget &window, const QWidget &widget)
{
    return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
}

inline QString describe(const QString &strName, const QRect &rect)
{
    return QStringLiteral("%1 at %2,%3 %4x%5").arg(strName).arg(rect.x()).arg(rect.y())
        .arg(rect.width()).arg(rect.height());
}

// Every shown part of the panel lies inside room (in window's coordinates),
// and no part that the panel's layouts size is smaller than its own minimum
// size hint, except where the form fixes it smaller (the float button).
inline void checkPanel(const QWidget &window, const wdtControlPanel &panel, const QRect &room)
{
    QVERIFY(panel.isVisible());
    for (const QWidget *pPart : panel.findChildren<QWidget *>()) {
        if (!pPart->isVisible())
            continue;
        const QRect rect = rectIn(window, *pPart);
        QVERIFY2(room.contains(rect),
                 qPrintable(describe(pPart->objectName(), rect) + " outside " + describe("room", room)));
        if (pPart->parentWidget() != &panel)
            continue; // placed by its frame, not by a layout
        const QSize need = pPart->minimumSizeHint().boundedTo(pPart->maximumSize());
        QVERIFY2(pPart->width() >= need.width() && pPart->height() >= need.height(),
                 qPrintable(describe(pPart->objectName(), rect)
                            + QStringLiteral(" needs %1x%2").arg(need.width()).arg(need.height())));
    }
}

// The shown panel whole: docked, in the central area under the view;
// floating, inside its tool window, which has one size.
inline void checkShownPanel(CProbeWindow &w)
{
    if (!w.bControlPanelDocked) {
        vlm::dlgControlPanel &dialog = *w.pDlgControlPanel;
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QCOMPARE(dialog.size(), dialog.minimumSize());
        checkPanel(dialog, *w.pFloatingControlPanel, dialog.rect());
        return;
    }
    const QRect central = rectIn(w, *w.centralwidget);
    const QRect view = rectIn(w, *w.pViewer3D);
    QVERIFY(central.contains(view));
    checkPanel(w, *w.controlPanel, QRect(QPoint(central.left(), view.bottom() + 1), central.bottomRight()));
}

// Whether every shown widget of window that has one size has it. The view
// makes its ancestors native windows, and the window system's reports of
// their sizes come after Qt's own changes: a report of an older size puts it
// back for a moment, until the report of the newer one comes.
inline bool fixedSizesHeld(const QWidget &window)
{
    for (const QWidget *pPart : window.findChildren<QWidget *>()) {
        if (pPart->isVisible() && pPart->minimumSize() == pPart->maximumSize() && pPart->size() != pPart->minimumSize())
            return false;
    }
    return true;
}

// The window has one size; the 600 x 600 view and the docked panel's frame
// lie inside it, clear of every bar; the shown panel is whole. Checked once
// the window system's reports have caught up with the sizes Qt gave.
inline void checkWhole(CProbeWindow &w)
{
    QTRY_VERIFY(fixedSizesHeld(w));
    QCOMPARE(w.minimumSize(), w.size());
    QCOMPARE(w.maximumSize(), w.size());
    QList<QRect> bars = {rectIn(w, *w.menubar), rectIn(w, *w.statusbar)};
    if (w.toolBar->isVisible() && !w.toolBar->isFloating())
        bars << rectIn(w, *w.toolBar);
    const QRect view = rectIn(w, *w.pViewer3D);
    QCOMPARE(view.size(), QSize(600, 600));
    QVERIFY2(w.rect().contains(view), qPrintable(describe("view", view) + " in " + describe("window", w.rect())));
    for (const QRect &bar : bars)
        QVERIFY2(!bar.intersects(view), qPrintable(describe("a bar", bar) + " covers the view"));
    checkShownPanel(w);
    if (!w.bControlPanelDocked)
        return;
    // The frame holds the panel down to its last row, and no bar covers the frame.
    const QRect frame = rectIn(w, *w.frameControlPanel);
    const QRect panel = rectIn(w, *w.controlPanel);
    QVERIFY2(panel.bottom() <= frame.bottom(), qPrintable(describe("panel", panel) + " below " + describe("frame", frame)));
    QVERIFY(w.rect().contains(frame));
    for (const QRect &bar : bars)
        QVERIFY2(!bar.intersects(frame), qPrintable(describe("a bar", bar) + " covers the panel"));
}

} // namespace windowfit
