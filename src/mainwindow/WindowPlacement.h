#pragma once

#include "CPendingMoves.h"

#include <QObject>
#include <QPoint>
#include <QRect>

#include <optional>

class QWidget;

namespace vlm {

class dlgControlPanel;

// Where a top-level window may go on its screen: the screen's area that the
// desktop's panels leave free; the whole screen where the desktop tells none;
// empty for a window without a screen.
QRect freeScreenArea(const QWidget &window);
// The window's place with its frame, once the window system has framed it;
// before that, the window alone.
QRect framedGeometry(const QWidget &window);
// Moves window so that its frame's top left corner is at; nothing else changes.
void moveFrameTo(QWidget &window, const QPoint &at);
// framed moved the least distance that puts it inside area; a rectangle
// larger than area keeps its top left corner in it.
QRect placedInside(const QRect &framed, const QRect &area);
// Moves window the least distance that puts its frame inside area; a window
// larger than area keeps its top left corner in it. Nothing else changes.
void moveInside(QWidget &window, const QRect &area);

// Where the tool window's frame, of size tool, goes for a main window framed
// at mainWindow whose status bar lies at statusBar, all on the screen: beside
// the main window, at its top, where area leaves room on its right; else in
// area's bottom right corner, raised above the status bar where it would
// cover it, since that bar is the only place an open's verdict shows.
QRect toolWindowPlace(const QRect &area, const QRect &mainWindow, const QSize &tool, const QRect &statusBar);

// Where the program puts its two windows, the main window and the tool
// window of the floating panel, by one rule. On a screen whose free area
// cannot hold the main window with its docked panel, the panel floats from
// the start, the main window at the free area's top left corner and the
// tool window where toolWindowPlace() puts it. The tool window is put there
// again at every float and whenever the main window changes size, as long as
// it stands where it was put; a tool window that the user moved stays where
// the user put it, unless a float would show it on another screen than the
// main window's. A tool window never placed is centred on the main window by
// Qt. A shown tool window that grows keeps inside its screen's free area.
class WindowPlacement : public QObject
{
    Q_OBJECT

public:
    // Watches mainWindow, which owns the placement (Qt child), and toolWindow,
    // which mainWindow owns; statusBar is the main window's. Cannot fail.
    WindowPlacement(QWidget &mainWindow, dlgControlPanel &toolWindow, const QWidget &statusBar);

    // Puts the hidden tool window where the rule wants it before it is shown
    // for a float, sized to its panel; leaves a user's place alone. Cannot fail.
    void placeToolWindow();

signals:
    // At the start, the main window with its docked panel, before it is
    // mapped, or with its frame, once it is, is too large for its screen's
    // free area: the panel is to float. Emitted once at most, once the main
    // window is on its way to the area's top left corner.
    void screenTooSmall();

protected:
    // Watches both windows' showing, exposure, moves and size changes and
    // the tool window's hiding; lets every event through.
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;

private:
    void watchMainWindow(QEvent *pEvent);
    void watchToolWindow(QEvent *pEvent);
    void watchExposure(QObject *pWatched);
    void startOnScreen(const QSize &size);
    void startExposed();
    void startSettling();
    void settleMainWindow();
    void followMainWindow();
    void keepToolWindowInside();
    void putToolWindow();
    bool toolWindowStandsPut() const;
    bool onMainScreen(const QRect &framed) const;
    QRect mainWindowFrame() const;
    void moveWindow(QWidget &window, CPendingMoves &moves, const QPoint &corner);
    void putFrame(QWidget &window, const std::optional<QPoint> &corner);
    void answered(QWidget &window, const QEvent *pEvent, CPendingMoves &moves);
    QMargins expectedFrame(const QWidget &window) const;
    QPoint reportedCorner(const QWidget &window) const;
    static QPoint frameCorner(const QWidget &window, const CPendingMoves &moves);

    QWidget &mainWindow;
    dlgControlPanel &toolWindow;
    const QWidget &statusBar;
    bool bStartWatched = false;
    bool bMainWindowExposed = false;
    // The panel floats for the start: the tool window goes where the rule says.
    bool bStarting = false;
    // At the start, a window manager that places a new window itself may
    // move the main window away from where the program put it, late.
    bool bSettleStarted = false;
    bool bSettling = false;
    int nSettleMoves = 0;
    // The moves asked of each window and the answers still to come.
    CPendingMoves mainWindowMoves;
    CPendingMoves toolWindowMoves;
    // The tool window was put by the program and is taken to stand there.
    bool bToolWindowPut = false;
    // Where the tool window's frame stood when it was last hidden.
    bool bToolWindowHidden = false;
    QPoint hiddenCorner;
};

} // namespace vlm
