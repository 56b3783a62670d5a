#include "PanelTestHelpers.h"
#include "ShortenedName.h"
#include "dlgControlPanel.h"
#include "wdtControlPanel.h"

#include "GlDriverPin.h"

#include <QScopeGuard>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Stands in for the main window's part of the time point flow: it keeps the
// current time point and passes only a change on to both panels.
class CTimePointKeeper : public QObject
{
    Q_OBJECT

public:
    int nTimePoint = 0;
    int nCalls = 0;

signals:
    void timePointChanged(int nTimePoint);

public slots:
    void slotTimePointChanged(int nNew)
    {
        ++nCalls;
        if (nNew == nTimePoint)
            return;
        nTimePoint = nNew;
        emit timePointChanged(nNew);
    }
};

// The embedded panel E and the floating panel F wired as the main window
// wires them: the ten cross connections first, then each panel to the
// keeper, then the keeper to F and E.
struct PanelPair
{
    wdtControlPanel e;
    wdtControlPanel f;
    CTimePointKeeper keeper;

    PanelPair()
    {
        using W = wdtControlPanel;
        QObject::connect(&f, &W::lcdTimePoint_changed, &e, &W::slotTimePointChanged);
        QObject::connect(&e, &W::lcdTimePoint_changed, &f, &W::slotTimePointChanged);
        QObject::connect(&f, &W::pbtnPlayLoop_toggled, &e, &W::slotPbtnPlayLoop_toggled);
        QObject::connect(&e, &W::pbtnPlayLoop_toggled, &f, &W::slotPbtnPlayLoop_toggled);
        QObject::connect(&f, &W::pbtnPlayOnce_toggled, &e, &W::slotPbtnPlayOnce_toggled);
        QObject::connect(&e, &W::pbtnPlayOnce_toggled, &f, &W::slotPbtnPlayOnce_toggled);
        QObject::connect(&f, &W::spinboxBegin_valueChanged, &e, &W::slotSpinboxBegin_valueChanged);
        QObject::connect(&e, &W::spinboxBegin_valueChanged, &f, &W::slotSpinboxBegin_valueChanged);
        QObject::connect(&f, &W::spinboxEnd_valueChanged, &e, &W::slotSpinboxEnd_valueChanged);
        QObject::connect(&e, &W::spinboxEnd_valueChanged, &f, &W::slotSpinboxEnd_valueChanged);
        for (W *pPanel : {&e, &f})
            QObject::connect(pPanel, &W::lcdTimePoint_changed, &keeper, &CTimePointKeeper::slotTimePointChanged);
        for (W *pPanel : {&f, &e})
            QObject::connect(&keeper, &CTimePointKeeper::timePointChanged, pPanel, &W::slotTimePointChanged);
        for (W *pPanel : {&e, &f})
            load(*pPanel, 5);
    }
};

// Both panels show the same time point, play buttons and begin/end values.
void verifyMirrored(PanelPair &pair, int nTimePoint)
{
    for (wdtControlPanel *pPanel : {&pair.e, &pair.f}) {
        QCOMPARE(pPanel->lcdTimePoint->intValue(), nTimePoint);
        QCOMPARE(pPanel->horizontalScrollBar->value(), nTimePoint);
    }
    QCOMPARE(pair.keeper.nTimePoint, nTimePoint);
    QCOMPARE(pair.f.pbtnPlayOnce->isChecked(), pair.e.pbtnPlayOnce->isChecked());
    QCOMPARE(pair.f.pbtnPlayLoop->isChecked(), pair.e.pbtnPlayLoop->isChecked());
    QCOMPARE(pair.f.spinboxBegin->value(), pair.e.spinboxBegin->value());
    QCOMPARE(pair.f.spinboxEnd->value(), pair.e.spinboxEnd->value());
    QCOMPARE(pair.f.spinboxEnd->minimum(), pair.e.spinboxEnd->minimum());
    QCOMPARE(pair.f.spinboxBegin->maximum(), pair.e.spinboxBegin->maximum());
}

} // namespace

