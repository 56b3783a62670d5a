// Where the main window and the tool window go, on screens of the sizes
// users have. CTest runs this test on X displays of their own
// (with_desktop.sh), each with one screen size or two monitors, under one
// window manager or none, some with a desktop panel that reserves a strip,
// some scaled, and tells it through VELMORA_EXPECTED_PANEL whether the panel
// must start "docked" or "floating" there, or "fits": docked where the docked
// window, as high as the desktop's fonts make it, fits the screen. Where the
// windows are is read from the X server, frames included, in its own pixels:
// Qt's idea of a window's place may lag behind the window manager's.

#include "CRealPointer.h"
#include "CToolBarDrag.h"
#include "CWindowFit.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLCDNumber>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QtMath>

#include <memory>

namespace {

// The numbers of a property that xprop printed as "NAME(TYPE) = a, b, ...";
// none where it printed no value.
QList<int> numbers(const QByteArray &output)
{
    const int nAt = output.indexOf('=');
    QList<int> values;
    if (nAt < 0)
        return values;
    for (const QByteArray &value : output.mid(nAt + 1).split(','))
        values.append(value.trimmed().toInt());
    return values;
}

// The frame that the window manager drew around window (left, top, right,
// bottom), as it announces it; none on a bare X server.
QMargins frameExtents(const QWidget &window)
{
    const QList<int> values = numbers(pointer::windowProperty(window, "_NET_FRAME_EXTENTS"));
    if (values.size() != 4)
        return QMargins();
    // The property's order is left, right, top, bottom.
    return QMargins(values[0], values[2], values[1], values[3]);
}

// Where the X server shows window, with its frame.
QRect framedOnScreen(const QWidget &window)
{
    return pointer::screenGeometry(window).marginsAdded(frameExtents(window));
}

// The free area of the screen that holds window, in the X server's pixels:
// the screen less the strips that the desktop's panels reserve.
QRect freeAreaOnScreen(const QWidget &window)
{
    const QScreen &screen = *window.screen();
    const QRect native(screen.geometry().topLeft(), screen.geometry().size() * screen.devicePixelRatio());
    const QList<int> values = numbers(pointer::rootProperty("_NET_WORKAREA"));
    if (values.size() < 4)
        return native;
    return native & QRect(values[0], values[1], values[2], values[3]);
}

// How far a frame's corner in the X server's pixels may lie from where Qt put
// it: none unscaled; at a scale Qt rounds the frame, of the X server's
// pixels, to its own, so that a frame of one pixel at scale 2 is half of Qt's.
int frameRounding(const QWidget &window)
{
    const qreal dScale = window.devicePixelRatioF();
    return dScale > 1 ? qCeil(dScale) : 0;
}

// How far the X server's pixels may lie from Qt's for window: none unscaled;
// at a scale Qt places and sizes in its own pixels, frames in the X
// server's, and rounding between them reaches two scaled pixels.
int scaleSlack(const QWidget &window)
{
    return 2 * frameRounding(window);
}

bool managed()
{
    return pointer::rootProperty("_NET_SUPPORTING_WM_CHECK").contains("window id");
}

// Where a hand grips window to move it: the middle of its title bar.
QPoint titleBar(const QWidget &window)
{
    const QRect framed = framedOnScreen(window);
    return QPoint(framed.center().x(), framed.top() + frameExtents(window).top() / 2);
}

// Whether the docked window, frame included, fits the screen's free area:
// how high it is follows from the desktop's fonts.
bool dockedWindowFits()
{
    CProbeWindow window;
    if (!probe::showExposed(window))
        return false;
    if (!window.bControlPanelDocked)
        window.actionFloatControlpanel->trigger();
    const QSize framed = window.size().grownBy(frameExtents(window));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return framed.width() <= area.width() && framed.height() <= area.height();
}

} // namespace

