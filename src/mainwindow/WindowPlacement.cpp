#include "WindowPlacement.h"

#include "dlgControlPanel.h"

#include <QEvent>
#include <QMoveEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <utility>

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

// At a fractional scale the window system's place, in Qt's pixels, can be
// one off the place asked for.
bool near(const QPoint &a, const QPoint &b)
{
    return qAbs(a.x() - b.x()) <= 1 && qAbs(a.y() - b.y()) <= 1;
}

// Answers still to come for this many moves at most are remembered.
const int nMaxAskedMoves = 8;

// Whether a window of size has room in area.
bool fits(const QSize &size, const QRect &area)
{
    return size.width() <= area.width() && size.height() <= area.height();
}

// The frame that the window system draws around window; none before it
// has framed it.
QMargins frameMargins(const QWidget &window)
{
    const QWindow *pHandle = window.windowHandle();
    return pHandle ? pHandle->frameMargins() : QMargins();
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

QRect toolWindowPlace(const QRect &area, const QRect &mainWindow, const QSize &tool, const QRect &statusBar)
{
    if (mainWindow.right() + tool.width() <= area.right())
        return placedInside(QRect(QPoint(mainWindow.right() + 1, mainWindow.top()), tool), area);
    QRect placed(area.bottomRight() - QPoint(tool.width() - 1, tool.height() - 1), tool);
    if (placed.intersects(statusBar))
        placed.moveBottom(qMax(area.top() + tool.height() - 1, statusBar.top() - 1));
    return placed;
}

WindowPlacement::WindowPlacement(QWidget &mainWindowToPlace, dlgControlPanel &toolWindowToPlace,
                                 const QWidget &mainStatusBar)
    : QObject(&mainWindowToPlace),
      mainWindow(mainWindowToPlace),
      toolWindow(toolWindowToPlace),
      statusBar(mainStatusBar)
{
    mainWindow.installEventFilter(this);
    toolWindow.installEventFilter(this);
}

bool WindowPlacement::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    if (pWatched == &mainWindow)
        watchMainWindow(pEvent);
    else if (pWatched == &toolWindow)
        watchToolWindow(pEvent);
    else if (pEvent->type() == QEvent::Expose)
        watchExposure(pWatched);
    return QObject::eventFilter(pWatched, pEvent);
}

void WindowPlacement::watchMainWindow(QEvent *pEvent)
{
    switch (pEvent->type()) {
    // Before the window system maps the window, which Qt does once this
    // event is delivered: its screen is known, its frame not yet.
    case QEvent::Show:
        if (!bStartWatched) {
            bStartWatched = true;
            mainWindow.windowHandle()->installEventFilter(this);
            startOnScreen(mainWindow.size());
        }
        break;
    case QEvent::Move:
        // Also a move that answers none: a window manager's own, late.
        answered(mainWindow, pEvent, mainWindowMove);
        break;
    case QEvent::Resize:
        followMainWindow();
        break;
    default:
        break;
    }
}

void WindowPlacement::watchToolWindow(QEvent *pEvent)
{
    switch (pEvent->type()) {
    case QEvent::Show:
        toolWindow.windowHandle()->installEventFilter(this);
        break;
    case QEvent::Move:
        answered(toolWindow, pEvent, toolWindowMove);
        break;
    // While still mapped, the tool window's frame is known: whether it
    // stands where it was put is decided now, for the next float.
    case QEvent::Hide:
        bToolWindowPut = bToolWindowPut && toolWindowStandsPut();
        bToolWindowHidden = true;
        hiddenCorner = frameCorner(toolWindow, toolWindowMove);
        toolWindowMove.asked.clear();
        toolWindowMove.bAfterAnswer = false;
        break;
    case QEvent::Resize:
        if (toolWindow.isVisible())
            keepToolWindowInside();
        break;
    default:
        break;
    }
}

