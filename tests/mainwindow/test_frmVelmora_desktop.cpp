// The main window on the desktops users run: under a window manager, which
// answers size changes later than a bare X server does, and at the font size
// of QT_FONT_DPI (CTest runs this test once per size). Runs on a display of
// its own, with openbox (with_desktop.sh), and drives its real pointer.

#include "CToolBarDrag.h"
#include "CWindowFit.h"
#include "ShortenedName.h"

#include <QApplication>
#include <QScreen>

#include <memory>

class TestFrmVelmoraDesktop : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CProbeWindow> pWindow;
    QSize dockedSize;

    // Waits until the window manager has given each window its one size,
    // then checks the window whole.
    void checkSettled();
    void checkToolBarAtTop(const QString &strWhen);

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void panelWholeInEveryPlacement_data();
    void panelWholeInEveryPlacement();
    void windowManagerOffersNoResize();
    void toolBarOutAndBackAgain();
    void longNameWidensNoPanel_data();
    void longNameWidensNoPanel();
};

void TestFrmVelmoraDesktop::initTestCase()
{
    if (!pointer::available())
        QFAIL("needs an X display and xdotool (scripts/test.sh provides both)");
}

void TestFrmVelmoraDesktop::init()
{
    pWindow = std::make_unique<CProbeWindow>();
    QVERIFY(probe::showExposed(*pWindow));
    pWindow->openPath(QStringLiteral(VELMORA_SOURCE_DIR "/examples/embryo.vlm"));
    QVERIFY(pWindow->pDataSet);
    pWindow->raise();
    pWindow->activateWindow();
    // The new label and range may make the panel taller: the window re-fits.
    QApplication::processEvents();
    dockedSize = pWindow->minimumSize();
    QTRY_COMPARE(pWindow->size(), dockedSize);
}

void TestFrmVelmoraDesktop::cleanup()
{
    pWindow.reset();
}

void TestFrmVelmoraDesktop::checkSettled()
{
    CProbeWindow &w = *pWindow;
    QApplication::processEvents();
    QTRY_COMPARE(w.size(), w.minimumSize());
    if (!w.bControlPanelDocked)
        QTRY_COMPARE(w.pDlgControlPanel->size(), w.pDlgControlPanel->minimumSize());
    windowfit::checkWhole(w);
}

void TestFrmVelmoraDesktop::panelWholeInEveryPlacement_data()
{
    // Each step: "panel" floats or docks the panel; an area ("left", "top",
    // "right", "bottom") takes the tool bar there with a drag by hand.
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("floated and docked again") << QStringList{"panel", "panel"};
    QTest::newRow("tool bar at the left, panel floated and docked")
        << QStringList{"left", "panel", "panel", "top"};
    QTest::newRow("panel floating, tool bar at the right and the bottom")
        << QStringList{"panel", "right", "bottom", "panel", "top"};
}

// Docked, floating and docked again, with the tool bar at a side or at the
// bottom: every shown part of the panel lies in its room at its own least
// size, and the view stays 600 x 600 and whole.
void TestFrmVelmoraDesktop::panelWholeInEveryPlacement()
{
    QFETCH(QStringList, steps);
    CProbeWindow &w = *pWindow;
    checkSettled();
    for (const QString &strStep : steps) {
        if (strStep == QLatin1String("panel"))
            w.actionFloatControlpanel->trigger();
        else
            toolbardrag::drag(w, strStep);
        if (QTest::currentTestFailed())
            return;
        checkSettled();
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(w.size(), dockedSize);
}

// The actions that the window manager offers on a window, by their names.
static QString allowedActions(const QWidget &window)
{
    return QString::fromLatin1(pointer::windowProperty(window, "_NET_WM_ALLOWED_ACTIONS"));
}

// A window of one size, the tool window as the main window: the window
// manager offers to move and close them, but neither to resize nor maximise.
void TestFrmVelmoraDesktop::windowManagerOffersNoResize()
{
    CProbeWindow &w = *pWindow;
    w.actionFloatControlpanel->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(w.pDlgControlPanel));
    for (const QWidget *pWindowShown : {static_cast<QWidget *>(w.pDlgControlPanel), static_cast<QWidget *>(&w)}) {
        QString strActions;
        QTRY_VERIFY((strActions = allowedActions(*pWindowShown)).contains("_NET_WM_ACTION_CLOSE"));
        for (const char *pOffered : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                     "_NET_WM_ACTION_MAXIMIZE_VERT"})
            QVERIFY2(!strActions.contains(QLatin1String(pOffered)), qPrintable(strActions));
    }
}