class TestFrmVelmoraScreen : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CProbeWindow> pWindow;
    bool bExpectFloating = false;

    QRect freeArea() const { return freeAreaOnScreen(*pWindow); }
    // The shown windows with their frames inside the screen's free area, and
    // every control of the shown panel on the screen. Returns early on a failure.
    void checkOnScreen();
    void checkControlsOnScreen(const wdtControlPanel &panel);
    // The main window's frame has its top left corner at the free area's.
    void checkAtFreeAreaCorner();
    // Whether the free area has room for the tool window right of the main window.
    bool roomBeside() const;
    // The tool window's frame touches the main window's on its right, at its
    // top. Returns early on a failure.
    void checkBeside(const QString &strWhen);
    // Waits until the main window has re-fitted and the X server shows it so.
    void checkRefitted(const QString &strWhen);
    // The tool window is on the monitor that holds the main window.
    void checkOnMainScreen(const QString &strWhen);
    // Moves window by its title bar, as a hand does, to its grip's target.
    void moveByHand(const QWidget &window, const QPoint &target);

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void panelPlacedForTheScreen();
    void putBackAfterALateMoveAtTheStart();
    void onScreenAfterAnOpen();
    void toolWindowFollowsTheMainWindowsSize();
    void toolWindowMovedByHandStays();
    void floatOnTheMainWindowsMonitor();
    void dockedByHand();
};

