// The main window as a whole: start-up, docking and floating, the time point
// flow, the view actions, the control states, the about box and the exit.

#include "CProbeWindow.h"

#include "CWindowFit.h"
#include "CToolBarDrag.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <memory>

class TestFrmVelmora : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    std::unique_ptr<CProbeWindow> pWindow;

    // Opens ten time points of one kind: "roi" (outlines only), "nameless"
    // (lineage without names) or "both" (".roi" and named lineage).
    void openKind(const QString &strKind);
    // The window is fixed at the central area of its placement (602 x 602
    // and the docked panel's frame, as high as the panel needs at the
    // desktop's fonts, or 602 x 606 floating) plus the bars around it; the
    // view shows whole and clear of every bar, and so does the panel.
    void checkWindowFits();

private slots:
    void init();
    void cleanup();

    void startUpState();
    void constructionWarnsNothing();
    void toolBarAndIcons();
    void floatAndDock_data();
    void floatAndDock();
    void toolBarMovedByHand_data();
    void toolBarMovedByHand();
    void viewKeepsItsSizeWhenTheWindowSystemShrinksIt();
    void wheelOverViewSteps_data();
    void wheelOverViewSteps();
    void timePointReachesViewThenFloatingThenEmbedded();
    void panelStepReachesTwinBeforeWindow_data();
    void panelStepReachesTwinBeforeWindow();
    void unchangedTimePointEmitsNothing();
    void moveForwardBackward_data();
    void moveForwardBackward();
    void moveWithoutData();
    void controlStates_data();
    void controlStates();
    void viewAllObjectsRestoresKinds();
    void viewAllObjectsWithoutData();
    void aboutBox();
    void closingEndsEventLoop_data();
    void closingEndsEventLoop();
};

void TestFrmVelmora::init()
{
    pWindow = std::make_unique<CProbeWindow>();
    QVERIFY(probe::showExposed(*pWindow));
}

void TestFrmVelmora::cleanup()
{
    pWindow.reset();
}

void TestFrmVelmora::openKind(const QString &strKind)
{
    if (strKind == QLatin1String("roi")) {
        pWindow->openPath(probe::write(dir, "roi/x.roi", probe::roiText()));
    } else if (strKind == QLatin1String("nameless")) {
        pWindow->openPath(probe::write(dir, "nameless/x.lng", probe::lineageText("")));
    } else {
        probe::write(dir, "both/x.roi", probe::roiText());
        pWindow->openPath(probe::write(dir, "both/x.lng", probe::lineageText("L")));
    }
    QVERIFY(pWindow->pDataSet);
    QCOMPARE(pWindow->pDataSet->timePointCount(), 10);
}

void TestFrmVelmora::checkWindowFits()
{
    CProbeWindow &w = *pWindow;
    QApplication::processEvents();
    const bool bToolBarDocked = w.toolBar->isVisible() && !w.toolBar->isFloating();
    const bool bSideToolBar = bToolBarDocked && w.toolBar->orientation() == Qt::Vertical;
    const bool bEdgeToolBar = bToolBarDocked && w.toolBar->orientation() == Qt::Horizontal;
    const int nFrameHeight = w.controlPanel->mapTo(w.frameControlPanel, QPoint(0, 0)).y()
                             + w.controlPanel->neededSize().height();
    const QSize size(602 + (bSideToolBar ? w.toolBar->width() : 0),
                     (w.bControlPanelDocked ? 602 + nFrameHeight : 606) + w.menubar->height() + w.statusbar->height()
                         + (bEdgeToolBar ? w.toolBar->height() : 0));
    QCOMPARE(w.size(), size);

    windowfit::checkWhole(w);
}