class TestDlgControlPanel : public QObject
{
    Q_OBJECT

private slots:
    // Showing a window loads the GL driver even without a GL widget; pinned
    // at the end, once whichever test loaded it has run.
    void cleanupTestCase() { pinGlDriver(); }
    void toolWindow();
    void oneSizeThatHoldsThePanel_data();
    void oneSizeThatHoldsThePanel();
    void longNameKeepsTheWidth_data();
    void longNameKeepsTheWidth();
    void closeHidesAndTellsOnce();
    void escapeClosesLikeTheCloseBox();
    void openReachesBothPanels();
    void stepEndsAfterOneEcho();
    void playRunStartedInOneStoppedInTheOther_data();
    void playRunStartedInOneStoppedInTheOther();
    void singleRunEndsInBoth();
    void guardsDoNotBlockALaterClick();
    void beginAndEndValuesMirror();
};

void TestDlgControlPanel::toolWindow()
{
    QWidget owner;
    auto *pDialog = new vlm::dlgControlPanel(&owner);
    QCOMPARE(pDialog->parent(), &owner);
    QCOMPARE(pDialog->windowType(), Qt::Tool);
    const Qt::WindowFlags wanted = Qt::Tool | Qt::MSWindowsFixedSizeDialogHint
        | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    QCOMPARE(int(wanted), 0x310b);
    QCOMPARE(pDialog->windowFlags() & wanted, wanted);
    QVERIFY(pDialog->isHidden());
    QCOMPARE(pDialog->pControlPanel->parent(), pDialog);
    QCOMPARE(pDialog->pControlPanel->objectName(), QStringLiteral("ControlPanel"));
    QCOMPARE(pDialog->pLayout, pDialog->layout());
    QCOMPARE(pDialog->pLayout->count(), 1);
    QCOMPARE(pDialog->pLayout->contentsMargins(), QMargins(0, 0, 0, 0));
    QVERIFY(pDialog->pControlPanel->pbtnFloatControlPanel->isHidden());
    QVERIFY(!pDialog->pControlPanel->pbtnForward->isEnabled());
    QCOMPARE(pDialog->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(pDialog->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(pDialog->size(), QSize(440, 105));
    pDialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(pDialog));
    // The layout holds the window at least at the panel's minimum size.
    QVERIFY(pDialog->width() >= 471);
    QVERIFY(pDialog->height() >= 105);
}

// A window of one size, as large as its panel needs at the current fonts:
// shown, and again once a label and a range make the panel wider while shown.
void TestDlgControlPanel::oneSizeThatHoldsThePanel_data()
{
    QTest::addColumn<int>("nPointSize"); // the application font's (the form sets its own for some parts)
    QTest::newRow("the desktop's font") << 0;
    QTest::newRow("large font") << 16;
}

void TestDlgControlPanel::oneSizeThatHoldsThePanel()
{
    QFETCH(int, nPointSize);
    const QFont previous = QApplication::font();
    // Restored also when a check fails, for the tests after this one.
    const auto restoreFont = qScopeGuard([&previous]() { QApplication::setFont(previous); });
    QFont font = previous;
    if (nPointSize > 0)
        font.setPointSize(nPointSize);
    QApplication::setFont(font);
    vlm::dlgControlPanel dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    wdtControlPanel &panel = *dialog.pControlPanel;
    const auto checkOneSize = [&]() {
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QCOMPARE(dialog.size(), dialog.minimumSize());
        QCOMPARE(dialog.size(), panel.size());
        QCOMPARE(panel.size(), panel.minimumSize().expandedTo(panel.layout()->minimumSize()));
    };
    checkOneSize();
    const QSize before = dialog.size();
    load(panel, 100000);
    panel.setDatasetName(std::string(40, 'W'));
    QTRY_VERIFY(dialog.width() > before.width());
    checkOneSize();
}

void TestDlgControlPanel::longNameKeepsTheWidth_data()
{
    QTest::addColumn<bool>("bNamedWhileHidden"); // as an open while the panel is docked
    QTest::newRow("named while shown") << false;
    QTest::newRow("named while hidden") << true;
}

// A long name leaves the window at its width for a short one and is shown
// shortened; when a range widens the window, the label shows more of it.
void TestDlgControlPanel::longNameKeepsTheWidth()
{
    QFETCH(bool, bNamedWhileHidden);
    vlm::dlgControlPanel dialog;
    wdtControlPanel &panel = *dialog.pControlPanel;
    QLabel &label = *panel.lblDataset;
    load(panel, 5);
    panel.setDatasetName("embryo");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const int nWidth = dialog.width();
    if (bNamedWhileHidden)
        dialog.hide();
    const QString strName = shortenedname::asciiName();
    panel.setDatasetName(strName.toLocal8Bit().toStdString());
    if (bNamedWhileHidden) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    }
    QApplication::processEvents();
    QCOMPARE(dialog.width(), nWidth);
    QCOMPARE(dialog.maximumWidth(), nWidth);
    shortenedname::checkShortened(label, strName);
    if (QTest::currentTestFailed())
        return;

    const int nLength = label.text().size();
    load(panel, 100000);
    QTRY_VERIFY(dialog.width() > nWidth);
    QTRY_VERIFY(label.text().size() > nLength);
    shortenedname::checkShortened(label, strName);
}