// Once a window is exposed, the window system has framed it: a move put
// off until then is made now.
void WindowPlacement::watchExposure(QObject *pWatched)
{
    for (auto [pWindow, pMove] : {std::pair<QWidget *, Move *>(&mainWindow, &mainWindowMove),
                                  std::pair<QWidget *, Move *>(&toolWindow, &toolWindowMove)}) {
        if (pWatched == pWindow->windowHandle() && pWindow->windowHandle()->isExposed() && pMove->bDeferred)
            putFrame(*pWindow, *pMove);
    }
    if (!bMainWindowExposed && pWatched == mainWindow.windowHandle() && mainWindow.windowHandle()->isExposed()) {
        bMainWindowExposed = true;
        startExposed();
    }
}

// A screen whose free area cannot hold the main window with its docked
// panel gets the floating start. Decided before the window is mapped where
// the window alone is too large: a window manager then maps a window that
// fits, where it would place one too large after its own rules.
void WindowPlacement::startOnScreen(const QSize &size)
{
    const QRect area = freeScreenArea(mainWindow);
    if (area.isEmpty() || fits(size, area))
        return;
    moveWindow(mainWindow, mainWindowMove, area.topLeft());
    bStarting = true;
    emit screenTooSmall();
    bStarting = false;
}

// The first exposure. Where the frame makes the main window too large, the
// floating start follows now; a tool window put before the frame was known
// is put again.
void WindowPlacement::startExposed()
{
    if (!bToolWindowPut)
        startOnScreen(framedGeometry(mainWindow).size());
    else if (toolWindowStandsPut())
        putToolWindow();
}

// A main window that changes size takes the tool window along, where it
// stands as it was put; one the user moved stays.
void WindowPlacement::followMainWindow()
{
    if (!toolWindow.isVisible() || !bToolWindowPut)
        return;
    if (toolWindowStandsPut())
        putToolWindow();
    else
        bToolWindowPut = false;
}

// A tool window that grows on an open keeps inside the free area; where it
// stood as it was put, it is put again for its new size.
void WindowPlacement::keepToolWindowInside()
{
    if (bToolWindowPut && toolWindowStandsPut())
        putToolWindow();
    else
        moveInside(toolWindow, freeScreenArea(toolWindow));
}

// Where the tool window stood when it was hidden, if not where it was put:
// a float shows it there again, unless the main window has left that screen.
// One never shown Qt centres on the main window.
void WindowPlacement::placeToolWindow()
{
    toolWindow.fitToPanel();
    if (bStarting || bToolWindowPut)
        putToolWindow();
    else if (bToolWindowHidden && onMainScreen(QRect(hiddenCorner, toolWindow.frameSize())))
        moveWindow(toolWindow, toolWindowMove, hiddenCorner);
    else if (bToolWindowHidden)
        putToolWindow();
}

// Its frame is taken to be the main window's, which the window system has
// already drawn: a tool window is framed only once it is shown.
void WindowPlacement::putToolWindow()
{
    const QMargins frame = frameMargins(mainWindow);
    const QRect main = mainWindowFrame();
    const int nBarHeight = statusBar.sizeHint().height();
    const QRect bar(main.left() + frame.left(), main.bottom() - frame.bottom() - nBarHeight + 1,
                    main.width() - frame.left() - frame.right(), nBarHeight);
    const QRect placed = toolWindowPlace(freeScreenArea(mainWindow), main, toolWindow.size().grownBy(frame), bar);
    moveWindow(toolWindow, toolWindowMove, placed.topLeft());
    bToolWindowPut = true;
}

// Qt can report a window's place off by its frame for a moment, while the
// window system answers a move: a tool window is taken to have been moved
// by the user only once it stands further from its place than its frame.
bool WindowPlacement::toolWindowStandsPut() const
{
    const QPoint offset = frameCorner(toolWindow, toolWindowMove) - toolWindowMove.corner;
    const QMargins frame = frameMargins(mainWindow);
    return qAbs(offset.x()) <= frame.left() + frame.right() + 1 && qAbs(offset.y()) <= frame.top() + frame.bottom() + 1;
}

