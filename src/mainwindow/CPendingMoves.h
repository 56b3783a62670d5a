#pragma once

#include <QPoint>
#include <QVector>

#include <optional>

namespace vlm {

// The moves of one window's frame that the program asks of the window
// system, matched with the window system's reports in the order asked; one
// report may answer several. While moves are in flight, Qt reports the
// place of an earlier one and drops a move to that place: such a move waits
// for the next answer. A move asked before the window is framed waits for
// the frame. While any move is pending, the window is taken to stand where
// it was last asked to go. Places are the frame's top left corner, in Qt's
// pixels.
class CPendingMoves
{
public:
    // What a report of the window system's means for the moves asked.
    struct Answer
    {
        // It answers no move asked: the user's or the window manager's own
        // move, and none asked is awaited any longer.
        bool bOwnMove = false;
        // Where to ask the window system for the frame now, for the move
        // that waited for this answer.
        std::optional<QPoint> ask;
    };

    // Where the frame was last asked to go; (0, 0) before any move. Cannot fail.
    QPoint corner() const;
    // Whether a move asked awaits its answer, waits for an answer or waits
    // for the frame. Cannot fail.
    bool pending() const;
    // Whether the move waits until the window is framed. Cannot fail.
    bool waitsForFrame() const;
    // Where the frame stands or is about to stand, Qt reporting it at
    // reported: corner() while a move is pending. Cannot fail.
    QPoint frameCorner(const QPoint &reported) const;
    // Whether the frame stands where it was last asked to go, to Qt's
    // rounding of a scaled pixel, Qt reporting it at reported; true while a
    // move is pending. Cannot fail.
    bool standsAtCorner(const QPoint &reported) const;

    // Takes a move to corner asked before the window is framed, which waits
    // for the frame. Cannot fail.
    void askBeforeFrame(const QPoint &corner);
    // Takes the window framed, Qt reporting it at reported; returns the
    // place to ask for the move that waited for the frame, as ask() does,
    // none where no move waited. Cannot fail.
    std::optional<QPoint> framed(const QPoint &reported);
    // Takes a move to corner of the framed window, which Qt reports at
    // reported; returns the place to ask the window system for, none where
    // the frame stands there or is on its way there already, or where Qt
    // would drop the move, which then waits for the next answer. Cannot fail.
    std::optional<QPoint> ask(const QPoint &corner, const QPoint &reported);
    // Takes the window system's report of the frame at at, after which Qt
    // reports it at reported; returns what the report answers. A report
    // while the move waits for the frame answers nothing. Cannot fail.
    Answer answer(const QPoint &at, const QPoint &reported);
    // Forgets the answers awaited and a move waiting for one, which a
    // window that is hidden no longer gives. Cannot fail.
    void forgetAnswers();

private:
    QPoint lastCorner;
    // The places asked whose answers are still to come, oldest first.
    QVector<QPoint> asked;
    bool bAfterAnswer = false;
    bool bDeferred = false;
};

} // namespace vlm