void TestFrmVelmora::startUpState()
{
    CProbeWindow &w = *pWindow;
    checkWindowFits();
    // At 96 dpi with a Latin font the window has the form's own size; a
    // desktop font with CJK letters has taller lines.
    if (!QFontDatabase().writingSystems(QFontInfo(QApplication::font()).family()).contains(QFontDatabase::SimplifiedChinese)) {
        QMainWindow form;
        Ui::MainWindow().setupUi(&form);
        QCOMPARE(w.size(), form.size());
    }
    QCOMPARE(w.objectName(), QStringLiteral("MainWindow"));
    QCOMPARE(w.windowTitle(), QStringLiteral("velmora"));
    QVERIFY(w.controlPanel->isVisible());
    QVERIFY(!w.pDlgControlPanel->isVisible());
    QVERIFY(!w.actionFloatControlpanel->isChecked());
    QVERIFY(w.bControlPanelDocked);
    QCOMPARE(w.nCurrentTimePoint, 0);
    QCOMPARE(CViewState::timePoint(*w.pViewer3D), 0);
    QVERIFY(!w.pDataSet);
    QCOMPARE(w.pViewer3D->size(), QSize(600, 600));

    const QList<QAction *> enabled = {w.actionOpen_from_file, w.actionExit,
                                      w.actionFloatControlpanel, w.actionAbout};
    for (QAction *pAction : w.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (pAction->objectName().isEmpty())
            continue; // separators and menu actions
        QCOMPARE(pAction->isEnabled(), enabled.contains(pAction));
    }
    for (QAction *pAction : {w.actionViewOutline, w.actionViewName, w.actionViewTrace, w.actionViewCenter})
        QVERIFY(pAction->isCheckable() && pAction->isChecked());
    QVERIFY(!w.controlPanel->pbtnPlayLoop->isEnabled());
    QVERIFY(!w.pFloatingControlPanel->pbtnFloatControlPanel->isVisible());
}

// Catches a connection that fails at run time (and the automatic slot
// connection, which finds nothing to connect): Qt only warns about those.
static QStringList g_warnings;

void TestFrmVelmora::constructionWarnsNothing()
{
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &, const QString &strMessage) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                g_warnings << strMessage;
        });
    { CProbeWindow window; }
    qInstallMessageHandler(previous);
    QCOMPARE(g_warnings, QStringList());
}

void TestFrmVelmora::toolBarAndIcons()
{
    CProbeWindow &w = *pWindow;
    QStringList names;
    for (QAction *pAction : w.toolBar->actions())
        names << (pAction->isSeparator() ? QStringLiteral("|") : pAction->objectName());
    QCOMPARE(names, QStringList({"actionOpen_from_file", "|", "actionViewOutline", "actionViewName",
                                 "actionViewTrace", "actionViewCenter", "|", "actionResetView"}));
    QCOMPARE(w.toolBar->windowTitle(), QStringLiteral("toolBar"));
    QCOMPARE(w.toolBar->toolButtonStyle(), Qt::ToolButtonIconOnly);

    // The icons come from the compiled-in resource list; an empty icon means it
    // was not registered.
    for (QAction *pAction : {w.actionOpen_from_file, w.actionMoveForward, w.actionMoveBackward,
                             w.actionViewOutline, w.actionViewName, w.actionViewTrace,
                             w.actionViewCenter, w.actionResetView, w.actionFloatControlpanel})
        QVERIFY2(!pAction->icon().isNull(), qPrintable(pAction->objectName()));
    for (QAction *pAction : {w.actionClose, w.actionExit, w.actionAbout, w.actionView_all_objects})
        QVERIFY2(pAction->icon().isNull(), qPrintable(pAction->objectName()));
    QVERIFY(!w.windowIcon().isNull());
    QCOMPARE(QImage(":/icons32/images/float_icon.png").size(), QSize(10, 10));
}

void TestFrmVelmora::floatAndDock_data()
{
    QTest::addColumn<bool>("bFloatByButton");
    QTest::addColumn<QString>("strDock"); // "action", "close" (the tool window's close box) or "escape"
    QTest::newRow("action, action") << false << "action";
    QTest::newRow("float button, action") << true << "action";
    QTest::newRow("action, tool window closed") << false << "close";
    QTest::newRow("float button, tool window closed") << true << "close";
    QTest::newRow("action, Escape in the tool window") << false << "escape";
    QTest::newRow("float button, Escape in the tool window") << true << "escape";
}

