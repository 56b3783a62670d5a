#include "CPendingMoves.h"

namespace vlm {

namespace {

// At a fractional scale the window system's place, in Qt's pixels, can be
// one off the place asked for.
bool near(const QPoint &a, const QPoint &b)
{
    return qAbs(a.x() - b.x()) <= 1 && qAbs(a.y() - b.y()) <= 1;
}

// Answers still to come for this many moves at most are remembered.
const int nMaxAskedMoves = 8;

} // namespace

QPoint CPendingMoves::corner() const
{
    return lastCorner;
}

bool CPendingMoves::pending() const
{
    return !asked.isEmpty() || bAfterAnswer || bDeferred;
}

bool CPendingMoves::waitsForFrame() const
{
    return bDeferred;
}

QPoint CPendingMoves::frameCorner(const QPoint &reported) const
{
    return pending() ? lastCorner : reported;
}

bool CPendingMoves::standsAtCorner(const QPoint &reported) const
{
    return near(frameCorner(reported), lastCorner);
}

void CPendingMoves::askBeforeFrame(const QPoint &corner)
{
    lastCorner = corner;
    bDeferred = true;
}

std::optional<QPoint> CPendingMoves::framed(const QPoint &reported)
{
    return bDeferred ? ask(lastCorner, reported) : std::nullopt;
}

// A frame already there, or already on its way there, is not moved again:
// no answer would come. While moves are in flight, Qt reports the place of
// an earlier one, and drops a move to that place.
std::optional<QPoint> CPendingMoves::ask(const QPoint &corner, const QPoint &reported)
{
    lastCorner = corner;
    bDeferred = false;
    const bool bThere = asked.isEmpty() ? near(reported, corner) : near(asked.last(), corner);
    bAfterAnswer = !bThere && near(reported, corner);
    if (bThere || bAfterAnswer)
        return std::nullopt;
    asked.append(corner);
    if (asked.size() > nMaxAskedMoves)
        asked.removeFirst();
    return corner;
}

// A report answers the first move asked at its place, and every move asked
// before that one. Its own place counts, not Qt's: that may already be a
// later report's.
CPendingMoves::Answer CPendingMoves::answer(const QPoint &at, const QPoint &reported)
{
    Answer result;
    if (bDeferred)
        return result;
    int nAnswered = 0;
    while (nAnswered < asked.size() && !near(asked.at(nAnswered), at))
        ++nAnswered;
    result.bOwnMove = nAnswered == asked.size();
    asked.remove(0, qMin(nAnswered + 1, asked.size()));
    if (bAfterAnswer)
        result.ask = ask(lastCorner, reported);
    return result;
}

void CPendingMoves::forgetAnswers()
{
    asked.clear();
    bAfterAnswer = false;
}

} // namespace vlm
