#pragma once

// The tool bar dragged by its handle with the display's real pointer, as a
// hand drags it: to an edge of the window, or out of it.

#include "CProbeWindow.h"
#include "CRealPointer.h"

#include <QStyle>
#include <QStyleOptionToolBar>
#include <QToolBar>

namespace toolbardrag {

// The centre of the tool bar's handle, in global coordinates, from the tool
// bar's own geometry and style, so it holds at any font size.
inline QPoint handleCentre(QToolBar *pToolBar)
{
    struct Options : QToolBar
    {
        static QStyleOptionToolBar of(QToolBar *p)
        {
            QStyleOptionToolBar option;
            (p->*(&Options::initStyleOption))(&option);
            return option;
        }
    };
    const QStyleOptionToolBar option = Options::of(pToolBar);
    return pointer::onScreen(*pToolBar,
                             pToolBar->style()->subElementRect(QStyle::SE_ToolBarHandle, &option, pToolBar).center());
}

// Where a drop puts the tool bar: just inside the window's edge beside the
// central area ("top", "bottom", "left", "right"), or well outside the
// window ("out").
inline QPoint dropPoint(const CProbeWindow &w, const QString &strTarget)
{
    const int nMiddleX = w.width() / 2;
    const int nMiddleY = w.height() / 2;
    const QPoint local = strTarget == QLatin1String("top") ? QPoint(nMiddleX, w.menubar->geometry().bottom() + 8)
                       : strTarget == QLatin1String("bottom") ? QPoint(nMiddleX, w.statusbar->geometry().top() - 8)
                       : strTarget == QLatin1String("left") ? QPoint(8, nMiddleY)
                       : strTarget == QLatin1String("right") ? QPoint(w.width() - 8, nMiddleY)
                                                             : QPoint(w.width() + 300, nMiddleY);
    return pointer::onScreen(w, local);
}

// Drags the tool bar in steps to the drop point of strTarget and drops it
// there at once; the window keeps its size on the way. The caller checks
// QTest::currentTestFailed().
inline void drag(CProbeWindow &w, const QString &strTarget)
{
    const QSize before = w.minimumSize();
    const QPoint start = handleCentre(w.toolBar);
    const QPoint target = dropPoint(w, strTarget);
    QVERIFY(pointer::moveTo(start));
    QVERIFY(pointer::press());
    QTRY_VERIFY2(w.bToolBarDragging, qPrintable(QStringLiteral("a press at %1,%2 starts no drag to %3").arg(start.x()).arg(start.y()).arg(strTarget)));
    const int nSteps = 20;
    for (int nStep = 1; nStep < nSteps; ++nStep) {
        QVERIFY(pointer::moveTo(start + (target - start) * nStep / nSteps));
        // The window's one size; at a fractional scale the size Qt reports
        // is the window system's rounded to Qt's pixels, a pixel either way.
        QCOMPARE(w.minimumSize(), before);
        QCOMPARE(w.maximumSize(), before);
        if (w.devicePixelRatioF() == 1)
            QCOMPARE(w.size(), before);
    }
    QVERIFY(pointer::dropAt(target));
    QTRY_VERIFY(!w.bToolBarDragging);
}

} // namespace toolbardrag