void TestFrmVelmora::floatAndDock()
{
    QFETCH(bool, bFloatByButton);
    QFETCH(QString, strDock);
    CProbeWindow &w = *pWindow;
    vlm::dlgControlPanel *const pDialog = w.pDlgControlPanel;

    // Twice, so the dialog is seen to survive its own closing.
    for (int nRound = 0; nRound < 2; ++nRound) {
        if (bFloatByButton)
            QTest::mouseClick(w.controlPanel->pbtnFloatControlPanel, Qt::LeftButton);
        else
            w.actionFloatControlpanel->trigger();
        QVERIFY(w.actionFloatControlpanel->isChecked());
        QVERIFY(!w.bControlPanelDocked);
        QVERIFY(!w.frameControlPanel->isVisible());
        QVERIFY(pDialog->isVisible());
        checkWindowFits();

        if (strDock == QLatin1String("close")) {
            QVERIFY(!pDialog->close()); // hidden, not closed
        } else if (strDock == QLatin1String("escape")) {
            QVERIFY(QTest::qWaitForWindowExposed(pDialog));
            QTest::keyClick(pDialog, Qt::Key_Escape);
        } else {
            w.actionFloatControlpanel->trigger();
        }
        QVERIFY(!w.actionFloatControlpanel->isChecked());
        QVERIFY(w.bControlPanelDocked);
        QVERIFY(w.frameControlPanel->isVisible());
        QVERIFY(!pDialog->isVisible());
        checkWindowFits();
        QCOMPARE(w.pDlgControlPanel, pDialog);
    }
}

void TestFrmVelmora::toolBarMovedByHand_data()
{
    // Each step: an area to drag the tool bar to ("top", "bottom", "left",
    // "right"), "out" of the window, "panel" (float or dock the panel), or
    // "hide" (the tool bar's switch in its context menu, off or on).
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("top to left") << QStringList{"left"};
    QTest::newRow("left to top") << QStringList{"left", "top"};
    QTest::newRow("top to right") << QStringList{"right"};
    QTest::newRow("right to top") << QStringList{"right", "top"};
    QTest::newRow("top to bottom") << QStringList{"bottom"};
    QTest::newRow("bottom to top") << QStringList{"bottom", "top"};
    QTest::newRow("left to right") << QStringList{"left", "right"};
    QTest::newRow("out of the window") << QStringList{"out"};
    QTest::newRow("out of the window and back") << QStringList{"out", "top"};
    QTest::newRow("out, panel floated and docked, back") << QStringList{"out", "panel", "panel", "top"};
    QTest::newRow("out, panel twice, to the bottom")
        << QStringList{"out", "panel", "panel", "panel", "panel", "bottom"};
    QTest::newRow("out, panel floated and docked, to the left") << QStringList{"out", "panel", "panel", "left"};
    QTest::newRow("panel floating: to the left, the bottom, out, the top")
        << QStringList{"panel", "left", "bottom", "out", "top", "panel"};
    QTest::newRow("hidden and shown again") << QStringList{"hide", "panel", "panel", "hide"};
}

static Qt::ToolBarArea areaNamed(const QString &strArea)
{
    return strArea == QLatin1String("top") ? Qt::TopToolBarArea
         : strArea == QLatin1String("bottom") ? Qt::BottomToolBarArea
         : strArea == QLatin1String("left") ? Qt::LeftToolBarArea
                                            : Qt::RightToolBarArea;
}