void TestFrmVelmoraScreen::initTestCase()
{
    if (!pointer::available() || QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
        QFAIL("needs an X display, xdotool and xprop (scripts/test.sh provides them)");
    const QByteArray expected = qgetenv("VELMORA_EXPECTED_PANEL");
    QVERIFY2(expected == "docked" || expected == "floating" || expected == "fits",
             "VELMORA_EXPECTED_PANEL: docked, floating or fits");
    bExpectFloating = expected == "fits" ? !dockedWindowFits() : expected == "floating";
}

// Shown as main shows it, then left until both windows are mapped.
void TestFrmVelmoraScreen::init()
{
    pWindow = std::make_unique<CProbeWindow>();
    QVERIFY(probe::showExposed(*pWindow));
    if (bExpectFloating)
        QTRY_VERIFY(pWindow->pDlgControlPanel->isVisible());
    if (pWindow->pDlgControlPanel->isVisible())
        QVERIFY(QTest::qWaitForWindowExposed(pWindow->pDlgControlPanel));
}

void TestFrmVelmoraScreen::cleanup()
{
    pWindow.reset();
}

void TestFrmVelmoraScreen::checkControlsOnScreen(const wdtControlPanel &panel)
{
    const QRect area = freeArea();
    const QRect window = pointer::screenGeometry(*panel.window());
    const qreal dScale = panel.devicePixelRatioF();
    QList<const QWidget *> controls = {panel.horizontalScrollBar, panel.lcdTimePoint, panel.spinboxBegin,
                                       panel.spinboxEnd};
    for (const QAbstractButton *pButton : panel.findChildren<QAbstractButton *>()) {
        if (pButton->isVisible())
            controls << pButton;
    }
    for (const QWidget *pControl : controls) {
        const QRect rect(window.topLeft() + pControl->mapTo(panel.window(), QPoint(0, 0)) * dScale,
                         pControl->size() * dScale);
        QVERIFY2(area.contains(rect), qPrintable(windowfit::describe(pControl->objectName(), rect) + " outside "
                                                 + windowfit::describe("the free area", area)));
    }
}

void TestFrmVelmoraScreen::checkOnScreen()
{
    const QRect area = freeArea();
    QTRY_VERIFY2(area.contains(framedOnScreen(*pWindow)),
                 qPrintable(windowfit::describe("main window", framedOnScreen(*pWindow)) + " in "
                            + windowfit::describe("the free area", area)));
    if (pWindow->bControlPanelDocked) {
        checkControlsOnScreen(*pWindow->controlPanel);
        return;
    }
    vlm::dlgControlPanel &dialog = *pWindow->pDlgControlPanel;
    QTRY_VERIFY2(area.contains(framedOnScreen(dialog)),
                 qPrintable(windowfit::describe("tool window", framedOnScreen(dialog)) + " in "
                            + windowfit::describe("the free area", area)));
    checkControlsOnScreen(*pWindow->pFloatingControlPanel);
    // Nor does it hide the embryo, which the view shows at its centre, or the
    // status bar, the only place where an open's verdict shows.
    const QPoint viewCentre = pointer::onScreen(*pWindow->pViewer3D, pWindow->pViewer3D->rect().center());
    QVERIFY2(!framedOnScreen(dialog).contains(viewCentre),
             qPrintable(windowfit::describe("tool window", framedOnScreen(dialog)) + " over the view's centre"));
    const QRect statusBar(pointer::onScreen(*pWindow->statusbar, QPoint(0, 0)),
                          pWindow->statusbar->size() * pWindow->devicePixelRatioF());
    QVERIFY2(!framedOnScreen(dialog).intersects(statusBar),
             qPrintable(windowfit::describe("tool window", framedOnScreen(dialog)) + " over "
                        + windowfit::describe("the status bar", statusBar)));
}

void TestFrmVelmoraScreen::checkAtFreeAreaCorner()
{
    const int nSlack = frameRounding(*pWindow);
    const QPoint corner = freeArea().topLeft();
    QRect main;
    const auto atCorner = [&] {
        main = framedOnScreen(*pWindow);
        return qAbs(main.left() - corner.x()) <= nSlack && qAbs(main.top() - corner.y()) <= nSlack;
    };
    QTRY_VERIFY2(atCorner(), qPrintable(windowfit::describe("main window", main) + " not at the top left of "
                                        + windowfit::describe("the free area", freeArea())));
}

// The docked window with its frame fits the screen, or the panel floats from
// the start, the main window at the top left corner of the free area; either
// way everything lies on the screen.
void TestFrmVelmoraScreen::panelPlacedForTheScreen()
{
    QCOMPARE(!pWindow->bControlPanelDocked, bExpectFloating);
    QCOMPARE(pWindow->actionFloatControlpanel->isChecked(), bExpectFloating);
    QCOMPARE(pWindow->frameControlPanel->isVisible(), !bExpectFloating);
    QCOMPARE(pWindow->pDlgControlPanel->isVisible(), bExpectFloating);
    checkOnScreen();
    if (bExpectFloating)
        checkAtFreeAreaCorner();
    if (bExpectFloating && roomBeside())
        checkBeside("at the start");
}

// A window manager that places a new window after its own rules may do so
// late, as a busy kwin does when it centres the main window: a move by
// another client in the start's first moments is undone, and the main
// window stands at the free area's corner again.
void TestFrmVelmoraScreen::putBackAfterALateMoveAtTheStart()
{
    if (!bExpectFloating)
        QSKIP("the main window goes to the corner only where the panel floats from the start");
    pWindow.reset();
    QElapsedTimer sinceShown;
    sinceShown.start();
    pWindow = std::make_unique<CProbeWindow>();
    QVERIFY(probe::showExposed(*pWindow));
    const QPoint away = freeArea().center();
    if (sinceShown.elapsed() > 1000)
        QSKIP("the window took too long to show for a move in the start's first moments");
    QVERIFY(pointer::xdotool({"windowmove", QString::number(pWindow->winId()), QString::number(away.x()),
                              QString::number(away.y())}));
    checkAtFreeAreaCorner();
}

// An open gives the panel its label and a wider range, which can widen the
// tool window: it stays on the screen.
void TestFrmVelmoraScreen::onScreenAfterAnOpen()
{
    pWindow->openPath(QStringLiteral(VELMORA_SOURCE_DIR "/examples/embryo.vlm"));
    QVERIFY(pWindow->pDataSet && pWindow->pDataSet->timePointCount() > 0);
    QApplication::processEvents();
    QCOMPARE(!pWindow->bControlPanelDocked, bExpectFloating);
    checkOnScreen();
}

bool TestFrmVelmoraScreen::roomBeside() const
{
    return framedOnScreen(*pWindow).right() + framedOnScreen(*pWindow->pDlgControlPanel).width() <= freeArea().right();
}

void TestFrmVelmoraScreen::checkBeside(const QString &strWhen)
{
    const int nSlack = scaleSlack(*pWindow);
    QRect main;
    QRect tool;
    const auto beside = [&] {
        main = framedOnScreen(*pWindow);
        tool = framedOnScreen(*pWindow->pDlgControlPanel);
        return qAbs(tool.left() - main.right() - 1) <= nSlack && qAbs(tool.top() - main.top()) <= nSlack;
    };
    QTRY_VERIFY2(beside(), qPrintable(strWhen + ": " + windowfit::describe("tool window", tool) + " not beside "
                                      + windowfit::describe("the main window", main)));
}

void TestFrmVelmoraScreen::checkRefitted(const QString &strWhen)
{
    QApplication::processEvents();
    const qreal dScale = pWindow->devicePixelRatioF();
    const int nSlack = scaleSlack(*pWindow);
    QSize shown;
    const auto refitted = [&] {
        shown = pointer::screenGeometry(*pWindow).size();
        const QSize fixed = pWindow->minimumSize() * dScale;
        return qAbs(shown.width() - fixed.width()) <= nSlack && qAbs(shown.height() - fixed.height()) <= nSlack;
    };
    QTRY_VERIFY2(refitted(), qPrintable(strWhen + QStringLiteral(": shown at %1x%2 for %3x%4").arg(shown.width())
                                            .arg(shown.height()).arg(pWindow->minimumWidth()).arg(pWindow->minimumHeight())));
}

void TestFrmVelmoraScreen::checkOnMainScreen(const QString &strWhen)
{
    QTRY_VERIFY2(pWindow->screen()->geometry().contains(framedOnScreen(*pWindow->pDlgControlPanel).center()),
                 qPrintable(strWhen + ": " + windowfit::describe("tool window", framedOnScreen(*pWindow->pDlgControlPanel))
                            + " not on " + windowfit::describe("the main window's screen", pWindow->screen()->geometry())));
}

// A window manager short of time may miss the press of the first drag: a
// hand tries once more.
void TestFrmVelmoraScreen::moveByHand(const QWidget &window, const QPoint &target)
{
    const QRect before = framedOnScreen(window);
    const auto moved = [&] { return framedOnScreen(window).topLeft() != before.topLeft(); };
    for (int nTry = 0; nTry < 2; ++nTry) {
        QVERIFY(pointer::drag(titleBar(window), target));
        if (QTest::qWaitFor(moved, 3000))
            return;
    }
    QVERIFY2(moved(), qPrintable(windowfit::describe("a window dragged by its title bar stays", before)));
}

// The tool window that the program put beside the main window keeps beside
// it when the main window grows or shrinks: the tool bar dragged to the left
// edge and back, hidden and shown again.
void TestFrmVelmoraScreen::toolWindowFollowsTheMainWindowsSize()
{
    if (!bExpectFloating || !roomBeside())
        QSKIP("the tool window does not start beside the main window on this screen");
    const QSize start = pWindow->minimumSize();
    toolbardrag::drag(*pWindow, "left");
    if (QTest::currentTestFailed())
        return;
    checkRefitted("tool bar at the left edge");
    QVERIFY(pWindow->minimumWidth() > start.width());
    checkBeside("tool bar at the left edge");
    if (QTest::currentTestFailed())
        return;
    toolbardrag::drag(*pWindow, "top");
    if (QTest::currentTestFailed())
        return;
    checkRefitted("tool bar back at the top");
    QCOMPARE(pWindow->minimumSize(), start);
    checkBeside("tool bar back at the top");
    if (QTest::currentTestFailed())
        return;
    for (const char *pWhen : {"tool bar hidden", "tool bar shown again"}) {
        pWindow->toolBar->toggleViewAction()->trigger();
        checkRefitted(pWhen);
        checkBeside(pWhen);
        if (QTest::currentTestFailed())
            return;
    }
    checkOnScreen();
}

// Moved by hand, the tool window stays where the hand put it: when the main
// window grows, and when the panel docks and floats again.
void TestFrmVelmoraScreen::toolWindowMovedByHandStays()
{
    if (!bExpectFloating || !managed())
        QSKIP("needs the floating start and a window manager that moves windows");
    const QWidget &tool = *pWindow->pDlgControlPanel;
    moveByHand(tool, titleBar(tool) + (freeArea().center() - framedOnScreen(tool).center()) / 2);
    if (QTest::currentTestFailed())
        return;
    QTest::qWait(200);
    const QPoint moved = framedOnScreen(tool).topLeft();
    toolbardrag::drag(*pWindow, "left");
    if (QTest::currentTestFailed())
        return;
    checkRefitted("tool bar at the left edge");
    const int nSlack = scaleSlack(*pWindow);
    QPoint now;
    const auto stays = [&] {
        now = framedOnScreen(tool).topLeft();
        return qAbs(now.x() - moved.x()) <= nSlack && qAbs(now.y() - moved.y()) <= nSlack;
    };
    const auto where = [&](const char *pWhen) {
        return QStringLiteral("%1: the tool window moved from %2,%3 to %4,%5")
            .arg(pWhen).arg(moved.x()).arg(moved.y()).arg(now.x()).arg(now.y());
    };
    QVERIFY2(stays(), qPrintable(where("main window grown")));
    pWindow->actionFloatControlpanel->trigger();
    QTRY_VERIFY(!tool.isVisible());
    pWindow->actionFloatControlpanel->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(pWindow->pDlgControlPanel));
    QTRY_VERIFY2(stays(), qPrintable(where("docked and floated again")));
}

