// The main window at the start on screens of the sizes users have. CTest runs
// this test on X displays of their own (with_desktop.sh), each with one
// screen size, with openbox or bare, and tells it through
// VELMORA_EXPECTED_PANEL whether the panel must start "docked" or "floating"
// there, or "fits": docked where the docked window, as high as the desktop's
// fonts make it, fits the screen. Where the windows are is read from the X server, frames included:
// Qt's own idea of a window's place may lag behind the window manager's.

#include "CRealPointer.h"
#include "CWindowFit.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLCDNumber>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>

#include <memory>

namespace {

// The frame that the window manager drew around window (left, top, right,
// bottom), as it announces it; none on a bare X server.
QMargins frameExtents(const QWidget &window)
{
    const QByteArray output = pointer::windowProperty(window, "_NET_FRAME_EXTENTS");
    const int nAt = output.indexOf('=');
    if (nAt < 0)
        return QMargins();
    const QList<QByteArray> values = output.mid(nAt + 1).split(',');
    if (values.size() != 4)
        return QMargins();
    // The property's order is left, right, top, bottom.
    return QMargins(values[0].trimmed().toInt(), values[2].trimmed().toInt(), values[1].trimmed().toInt(),
                    values[3].trimmed().toInt());
}

// Where the X server shows window, with its frame.
QRect framedOnScreen(const QWidget &window)
{
    return pointer::screenGeometry(window).marginsAdded(frameExtents(window));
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

    static QRect freeArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // The shown windows with their frames inside the screen's free area, and
    // every control of the shown panel on the screen. Returns early on a failure.
    void checkOnScreen();
    void checkControlsOnScreen(const wdtControlPanel &panel);

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void panelPlacedForTheScreen();
    void onScreenAfterAnOpen();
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
    QList<const QWidget *> controls = {panel.horizontalScrollBar, panel.lcdTimePoint, panel.spinboxBegin,
                                       panel.spinboxEnd};
    for (const QAbstractButton *pButton : panel.findChildren<QAbstractButton *>()) {
        if (pButton->isVisible())
            controls << pButton;
    }
    for (const QWidget *pControl : controls) {
        const QRect rect(window.topLeft() + pControl->mapTo(panel.window(), QPoint(0, 0)), pControl->size());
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
    const QRect statusBar(pointer::onScreen(*pWindow->statusbar, QPoint(0, 0)), pWindow->statusbar->size());
    QVERIFY2(!framedOnScreen(dialog).intersects(statusBar),
             qPrintable(windowfit::describe("tool window", framedOnScreen(dialog)) + " over "
                        + windowfit::describe("the status bar", statusBar)));
}

// The docked window with its frame fits the screen, or the panel floats from
// the start; either way everything lies on the screen.
void TestFrmVelmoraScreen::panelPlacedForTheScreen()
{
    QCOMPARE(!pWindow->bControlPanelDocked, bExpectFloating);
    QCOMPARE(pWindow->actionFloatControlpanel->isChecked(), bExpectFloating);
    QCOMPARE(pWindow->frameControlPanel->isVisible(), !bExpectFloating);
    QCOMPARE(pWindow->pDlgControlPanel->isVisible(), bExpectFloating);
    checkOnScreen();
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