// The tool bar dragged by its handle with the real pointer: it docks where it
// is dropped, floats outside the window, and the window keeps its size during
// each drag and fits the new place after it, panel docked or floating.
void TestFrmVelmora::toolBarMovedByHand()
{
    QFETCH(QStringList, steps);
    if (!pointer::available())
        QFAIL("needs an X display and xdotool (scripts/test.sh provides both)");
    CProbeWindow &w = *pWindow;
    w.raise();
    const QSize docked = w.size();
    w.actionFloatControlpanel->trigger();
    const QSize floating = w.size();
    w.actionFloatControlpanel->trigger();
    const int nThickness = w.toolBar->height();
    for (const QString &strStep : steps) {
        if (strStep == QLatin1String("panel")) {
            w.actionFloatControlpanel->trigger();
        } else if (strStep == QLatin1String("hide")) {
            w.toolBar->toggleViewAction()->trigger();
        } else {
            toolbardrag::drag(w, strStep);
            if (QTest::currentTestFailed())
                return;
            if (strStep == QLatin1String("out"))
                QVERIFY(w.toolBar->isFloating());
            else
                QCOMPARE(int(w.toolBarArea(w.toolBar)), int(areaNamed(strStep)));
        }
        checkWindowFits();
        // The sizes of each place: as at start-up along the top or the bottom,
        // the tool bar's thickness turned sideways at a side, none without it.
        const QSize startUp = w.bControlPanelDocked ? docked : floating;
        const QSize without(startUp.width(), startUp.height() - nThickness);
        const Qt::ToolBarArea area = w.toolBarArea(w.toolBar);
        QCOMPARE(w.size(), !w.toolBar->isVisible() || w.toolBar->isFloating() ? without
                           : area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea
                               ? startUp
                               : without + QSize(w.toolBar->width(), 0));
    }
}

// Counts the events of one type that reach the objects it filters.
class CEventCounter : public QObject
{
public:
    CEventCounter(QEvent::Type type, int &nCount) : type(type), nCount(nCount) {}

protected:
    bool eventFilter(QObject *, QEvent *pEvent) override
    {
        nCount += pEvent->type() == type;
        return false;
    }

private:
    const QEvent::Type type;
    int &nCount;
};

// A window manager slow to map the main window can leave the X server
// reporting the size the view's own window had before the layout placed it.
// Such a report, here made by resizing that window on the X server, must not
// leave a small picture in the corner of the view's frame.
void TestFrmVelmora::viewKeepsItsSizeWhenTheWindowSystemShrinksIt()
{
    if (!pointer::available())
        QFAIL("needs an X display and xdotool (scripts/test.sh provides both)");
    CProbeWindow &w = *pWindow;
    const QString strViewWindow = QString::number(w.pViewer3D->winId());
    int nResizes = 0;
    CEventCounter counter(QEvent::Resize, nResizes);
    w.pViewer3D->installEventFilter(&counter);
    QVERIFY(pointer::xdotool({"windowsize", strViewWindow, "100", "30"}));
    QTRY_VERIFY(nResizes > 0); // the report reached the view
    QTRY_COMPARE(w.pViewer3D->size(), QSize(600, 600));
    QTRY_COMPARE(pointer::screenGeometry(*w.pViewer3D).size(), QSize(600, 600));
    checkWindowFits();
}

void TestFrmVelmora::wheelOverViewSteps_data()
{
    QTest::addColumn<int>("nButton"); // the X server's: 4 up, 5 down, 6 left, 7 right
    QTest::addColumn<int>("nClicks");
    QTest::addColumn<int>("nAfter"); // the time point after the clicks, from 5 of 10
    QTest::newRow("up") << 4 << 3 << 2;
    QTest::newRow("up past the first") << 4 << 6 << 1;
    QTest::newRow("down") << 5 << 3 << 8;
    QTest::newRow("down past the last") << 5 << 7 << 10;
    QTest::newRow("left") << 6 << 3 << 2;
    QTest::newRow("left past the first") << 6 << 6 << 1;
    QTest::newRow("right") << 7 << 3 << 8;
    QTest::newRow("right past the last") << 7 << 7 << 10;
}