bool WindowPlacement::onMainScreen(const QRect &framed) const
{
    const QScreen *pScreen = mainWindow.screen();
    return pScreen && pScreen->geometry().contains(framed.center());
}

// Where the main window's frame stands, or is about to stand.
QRect WindowPlacement::mainWindowFrame() const
{
    return QRect(frameCorner(mainWindow, mainWindowMove), mainWindow.size().grownBy(frameMargins(mainWindow)));
}

// A framed window moves through its native window, whose frame is the
// window system's own, where QWidget's idea of its frame can lag far behind
// while a window manager places the window. One not framed yet is placed
// with its frame taken to be the main window's, and put exactly once it is
// framed.
void WindowPlacement::moveWindow(QWidget &window, Move &move, const QPoint &corner)
{
    const QWindow *pHandle = window.windowHandle();
    // A hidden window stays exposed until the window system has unmapped it.
    const bool bFramed = pHandle && window.isVisible() && pHandle->isExposed();
    if (bFramed && !move.pending() && framedGeometry(window).topLeft() == corner)
        return;
    move.corner = corner;
    move.bDeferred = !bFramed;
    if (bFramed) {
        putFrame(window, move);
        return;
    }
    const QMargins frame = frameMargins(mainWindow);
    window.setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window.size()));
}

// By the window's inside, at the frame's offset: Qt would keep a place
// asked for the frame and then take it for the inside's at the window's
// next resize, moving it by its frame.
void WindowPlacement::putFrame(QWidget &window, Move &move)
{
    move.bDeferred = false;
    QWindow &handle = *window.windowHandle();
    // Exposed before the window manager has framed it, a tool window is
    // taken to get the main window's frame.
    const QMargins ownFrame = handle.frameMargins();
    const QMargins frame = ownFrame.isNull() ? frameMargins(mainWindow) : ownFrame;
    const QPoint inside = move.corner + QPoint(frame.left(), frame.top());
    // A window already there, or already on its way there, to Qt's rounding
    // of a scaled pixel, is not moved again: no answer would come. While
    // moves are in flight, Qt reports the place of an earlier one, and
    // drops a move to that place.
    const bool bThere = move.asked.isEmpty() ? near(handle.position(), inside) : near(move.asked.last(), move.corner);
    move.bAfterAnswer = !bThere && near(handle.position(), inside);
    if (!bThere && !move.bAfterAnswer) {
        handle.setPosition(inside);
        move.asked.append(move.corner);
        if (move.asked.size() > nMaxAskedMoves)
            move.asked.removeFirst();
    }
    window.setAttribute(Qt::WA_Moved);
}

// A move that the window system reports answers one asked, in the order
// asked; it may also answer several at once. A move that answers none is
// the user's or the window manager's own. The place is the one the report
// carries: Qt's idea of where the window stands may already be a later
// report's. A move waiting for an answer is made now.
void WindowPlacement::answered(QWidget &window, const QEvent *pEvent, Move &move)
{
    if (!pEvent->spontaneous() || move.bDeferred)
        return;
    const QMargins frame = frameMargins(window);
    const QPoint at = static_cast<const QMoveEvent *>(pEvent)->pos() - QPoint(frame.left(), frame.top());
    int nAnswered = 0;
    while (nAnswered < move.asked.size() && !near(move.asked.at(nAnswered), at))
        ++nAnswered;
    if (nAnswered == move.asked.size())
        move.asked.clear();
    else
        move.asked.remove(0, nAnswered + 1);
    if (move.bAfterAnswer)
        putFrame(window, move);
}

QPoint WindowPlacement::frameCorner(const QWidget &window, const Move &move)
{
    return move.pending() ? move.corner : framedGeometry(window).topLeft();
}

} // namespace vlm
