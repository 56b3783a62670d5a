// Where the rule puts the tool window for a main window, on the screen.

#include "WindowPlacement.h"

#include <QTest>

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void toolWindowPlace_data();
    void toolWindowPlace();
};

// Each row gives the screen area, the main window's frame, the tool's size, the status bar in
// screen coordinates and the expected place.
void TestWindowPlacement::toolWindowPlace_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("mainWindow");
    QTest::addColumn<QSize>("tool");
    QTest::addColumn<QRect>("statusBar");
    QTest::addColumn<QRect>("expected");
    const QSize tool(473, 128);
    // The status bar of a 604 x 708 main window framed at the top left.
    const QRect bar(1, 685, 602, 22);
    // The tool fits to the right when the area's right edge, 1366, reaches 604 + 473 = 1077, so it
    // sits at x 604, level with the main window's top.
    QTest::newRow("room beside: at the main window's top, on its right")
        << QRect(0, 0, 1366, 768) << QRect(0, 0, 604, 708) << tool << bar << QRect(QPoint(604, 0), tool);
    QTest::newRow("the main window grown by a tool bar at its left: still beside")
        << QRect(0, 0, 1366, 768) << QRect(0, 0, 645, 669) << tool << QRect(1, 646, 643, 22)
        << QRect(QPoint(645, 0), tool);
    QTest::newRow("on the other monitor, below its top")
        << QRect(1366, 0, 1920, 1080) << QRect(1407, 32, 604, 708) << tool << bar.translated(1406, 32)
        << QRect(QPoint(2011, 32), tool);
    // A width of 1077 equals 604 + 473, so the fit still counts as room.
    QTest::newRow("exactly room beside")
        << QRect(0, 0, 1077, 768) << QRect(0, 0, 604, 708) << tool << bar << QRect(QPoint(604, 0), tool);
    // Top 700 plus height 128 passes the area's bottom, 738, so the tool is lifted to 738 - 128 =
    // 610.
    QTest::newRow("beside but low: kept inside the area")
        << QRect(0, 0, 1366, 738) << QRect(0, 700, 604, 708) << tool << bar << QRect(QPoint(604, 610), tool);
    // At 1076 there is no room, so the tool takes the area's bottom-right corner: 1076 - 473 =
    // 603, 768 - 128 = 640.
    QTest::newRow("a pixel short of room: the corner")
        << QRect(0, 0, 1076, 768) << QRect(0, 0, 604, 708) << tool << bar << QRect(QPoint(603, 640), tool);
    // The corner (551, 640) would cover the bar at y 685, so the tool's bottom moves to the bar's
    // top: 685 - 128 = 557.
    QTest::newRow("no room beside, the corner over the status bar: raised above it")
        << QRect(0, 0, 1024, 768) << QRect(0, 0, 700, 708) << tool << QRect(1, 685, 698, 22)
        << QRect(QPoint(551, 557), tool);
    QTest::newRow("no room beside, the corner clear of the status bar")
        << QRect(0, 0, 1024, 1024) << QRect(0, 0, 604, 708) << tool << bar << QRect(QPoint(551, 896), tool);
    // Raising above the bar at y 100 gives 100 - 128 = -28, which is above the area, so y is held
    // at the area's top, 0.
    QTest::newRow("an area too low to raise it: at the area's top")
        << QRect(0, 0, 1024, 200) << QRect(0, 0, 604, 708) << tool << QRect(1, 100, 602, 22)
        << QRect(QPoint(551, 0), tool);
}

void TestWindowPlacement::toolWindowPlace()
{
    QFETCH(QRect, area);
    QFETCH(QRect, mainWindow);
    QFETCH(QSize, tool);
    QFETCH(QRect, statusBar);
    QFETCH(QRect, expected);
    QCOMPARE(vlm::toolWindowPlace(area, mainWindow, tool, statusBar), expected);
}

QTEST_MAIN(TestWindowPlacement)
#include "test_WindowPlacement.moc"