void TestDlgControlPanel::closeHidesAndTellsOnce()
{
    vlm::dlgControlPanel dialog;
    QSignalSpy hided(&dialog, &vlm::dlgControlPanel::hided);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!dialog.close());
    QVERIFY(dialog.isHidden());
    QCOMPARE(hided.count(), 1);
    // Still there and usable: it shows again with its panel.
    dialog.show();
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.pControlPanel->isVisible());
}

// Escape does what the close box does: the window hides and says so once,
// so the main window docks the panel again.
void TestDlgControlPanel::escapeClosesLikeTheCloseBox()
{
    vlm::dlgControlPanel dialog;
    QSignalSpy hided(&dialog, &vlm::dlgControlPanel::hided);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isHidden());
    QCOMPARE(hided.count(), 1);
    dialog.show();
    QVERIFY(dialog.pControlPanel->isVisible());
}

void TestDlgControlPanel::openReachesBothPanels()
{
    PanelPair pair;
    verifyMirrored(pair, 1);
    QCOMPARE(pair.f.spinboxEnd->value(), 5);
    QCOMPARE(pair.e.spinboxBegin->value(), 1);
}

// A step in E: E asks through its scroll bar and again from the step, F
// echoes once, the keeper changes once; nothing else moves.
void TestDlgControlPanel::stepEndsAfterOneEcho()
{
    PanelPair pair;
    QSignalSpy fromE(&pair.e, &wdtControlPanel::lcdTimePoint_changed);
    QSignalSpy fromF(&pair.f, &wdtControlPanel::lcdTimePoint_changed);
    QSignalSpy kept(&pair.keeper, &CTimePointKeeper::timePointChanged);
    pair.keeper.nCalls = 0;
    pair.e.pbtnForward->click();
    QCOMPARE(intArgs(fromE), (QList<int>{2, 2}));
    QCOMPARE(intArgs(fromF), QList<int>{2});
    QCOMPARE(intArgs(kept), QList<int>{2});
    QCOMPARE(pair.keeper.nCalls, 3);
    verifyMirrored(pair, 2);
}

void TestDlgControlPanel::playRunStartedInOneStoppedInTheOther_data()
{
    QTest::addColumn<bool>("bStartInE");
    QTest::addColumn<bool>("bPlayLoop");
    QTest::newRow("once, E then F") << true << false;
    QTest::newRow("once, F then E") << false << false;
    QTest::newRow("loop, E then F") << true << true;
    QTest::newRow("loop, F then E") << false << true;
}