// The wheel turned over the view with the real pointer: every click arrives as
// a wheel event, and the time point moves the way of the turn, up or left one
// back, down or right one on, through the window to the view and the panel.
void TestFrmVelmora::wheelOverViewSteps()
{
    QFETCH(int, nButton);
    QFETCH(int, nClicks);
    QFETCH(int, nAfter);
    if (!pointer::available())
        QFAIL("needs an X display and xdotool (scripts/test.sh provides both)");
    openKind("roi");
    CProbeWindow &w = *pWindow;
    w.raise();
    w.slotTimePointChanged(5);
    int nWheelEvents = 0;
    CEventCounter counter(QEvent::Wheel, nWheelEvents);
    w.pViewer3D->installEventFilter(&counter);
    QVERIFY(pointer::moveTo(pointer::onScreen(*w.pViewer3D, QPoint(300, 300))));
    for (int nClick = 0; nClick < nClicks; ++nClick)
        QVERIFY(pointer::click(nButton));
    QTRY_COMPARE(nWheelEvents, nClicks);
    QCOMPARE(w.nCurrentTimePoint, nAfter);
    QCOMPARE(CViewState::timePoint(*w.pViewer3D), nAfter);
    QCOMPARE(w.controlPanel->lcdTimePoint->intValue(), nAfter);
}

// With the wiring in its order, the view takes the value first (both panels
// still old); then the floating panel moves, and its echo brings the embedded
// one along from within: so the embedded panel's echo is heard before the
// floating panel's own. Embedded first would reverse the two echoes.
void TestFrmVelmora::timePointReachesViewThenFloatingThenEmbedded()
{
    openKind("roi");
    CProbeWindow &w = *pWindow;
    w.slotTimePointChanged(3);
    QCOMPARE(w.controlPanel->lcdTimePoint->intValue(), 3);

    QStringList order;
    connect(w.pViewer3D, &vlm::CQViewer3D::timePointChanged, this, [&](int n) {
        order << QStringLiteral("view %1: F %2 E %3").arg(n)
                     .arg(w.pFloatingControlPanel->lcdTimePoint->intValue())
                     .arg(w.controlPanel->lcdTimePoint->intValue());
    });
    connect(w.pFloatingControlPanel, &wdtControlPanel::lcdTimePoint_changed, this,
            [&](int n) { order << QStringLiteral("F %1").arg(n); });
    connect(w.controlPanel, &wdtControlPanel::lcdTimePoint_changed, this,
            [&](int n) { order << QStringLiteral("E %1").arg(n); });

    w.actionMoveForward->trigger();
    QCOMPARE(order, QStringList({"view 4: F 3 E 3", "E 4", "F 4"}));
    QCOMPARE(w.nCurrentTimePoint, 4);
    QCOMPARE(CViewState::timePoint(*w.pViewer3D), 4);
    QCOMPARE(w.pFloatingControlPanel->horizontalScrollBar->value(), 4);
    QCOMPARE(w.controlPanel->horizontalScrollBar->value(), 4);
}

void TestFrmVelmora::panelStepReachesTwinBeforeWindow_data()
{
    QTest::addColumn<bool>("bStepInFloating");
    QTest::newRow("embedded steps") << false;
    QTest::newRow("floating steps") << true;
}

// A panel's request reaches its twin first: when the window passes the new
// time point on (the view hears it first), the twin already shows it.
void TestFrmVelmora::panelStepReachesTwinBeforeWindow()
{
    QFETCH(bool, bStepInFloating);
    openKind("roi");
    CProbeWindow &w = *pWindow;
    w.slotTimePointChanged(3);
    wdtControlPanel *const pStepping = bStepInFloating ? w.pFloatingControlPanel : w.controlPanel;
    wdtControlPanel *const pTwin = bStepInFloating ? w.controlPanel : w.pFloatingControlPanel;
    QList<int> twinWhenViewHears;
    connect(w.pViewer3D, &vlm::CQViewer3D::timePointChanged, this,
            [&]() { twinWhenViewHears << pTwin->lcdTimePoint->intValue(); });
    pStepping->pbtnForward->click();
    QCOMPARE(twinWhenViewHears, QList<int>({4}));
    QCOMPARE(w.nCurrentTimePoint, 4);
}

