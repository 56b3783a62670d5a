#pragma once

// The tool bar dragged by its handle with the display's real pointer, as a
// hand drags it: to an edge of the window, or out of it.

#include "CProbeWindow.h"
#include "CRealPointer.h"

#include <QStyle>
#include <QStyleOptionToolBar>
#include <QToolBar>

#include <optional>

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

// Presses the tool bar's handle until a press starts a drag, as a hand
// does, and returns where the last press was; none, with the button up, if
// three presses start none. A window manager may take a press on a
// window it has not activated yet (the tool bar that a drop has just
// floated, the main window while the tool window is active) as the click
// that activates it, and pass nothing on; and while it frames a tool bar
// just floated, the tool bar's window may stand for a moment elsewhere, so
// the hand looks where the handle is before each press.
inline std::optional<QPoint> pressHandle(const CProbeWindow &w)
{
    for (int nPress = 0; nPress < 3; ++nPress) {
        const QPoint start = handleCentre(w.toolBar);
        if (!pointer::moveTo(start) || !pointer::press())
            return std::nullopt;
        if (QTest::qWaitFor([&w] { return w.bToolBarDragging; }, 2000))
            return start;
        pointer::release();
    }
    return std::nullopt;
}

// Drags the tool bar in steps to the drop point of strTarget and drops it
// there at once; the window keeps its size on the way. The caller checks
// QTest::currentTestFailed(); the button is up again whatever failed.
inline void drag(CProbeWindow &w, const QString &strTarget)
{
    const QSize before = w.minimumSize();
    const QPoint target = dropPoint(w, strTarget);
    const std::optional<QPoint> pressed = pressHandle(w);
    QVERIFY2(pressed, qPrintable(QStringLiteral("no press on the handle starts a drag to ") + strTarget));
    const QPoint start = *pressed;
    struct ReleaseOnFailure
    {
        ~ReleaseOnFailure()
        {
            if (QTest::currentTestFailed())
                pointer::release();
        }
    } releaseOnFailure;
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
