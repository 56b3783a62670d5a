#include "WindowPlacement.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace vlm {

QRect freeScreenArea(const QWidget &window)
{
    const QScreen *pScreen = window.screen();
    return pScreen ? pScreen->availableGeometry() : QRect();
}

// QWindow's frame margins come from the window system itself; a widget's
// frame geometry is only updated when the widget next moves.
QRect framedGeometry(const QWidget &window)
{
    const QWindow *pHandle = window.windowHandle();
    return pHandle ? pHandle->frameGeometry() : window.frameGeometry();
}

namespace {

// The start of a span of nLength that lies inside [nLow, nHigh] and is
// nearest to nStart; nLow where the span is longer than the room.
int clampedStart(int nStart, int nLength, int nLow, int nHigh)
{
    return qMax(nLow, qMin(nStart, nHigh - nLength + 1));
}

} // namespace

// Moved by the difference: QWidget's own idea of its frame can lag behind
// the window system's, and a move by a difference keeps it out of the sum.
void moveFrameTo(QWidget &window, const QPoint &at)
{
    const QPoint delta = at - framedGeometry(window).topLeft();
    if (!delta.isNull())
        window.move(window.pos() + delta);
}

QRect placedInside(const QRect &framed, const QRect &area)
{
    return QRect(QPoint(clampedStart(framed.x(), framed.width(), area.left(), area.right()),
                        clampedStart(framed.y(), framed.height(), area.top(), area.bottom())),
                 framed.size());
}

void moveInside(QWidget &window, const QRect &area)
{
    moveFrameTo(window, placedInside(framedGeometry(window), area).topLeft());
}

} // namespace vlm
