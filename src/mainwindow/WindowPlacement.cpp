#include "WindowPlacement.h"

#include "dlgControlPanel.h"

#include <QEvent>
#include <QMoveEvent>
#include <QScreen>
#include <QTimer>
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

// A window manager that places a new window after its own rules may do so
// well after the window was first exposed, on a busy machine: the main
// window is put back this often at most, and for so long.
const int nMaxSettleMoves = 3;
const int nSettleMilliseconds = 2000;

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
        answered(mainWindow, pEvent, mainWindowMoves);
        if (bSettling && pEvent->spontaneous() && !mainWindowMoves.waitsForFrame())
            settleMainWindow();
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
        answered(toolWindow, pEvent, toolWindowMoves);
        break;
    // While still mapped, the tool window's frame is known: whether it
    // stands where it was put is decided now, for the next float.
    case QEvent::Hide:
        bToolWindowPut = bToolWindowPut && toolWindowStandsPut();
        bToolWindowHidden = true;
        hiddenCorner = frameCorner(toolWindow, toolWindowMoves);
        toolWindowMoves.forgetAnswers();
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
    for (auto [pWindow, pMoves] : {std::pair<QWidget *, CPendingMoves *>(&mainWindow, &mainWindowMoves),
                                   std::pair<QWidget *, CPendingMoves *>(&toolWindow, &toolWindowMoves)}) {
        if (pWatched == pWindow->windowHandle() && pWindow->windowHandle()->isExposed() && pMoves->waitsForFrame())
            putFrame(*pWindow, pMoves->framed(reportedCorner(*pWindow)));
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
    moveWindow(mainWindow, mainWindowMoves, area.topLeft());
    if (!mainWindowMoves.waitsForFrame())
        startSettling();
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

// Whenever the window system reports the main window away from where it
// was put in the start's first moments, it is put there again, a few times
// at most: a window manager may place a new window after its own rules
// once it is mapped, also after it has shown it where it was put.
void WindowPlacement::settleMainWindow()
{
    if (mainWindowMoves.standsAtCorner(framedGeometry(mainWindow).topLeft()))
        return;
    if (nSettleMoves >= nMaxSettleMoves) {
        bSettling = false;
        return;
    }
    ++nSettleMoves;
    moveWindow(mainWindow, mainWindowMoves, mainWindowMoves.corner());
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
        moveWindow(toolWindow, toolWindowMoves, hiddenCorner);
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
    moveWindow(toolWindow, toolWindowMoves, placed.topLeft());
    bToolWindowPut = true;
}

// Qt can report a window's place off by its frame for a moment, while the
// window system answers a move: a tool window is taken to have been moved
// by the user only once it stands further from its place than its frame.
bool WindowPlacement::toolWindowStandsPut() const
{
    const QPoint offset = frameCorner(toolWindow, toolWindowMoves) - toolWindowMoves.corner();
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
    return QRect(frameCorner(mainWindow, mainWindowMoves), mainWindow.size().grownBy(frameMargins(mainWindow)));
}

// A framed window moves through its native window, whose frame is the
// window system's own, where QWidget's idea of its frame can lag far behind
// while a window manager places the window. One not framed yet is placed
// with its frame taken to be the main window's, and put exactly once it is
// framed.
void WindowPlacement::moveWindow(QWidget &window, CPendingMoves &moves, const QPoint &corner)
{
    const QWindow *pHandle = window.windowHandle();
    // A hidden window stays exposed until the window system has unmapped it.
    const bool bFramed = pHandle && window.isVisible() && pHandle->isExposed();
    if (bFramed && !moves.pending() && framedGeometry(window).topLeft() == corner)
        return;
    if (bFramed) {
        putFrame(window, moves.ask(corner, reportedCorner(window)));
        return;
    }
    moves.askBeforeFrame(corner);
    const QMargins frame = frameMargins(mainWindow);
    window.setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window.size()));
}

// By the window's inside, at the frame's offset: Qt would keep a place
// asked for the frame and then take it for the inside's at the window's
// next resize, moving it by its frame. Also with no place to ask for, the
// window counts as placed, so that Qt does not centre it when shown again.
void WindowPlacement::putFrame(QWidget &window, const std::optional<QPoint> &corner)
{
    if (corner) {
        const QMargins frame = expectedFrame(window);
        window.windowHandle()->setPosition(*corner + QPoint(frame.left(), frame.top()));
    }
    window.setAttribute(Qt::WA_Moved);
    if (&window == &mainWindow)
        startSettling();
}

// The start's first moments begin once the main window, framed, has been
// put where the start wants it, or found there already.
void WindowPlacement::startSettling()
{
    if (bSettleStarted)
        return;
    bSettleStarted = true;
    bSettling = true;
    QTimer::singleShot(nSettleMilliseconds, this, [this] { bSettling = false; });
}

// A move that the window system reports answers moves asked, in the order
// asked; one that answers none is the user's or the window manager's own.
// The place is the one the report carries. A move waiting for an answer is
// made now.
void WindowPlacement::answered(QWidget &window, const QEvent *pEvent, CPendingMoves &moves)
{
    if (!pEvent->spontaneous())
        return;
    const QMargins frame = frameMargins(window);
    const QPoint at = static_cast<const QMoveEvent *>(pEvent)->pos() - QPoint(frame.left(), frame.top());
    const std::optional<QPoint> corner = moves.answer(at, reportedCorner(window)).ask;
    if (corner)
        putFrame(window, corner);
}

// Exposed before the window manager has framed it, a tool window is taken
// to get the main window's frame.
QMargins WindowPlacement::expectedFrame(const QWidget &window) const
{
    const QMargins ownFrame = frameMargins(window);
    return ownFrame.isNull() ? frameMargins(mainWindow) : ownFrame;
}

// Where Qt reports the framed window's frame.
QPoint WindowPlacement::reportedCorner(const QWidget &window) const
{
    const QMargins frame = expectedFrame(window);
    return window.windowHandle()->position() - QPoint(frame.left(), frame.top());
}

QPoint WindowPlacement::frameCorner(const QWidget &window, const CPendingMoves &moves)
{
    return moves.frameCorner(framedGeometry(window).topLeft());
}

} // namespace vlm