// Two monitors: the main window moved by hand to the other one, the panel
// docked and floated again floats on the main window's monitor, beside it
// as at the start; so does a tool window that the hand had moved, once the
// main window has left its monitor.
void TestFrmVelmoraScreen::floatOnTheMainWindowsMonitor()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() < 2 || !bExpectFloating || !managed())
        QSKIP("needs two monitors, the floating start and a window manager");
    const QWidget &tool = *pWindow->pDlgControlPanel;
    QScreen *const pStart = pWindow->screen();
    QScreen *const pOther = screens.at(screens.indexOf(pStart) == 0 ? 1 : 0);
    checkOnMainScreen("at the start");
    const auto refloat = [&](const QString &strWhen) {
        pWindow->actionFloatControlpanel->trigger();
        QTRY_VERIFY(!tool.isVisible());
        pWindow->actionFloatControlpanel->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(pWindow->pDlgControlPanel));
        checkOnMainScreen(strWhen);
        checkBeside(strWhen);
    };
    const auto moveMainWindowTo = [&](QScreen *pScreen) {
        moveByHand(*pWindow, pScreen->geometry().topLeft() + QPoint(framedOnScreen(*pWindow).width() / 2 + 40, 40));
        QTRY_COMPARE(pWindow->screen(), pScreen);
    };
    moveMainWindowTo(pOther);
    if (QTest::currentTestFailed())
        return;
    refloat("main window on the other monitor");
    if (QTest::currentTestFailed())
        return;
    moveByHand(tool, titleBar(tool) + QPoint(0, 150));
    if (QTest::currentTestFailed())
        return;
    moveMainWindowTo(pStart);
    if (QTest::currentTestFailed())
        return;
    refloat("main window back, the tool window moved by hand");
}

// The start's choice is no lock: the user can dock the panel again.
void TestFrmVelmoraScreen::dockedByHand()
{
    if (!bExpectFloating)
        QSKIP("the panel starts docked on this screen");
    pWindow->actionFloatControlpanel->trigger();
    QVERIFY(pWindow->bControlPanelDocked);
    QVERIFY(pWindow->frameControlPanel->isVisible());
    QTRY_VERIFY(!pWindow->pDlgControlPanel->isVisible());
    QCOMPARE(pWindow->size(), pWindow->minimumSize());
    QVERIFY(pWindow->controlPanel->isVisible());
}

QTEST_MAIN(TestFrmVelmoraScreen)
#include "test_frmVelmora_screen.moc"
