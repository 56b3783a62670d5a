// The moves that the program asks of a window system, matched with the
// window system's reports in the orders a busy window system gives them.
// Qt is taken to report the place of the latest report, as it does.

#include "CPendingMoves.h"

#include <QTest>

#include <optional>

namespace {

// One thing that happens to a window's moves, and what the bookkeeping is
// to make of it.
struct Step
{
    enum Kind { Ask, AskBeforeFrame, Framed, Report, Stands };
    Kind kind = Ask;
    // Where a move goes, where a report puts the frame, or where the frame
    // is taken to stand.
    QPoint place;
    // The place to ask the window system for; none: nothing is asked.
    std::optional<QPoint> asks = std::nullopt;
    // A report answers no move asked.
    bool bOwnMove = false;
    // A move is still pending.
    bool bPending = false;
};

Step ask(const QPoint &corner, const std::optional<QPoint> &asks)
{
    return {Step::Ask, corner, asks};
}

Step askBeforeFrame(const QPoint &corner)
{
    return {Step::AskBeforeFrame, corner};
}

Step framed(const std::optional<QPoint> &asks)
{
    return {Step::Framed, QPoint(), asks};
}

// A report that answers moves asked, on which the move waiting for it, if
// any, asks for asks.
Step answer(const QPoint &at, const std::optional<QPoint> &asks = std::nullopt)
{
    return {Step::Report, at, asks};
}

// A report of the window not framed yet: it answers nothing.
Step reportBeforeFrame(const QPoint &at)
{
    return {Step::Report, at};
}

Step ownMove(const QPoint &at)
{
    return {Step::Report, at, std::nullopt, true};
}

Step stands(const QPoint &place, bool bPending)
{
    return {Step::Stands, place, std::nullopt, false, bPending};
}

QString text(const std::optional<QPoint> &place)
{
    return place ? QStringLiteral("%1,%2").arg(place->x()).arg(place->y()) : QStringLiteral("none");
}

// Where Qt reports the window before anything is asked, and places to go.
const QPoint start(50, 40);
const QPoint a(0, 0);
const QPoint b(600, 0);
const QPoint c(0, 300);

// Moves to nMoves places in a row, none answered yet.
QVector<Step> movesInARow(int nMoves)
{
    QVector<Step> steps;
    for (int i = 1; i <= nMoves; ++i)
        steps << ask(QPoint(10 * i, 0), QPoint(10 * i, 0));
    return steps;
}

} // namespace

Q_DECLARE_METATYPE(QVector<Step>)

class TestCPendingMoves : public QObject
{
    Q_OBJECT

private slots:
    void answerOrders_data();
    void answerOrders();
};

void TestCPendingMoves::answerOrders_data()
{
    QTest::addColumn<QVector<Step>>("steps");
    QTest::newRow("each move answered before the next")
        << QVector<Step>{ask(a, a), stands(a, true), answer(a), stands(a, false), ask(b, b), answer(b),
                         stands(b, false)};
    QTest::newRow("the older move answered after a newer one was asked: the newer still on its way")
        << QVector<Step>{ask(a, a), ask(b, b), answer(a), stands(b, true), answer(b), stands(b, false)};
    QTest::newRow("answers one pixel off, as at a fractional scale")
        << QVector<Step>{ask(a, a), ask(b, b), answer(a + QPoint(1, 1)), stands(b, true),
                         answer(b + QPoint(-1, 0)), stands(b + QPoint(-1, 0), false)};
    QTest::newRow("one report answers several")
        << QVector<Step>{ask(a, a), ask(b, b), ask(c, c), answer(c), stands(c, false), ownMove(a)};
    QTest::newRow("already there, or already on its way there: nothing asked")
        << QVector<Step>{ask(start, std::nullopt), ask(start + QPoint(1, 0), std::nullopt), stands(start, false),
                         ask(a, a), ask(a, std::nullopt), answer(a), stands(a, false)};
    QTest::newRow("back to the place Qt reports while a move is in flight: made once that is answered")
        << QVector<Step>{ask(a, a), ask(start, std::nullopt), stands(start, true), answer(a, start),
                         stands(start, true), answer(start), stands(start, false)};
    QTest::newRow("to the place Qt reports while a later move is in flight")
        << QVector<Step>{ask(a, a), ask(b, b), answer(a), ask(a, std::nullopt), answer(b, a), answer(a),
                         stands(a, false)};
    QTest::newRow("the user's move while moves are in flight answers none")
        << QVector<Step>{ask(a, a), ask(b, b), ownMove(c), stands(c, false), ask(b, b), answer(b),
                         stands(b, false)};
    QTest::newRow("before the frame: made once framed")
        << QVector<Step>{askBeforeFrame(a), stands(a, true), reportBeforeFrame(start), stands(a, true),
                         framed(a), stands(a, true), answer(a), stands(a, false)};
    QTest::newRow("before the frame, framed where it was asked to go")
        << QVector<Step>{askBeforeFrame(a), reportBeforeFrame(a), framed(std::nullopt), stands(a, false)};
    QTest::newRow("the answer to the first of eight moves in flight")
        << (movesInARow(8) << answer(QPoint(10, 0)) << stands(QPoint(80, 0), true) << answer(QPoint(80, 0))
                           << stands(QPoint(80, 0), false));
    QTest::newRow("of nine moves in flight the first is forgotten: its answer answers none")
        << (movesInARow(9) << ownMove(QPoint(10, 0)) << stands(QPoint(10, 0), false));
}

void TestCPendingMoves::answerOrders()
{
    QFETCH(QVector<Step>, steps);
    vlm::CPendingMoves moves;
    QPoint reported = start;
    for (int i = 0; i < steps.size(); ++i) {
        const Step &step = steps.at(i);
        const QString strStep = QStringLiteral("step %1: ").arg(i + 1);
        std::optional<QPoint> asked;
        switch (step.kind) {
        case Step::Ask:
            asked = moves.ask(step.place, reported);
            break;
        case Step::AskBeforeFrame:
            moves.askBeforeFrame(step.place);
            break;
        case Step::Framed:
            asked = moves.framed(reported);
            break;
        case Step::Report: {
            reported = step.place;
            const vlm::CPendingMoves::Answer answer = moves.answer(step.place, reported);
            asked = answer.ask;
            QVERIFY2(answer.bOwnMove == step.bOwnMove,
                     qPrintable(strStep + (step.bOwnMove ? "answers a move asked" : "answers none")));
            break;
        }
        case Step::Stands:
            QVERIFY2(moves.frameCorner(reported) == step.place,
                     qPrintable(strStep + "stands at " + text(moves.frameCorner(reported)) + ", not "
                                + text(step.place)));
            QVERIFY2(moves.pending() == step.bPending,
                     qPrintable(strStep + (step.bPending ? "nothing pending" : "still pending")));
            break;
        }
        QVERIFY2(asked == step.asks,
                 qPrintable(strStep + "asks for " + text(asked) + ", expected " + text(step.asks)));
    }
}

QTEST_MAIN(TestCPendingMoves)
#include "test_CPendingMoves.moc"