// The tool bar docked at the top as it was dropped: under the menu bar,
// drawn whole (the screen shows the tool bar itself), the window at its
// docked size.
void TestFrmVelmoraDesktop::checkToolBarAtTop(const QString &strWhen)
{
    CProbeWindow &w = *pWindow;
    checkSettled();
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(!w.toolBar->isFloating(), qPrintable(strWhen));
    QCOMPARE(int(w.toolBarArea(w.toolBar)), int(Qt::TopToolBarArea));
    QCOMPARE(w.menubar->geometry().topLeft(), QPoint(0, 0));
    QVERIFY2(w.toolBar->geometry().top() > w.menubar->geometry().bottom(),
             qPrintable(windowfit::describe(strWhen + ": tool bar", w.toolBar->geometry())));
    QCOMPARE(w.size(), dockedSize);
    QVERIFY(pointer::moveTo(pointer::onScreen(w, QPoint(w.width() / 2, w.height() / 2))));
    // Under a compositing window manager the root window's content is not
    // always what the screen shows, while the machine is busy.
    if (qEnvironmentVariableIsSet("VELMORA_COMPOSITING_MANAGER"))
        return;
    const QRect barOnScreen(pointer::onScreen(*w.toolBar, QPoint(0, 0)), w.toolBar->size());
    const QImage drawn = w.toolBar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QTRY_VERIFY2(QGuiApplication::primaryScreen()->grabWindow(0, barOnScreen.x(), barOnScreen.y(), barOnScreen.width(),
                     barOnScreen.height()).toImage().convertToFormat(QImage::Format_RGB32) == drawn,
                 qPrintable(strWhen + ": the screen does not show the tool bar"));
}

// Out of the window and back to the top, again and again: each time the tool
// bar ends docked where it was dropped, drawn whole under the menu bar.
void TestFrmVelmoraDesktop::toolBarOutAndBackAgain()
{
    // kwin, when the machine is busy, at times leaves a floating tool bar
    // floating where a drag drops it on the top area.
    if (qgetenv("VELMORA_WINDOW_MANAGER") == "kwin")
        QSKIP("kwin may leave a floating tool bar floating where a busy machine drops it on the top area");
    CProbeWindow &w = *pWindow;
    checkToolBarAtTop("at start");
    for (int nCycle = 1; nCycle <= 8; ++nCycle) {
        const QString strCycle = QStringLiteral("cycle %1").arg(nCycle);
        toolbardrag::drag(w, "out");
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(w.toolBar->isFloating(), qPrintable(strCycle));
        toolbardrag::drag(w, "top");
        if (QTest::currentTestFailed())
            return;
        checkToolBarAtTop(strCycle);
        if (QTest::currentTestFailed())
            return;
        // Docked, it draws in the main window's own window: nothing is left
        // that a window manager could still answer for, late, after the drop.
        QCOMPARE(w.toolBar->internalWinId(), WId(0));
    }
}

void TestFrmVelmoraDesktop::longNameWidensNoPanel_data()
{
    QTest::addColumn<QString>("strName");
    QTest::newRow("236 ASCII letters") << shortenedname::asciiName();
    QTest::newRow("80 CJK letters") << shortenedname::cjkName();
}

// The example data under a name near the longest a file system allows:
// docked and floating, each window keeps the width it has for "embryo", every
// control shows whole in it (the label as high as the line of the fonts that
// draw the name), and the label shows the name shortened in its middle.
void TestFrmVelmoraDesktop::longNameWidensNoPanel()
{
    QFETCH(QString, strName);
    CProbeWindow &w = *pWindow;
    shortenedname::checkCjkLetters(*w.controlPanel->lblDataset);
    if (QTest::currentTestFailed())
        return;
    const int nTimePoints = w.pDataSet->timePointCount();
    w.actionFloatControlpanel->trigger();
    checkSettled();
    if (QTest::currentTestFailed())
        return;
    const int nToolWindowWidth = w.pDlgControlPanel->width();
    w.actionFloatControlpanel->trigger();

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    w.openPath(probe::copyExample(dir, strName));
    QCOMPARE(w.pDataSet->timePointCount(), nTimePoints);

    checkSettled();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(w.width(), dockedSize.width());
    shortenedname::checkShortened(*w.controlPanel->lblDataset, strName);
    if (QTest::currentTestFailed())
        return;

    w.actionFloatControlpanel->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(w.pDlgControlPanel));
    checkSettled();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(w.pDlgControlPanel->width(), nToolWindowWidth);
    shortenedname::checkShortened(*w.pFloatingControlPanel->lblDataset, strName);
}

QTEST_MAIN(TestFrmVelmoraDesktop)
#include "test_frmVelmora_desktop.moc"