void TestFrmVelmora::unchangedTimePointEmitsNothing()
{
    openKind("roi");
    CProbeWindow &w = *pWindow;
    QSignalSpy spy(&w, &vlm::frmVelmora::timePointChanged);
    w.slotTimePointChanged(1);
    QCOMPARE(spy.count(), 0);
    w.slotTimePointChanged(2);
    QCOMPARE(spy.count(), 1);
}

void TestFrmVelmora::moveForwardBackward_data()
{
    QTest::addColumn<int>("nStart");
    QTest::addColumn<bool>("bForward");
    QTest::addColumn<int>("nExpected");
    QTest::newRow("forward in the middle") << 3 << true << 4;
    QTest::newRow("forward at the last") << 10 << true << 10;
    QTest::newRow("backward in the middle") << 3 << false << 2;
    QTest::newRow("backward at the first") << 1 << false << 1;
}

void TestFrmVelmora::moveForwardBackward()
{
    QFETCH(int, nStart);
    QFETCH(bool, bForward);
    QFETCH(int, nExpected);
    openKind("roi");
    CProbeWindow &w = *pWindow;
    w.slotTimePointChanged(nStart);
    QSignalSpy spy(&w, &vlm::frmVelmora::timePointChanged);
    (bForward ? w.actionMoveForward : w.actionMoveBackward)->trigger();
    QCOMPARE(w.nCurrentTimePoint, nExpected);
    QCOMPARE(CViewState::timePoint(*w.pViewer3D), nExpected);
    QCOMPARE(w.controlPanel->lcdTimePoint->intValue(), nExpected);
    QCOMPARE(spy.count(), nStart == nExpected ? 0 : 1);
}

void TestFrmVelmora::moveWithoutData()
{
    CProbeWindow &w = *pWindow;
    QSignalSpy spy(&w, &vlm::frmVelmora::timePointChanged);
    w.slotTimePointIncrement();
    w.slotTimePointDecrement();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(w.nCurrentTimePoint, 0);
}

void TestFrmVelmora::controlStates_data()
{
    QTest::addColumn<QString>("strKind");
    QTest::addColumn<bool>("bOutline");
    QTest::addColumn<bool>("bName");
    QTest::addColumn<bool>("bTrace");
    QTest::newRow(".roi alone") << "roi" << true << false << false;
    QTest::newRow("lineage without names") << "nameless" << false << false << true;
    QTest::newRow(".roi and named lineage") << "both" << true << true << true;
}

void TestFrmVelmora::controlStates()
{
    QFETCH(QString, strKind);
    QFETCH(bool, bOutline);
    QFETCH(bool, bName);
    QFETCH(bool, bTrace);
    openKind(strKind);
    CProbeWindow &w = *pWindow;
    vlm::CQViewer3D &view = *w.pViewer3D;

    // A kind the data lack is disabled and off, in the action and in the view.
    const struct { QAction *pAction; bool bView; bool bExpected; } kinds[] = {
        {w.actionViewOutline, CViewState::outline(view), bOutline},
        {w.actionViewName, CViewState::name(view), bName},
        {w.actionViewTrace, CViewState::trace(view), bTrace},
        {w.actionViewCenter, CViewState::center(view), bTrace},
    };
    for (const auto &kind : kinds) {
        QCOMPARE(kind.pAction->isEnabled(), kind.bExpected);
        QCOMPARE(kind.pAction->isChecked(), kind.bExpected);
        QCOMPARE(kind.bView, kind.bExpected);
    }
    for (QAction *pAction : {w.actionMoveForward, w.actionMoveBackward, w.actionView_all_objects,
                             w.actionResetView, w.actionClose})
        QVERIFY(pAction->isEnabled());
    for (wdtControlPanel *pPanel : {w.controlPanel, w.pFloatingControlPanel}) {
        QVERIFY(pPanel->pbtnPlayLoop->isEnabled());
        QVERIFY(pPanel->spinboxEnd->isEnabled());
        QCOMPARE(pPanel->spinboxEnd->value(), 10);
    }

    w.slotClose();
    for (const auto &kind : kinds)
        QVERIFY(!kind.pAction->isEnabled() && !kind.pAction->isChecked());
    QVERIFY(!CViewState::outline(view) && !CViewState::name(view) && !CViewState::trace(view) && !CViewState::center(view));
    QVERIFY(!w.actionResetView->isEnabled());
    QVERIFY(!w.controlPanel->pbtnPlayLoop->isEnabled());
}