void TestDlgControlPanel::playRunStartedInOneStoppedInTheOther()
{
    QFETCH(bool, bStartInE);
    QFETCH(bool, bPlayLoop);
    PanelPair pair;
    wdtControlPanel &starter = bStartInE ? pair.e : pair.f;
    wdtControlPanel &other = bStartInE ? pair.f : pair.e;
    starter.spinboxBegin->setValue(2);
    QSignalSpy otherToggles(&other, bPlayLoop ? &wdtControlPanel::pbtnPlayLoop_toggled
                                              : &wdtControlPanel::pbtnPlayOnce_toggled);

    playButton(starter, bPlayLoop)->click();
    // Only the starter runs a timer; the other shows the pressed button.
    QVERIFY(playTimer(starter)->isActive());
    QVERIFY(!playTimer(other)->isActive());
    QVERIFY(playButton(other, bPlayLoop)->isChecked());
    QVERIFY(!partnerButton(other, bPlayLoop)->isEnabled());
    QVERIFY(otherToggles.isEmpty());
    verifyMirrored(pair, 2);
    QVERIFY(tick(starter));
    verifyMirrored(pair, 3);

    playButton(other, bPlayLoop)->click();
    QVERIFY(!playTimer(starter)->isActive());
    QVERIFY(!playButton(starter, bPlayLoop)->isChecked());
    for (wdtControlPanel *pPanel : {&starter, &other})
        QVERIFY(partnerButton(*pPanel, bPlayLoop)->isEnabled());
    QCOMPARE(boolArgs(otherToggles), QList<bool>{false});
    verifyMirrored(pair, 3);
}

void TestDlgControlPanel::singleRunEndsInBoth()
{
    PanelPair pair;
    pair.e.spinboxEnd->setValue(2);
    pair.e.pbtnPlayOnce->click();
    QVERIFY(tick(pair.e));
    verifyMirrored(pair, 2);
    QVERIFY(tick(pair.e));
    for (wdtControlPanel *pPanel : {&pair.e, &pair.f}) {
        QVERIFY(!pPanel->pbtnPlayOnce->isChecked());
        QVERIFY(pPanel->pbtnPlayLoop->isEnabled());
        QVERIFY(!playTimer(*pPanel)->isActive());
    }
    verifyMirrored(pair, 2);
}

// F copied E's state twice; its own button then starts and stops a run of
// its own, which E mirrors in turn.
void TestDlgControlPanel::guardsDoNotBlockALaterClick()
{
    PanelPair pair;
    pair.e.pbtnPlayOnce->click();
    pair.e.pbtnPlayOnce->click();
    pair.f.pbtnPlayOnce->click();
    QVERIFY(playTimer(pair.f)->isActive());
    QVERIFY(!playTimer(pair.e)->isActive());
    QVERIFY(pair.e.pbtnPlayOnce->isChecked());
    pair.f.pbtnPlayOnce->click();
    QVERIFY(!playTimer(pair.f)->isActive());
    QVERIFY(!pair.e.pbtnPlayOnce->isChecked());

    pair.e.pbtnPlayLoop->click();
    pair.e.pbtnPlayLoop->click();
    pair.f.pbtnPlayLoop->click();
    QVERIFY(playTimer(pair.f)->isActive());
    QVERIFY(pair.e.pbtnPlayLoop->isChecked());
    QVERIFY(!pair.e.pbtnPlayOnce->isEnabled());
}

void TestDlgControlPanel::beginAndEndValuesMirror()
{
    PanelPair pair;
    QSignalSpy beginsE(&pair.e, &wdtControlPanel::spinboxBegin_valueChanged);
    QSignalSpy beginsF(&pair.f, &wdtControlPanel::spinboxBegin_valueChanged);
    QSignalSpy endsE(&pair.e, &wdtControlPanel::spinboxEnd_valueChanged);
    QSignalSpy endsF(&pair.f, &wdtControlPanel::spinboxEnd_valueChanged);
    pair.f.spinboxBegin->setValue(2);
    pair.f.spinboxEnd->setValue(4);
    QCOMPARE(pair.e.spinboxBegin->value(), 2);
    QCOMPARE(pair.e.spinboxEnd->minimum(), 2);
    QCOMPARE(pair.e.spinboxEnd->value(), 4);
    QCOMPARE(pair.e.spinboxBegin->maximum(), 4);
    // One exchange each: F's change, E's echo, and no more.
    QCOMPARE(intArgs(beginsF), QList<int>{2});
    QCOMPARE(intArgs(beginsE), QList<int>{2});
    QCOMPARE(intArgs(endsF), QList<int>{4});
    QCOMPARE(intArgs(endsE), QList<int>{4});
    // Mirroring a value the spin box already has emits nothing.
    pair.e.slotSpinboxBegin_valueChanged(2);
    QCOMPARE(beginsE.count(), 1);
    verifyMirrored(pair, 1);
}

QTEST_MAIN(TestDlgControlPanel)
#include "test_dlgControlPanel.moc"