void TestFrmVelmora::viewAllObjectsRestoresKinds()
{
    openKind("both");
    CProbeWindow &w = *pWindow;
    w.actionViewTrace->trigger();
    w.actionViewOutline->trigger();
    QVERIFY(!CViewState::trace(*w.pViewer3D) && !CViewState::outline(*w.pViewer3D));

    QSignalSpy spy(&w, &vlm::frmVelmora::showMessage);
    w.actionView_all_objects->trigger();
    QVERIFY(w.actionViewTrace->isChecked() && CViewState::trace(*w.pViewer3D));
    QVERIFY(w.actionViewOutline->isChecked() && CViewState::outline(*w.pViewer3D));
    QVERIFY(CViewState::name(*w.pViewer3D) && CViewState::center(*w.pViewer3D));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("All objects enabled."));
    QCOMPARE(spy.at(0).at(1).toInt(), 10000);
    QCOMPARE(w.statusbar->currentMessage(), QStringLiteral("All objects enabled."));
}

void TestFrmVelmora::viewAllObjectsWithoutData()
{
    CProbeWindow &w = *pWindow;
    QSignalSpy spy(&w, &vlm::frmVelmora::showMessage);
    w.slotViewAllObjects();
    QCOMPARE(spy.count(), 0);
    QVERIFY(!CViewState::trace(*w.pViewer3D));
}

void TestFrmVelmora::aboutBox()
{
    QString strTitle;
    QString strText;
    QTimer::singleShot(0, this, [&]() {
        auto *pBox = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!pBox)
            return;
        strTitle = pBox->windowTitle();
        strText = pBox->text();
        pBox->accept();
    });
    pWindow->actionAbout->trigger();
    QCOMPARE(strTitle, QStringLiteral("About Velmora"));
    const QStringList lines = strText.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).contains(QStringLiteral("Velmora")));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("Version ")));
}

void TestFrmVelmora::closingEndsEventLoop_data()
{
    QTest::addColumn<bool>("bFloating");
    QTest::addColumn<bool>("bByExit");
    QTest::newRow("docked, close box") << false << false;
    QTest::newRow("floating, close box") << true << false;
    QTest::newRow("floating, Exit") << true << true;
}

// As main runs it: the loop ends with 0 once the window is closed, also while
// the tool window is shown; the dialog then goes before the view.
void TestFrmVelmora::closingEndsEventLoop()
{
    QFETCH(bool, bFloating);
    QFETCH(bool, bByExit);
    openKind("both");
    CProbeWindow &w = *pWindow;
    if (bFloating)
        w.actionFloatControlpanel->trigger();
    QTimer::singleShot(0, &w, [&]() {
        if (bByExit)
            w.actionExit->trigger();
        else
            w.close();
    });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!w.isVisible());

    QStringList destroyed;
    connect(w.pDlgControlPanel, &QObject::destroyed, this, [&]() { destroyed << "dialog"; });
    connect(w.pViewer3D, &QObject::destroyed, this, [&]() { destroyed << "view"; });
    pWindow.reset();
    QCOMPARE(destroyed, QStringList({"dialog", "view"}));
}

QTEST_MAIN(TestFrmVelmora)
#include "test_frmVelmora.moc"
