/*
 * Drives wdtControlPanel on its own, with no twin panel and no main window. The tests cover its
 * empty, disabled start; the ranges set by the minimum and maximum time points; time points given
 * from outside; steps and jumps; single and looping playback; reset and re-enabling while playing;
 * and the dataset label's text, shortening and height. LoadedPanel loads a panel and records its
 * signals from a chosen time point on. PlacedPanel shows a panel at a set width, so the label has
 * a real width to shorten against. Most playback tests advance with tick, while
 * playWithTheRealTimer lets the timer fire by itself.
 */
#include "PanelTestHelpers.h"
#include "ShortenedName.h"
#include "wdtControlPanel.h"

#include <QtTest>

namespace {

// The order matters: stepsAndJumps compares int(button) with the index into its spy array, which
// lists the buttons in this same order.
enum class Button { Forward, Backward, ForwardEnd, BackwardEnd };

QPushButton *buttonOf(wdtControlPanel &panel, Button button)
{
    switch (button) {
    case Button::Forward: return panel.pbtnForward;
    case Button::Backward: return panel.pbtnBackward;
    case Button::ForwardEnd: return panel.pbtnForwardEnd;
    case Button::BackwardEnd: return panel.pbtnBackwardEnd;
    }
    // Unreached for the four enumerators. It keeps every path returning a value.
    return nullptr;
}

// A panel holding five time points, at time point nStart, with every
// emission from then on recorded.
struct LoadedPanel
{
    wdtControlPanel panel;
    // The spies come after panel, so they are built once the panel exists and record the whole
    // constructor body. That is why timePoints is cleared at its end.
    QSignalSpy timePoints{&panel, &wdtControlPanel::lcdTimePoint_changed};
    QSignalSpy playOnce{&panel, &wdtControlPanel::pbtnPlayOnce_toggled};
    QSignalSpy playLoop{&panel, &wdtControlPanel::pbtnPlayLoop_toggled};

    explicit LoadedPanel(int nStart = 1, int nTimePoints = 5)
    {
        load(panel, nTimePoints);
        // Moving to nStart emits a time point. The clear below drops it and whatever load emitted,
        // so each test sees only what it causes itself.
        panel.slotTimePointChanged(nStart);
        timePoints.clear();
    }
    void setPlayRange(int nBegin, int nEnd)
    {
        // End is set first while begin is still 1, so end's minimum never pushes the new end up.
        // Begin then meets the new end as its maximum.
        panel.spinboxEnd->setValue(nEnd);
        panel.spinboxBegin->setValue(nBegin);
        timePoints.clear();
    }
    int shown() const { return panel.lcdTimePoint->intValue(); }
};

// A shown panel placed by hand at a given width inside a wider window, as
// the docked panel's frame places it.
struct PlacedPanel
{
    QWidget window;
    // A child of window, deleted along with it, so the raw pointer needs no delete.
    wdtControlPanel *pPanel = new wdtControlPanel(&window);

    explicit PlacedPanel(int nWidth)
    {
        // At 4000 pixels, the window is wider than any width place is given, so the parent never
        // cuts the panel off.
        window.resize(4000, 300);
        place(nWidth);
        window.show();
    }
    // The height comes from neededSize, so only the width varies, and the label gets that width to
    // shorten against.
    void place(int nWidth) { pPanel->setGeometry(0, 0, nWidth, pPanel->neededSize().height()); }
    void name(const QString &strName) { pPanel->setDatasetName(strName.toLocal8Bit().toStdString()); }
};

// These nine are the controls that enableControls and reset switch together. The LCD is not among
// them.
QList<QWidget *> nineControls(wdtControlPanel &panel)
{
    return {panel.horizontalScrollBar, panel.pbtnForward, panel.pbtnForwardEnd,
            panel.pbtnBackward, panel.pbtnBackwardEnd, panel.pbtnPlayLoop,
            panel.pbtnPlayOnce, panel.spinboxBegin, panel.spinboxEnd};
}

} // namespace

// Lets Button be a column type in the data tables.
Q_DECLARE_METATYPE(Button)

class TestWdtControlPanel : public QObject
{
    Q_OBJECT

private slots:
    void startsEmptyAndDisabled();
    void rangeAfterOpen();
    void rangeWithoutTimePoints();
    void timePointFromOutside_data();
    void timePointFromOutside();
    void stepsAndJumps_data();
    void stepsAndJumps();
    void playOnce_data();
    void playOnce();
    void playLoop_data();
    void playLoop();
    void playWithTheRealTimer();
    void draggingWhilePlaying_data();
    void draggingWhilePlaying();
    void beginNeverPassesEnd();
    void resetWhilePlaying_data();
    void resetWhilePlaying();
    void resetEmitsOnlyFromAMovedScrollBar();
    void enableControlsDuringPlayback_data();
    void enableControlsDuringPlayback();
    void disableControlsKeepsPlaying();
    void datasetLabelIsEightBitText_data();
    void datasetLabelIsEightBitText();
    void datasetLabelShortenedInTheMiddle_data();
    void datasetLabelShortenedInTheMiddle();
    void datasetLabelFollowsItsWidthAndFont();
    void cjkNameDrawnAsLetters();
    void neededSizeFollowsTheNamesLine_data();
    void neededSizeFollowsTheNamesLine();
};

void TestWdtControlPanel::startsEmptyAndDisabled()
{
    wdtControlPanel panel;
    QCOMPARE(panel.lcdTimePoint->intValue(), 0);
    QCOMPARE(panel.horizontalScrollBar->maximum(), 0);
    QCOMPARE(panel.spinboxBegin->maximum(), 0);
    QCOMPARE(panel.spinboxEnd->maximum(), 0);
    QVERIFY(panel.lblDataset->text().isEmpty());
    for (QWidget *pControl : nineControls(panel))
        QVERIFY2(!pControl->isEnabled(), qPrintable(pControl->objectName()));
    QVERIFY(panel.pbtnFloatControlPanel->isEnabled());
    QVERIFY(panel.lblDataset->isEnabled());
    QVERIFY(!panel.lcdTimePoint->isEnabled());
    // The panel registers its library's pictures itself.
    QCOMPARE(panel.pbtnPlayLoop->icon().availableSizes(), QList<QSize>{QSize(32, 32)});
    // The timer exists from construction: idle, and repeating rather than single-shot.
    QVERIFY(playTimer(panel));
    QVERIFY(!playTimer(panel)->isActive());
    QVERIFY(!playTimer(panel)->isSingleShot());
    // enableControls turns on all nine controls but leaves the LCD disabled, so it keeps painting
    // with its disabled palette.
    panel.enableControls();
    for (QWidget *pControl : nineControls(panel))
        QVERIFY2(pControl->isEnabled(), qPrintable(pControl->objectName()));
    QVERIFY(!panel.lcdTimePoint->isEnabled());
}

void TestWdtControlPanel::rangeAfterOpen()
{
    wdtControlPanel panel;
    QSignalSpy timePoints(&panel, &wdtControlPanel::lcdTimePoint_changed);
    QSignalSpy begins(&panel, &wdtControlPanel::spinboxBegin_valueChanged);
    QSignalSpy ends(&panel, &wdtControlPanel::spinboxEnd_valueChanged);
    // begins saw only 1 while ends saw 1 and then 7. End follows the minimum first and then the
    // new maximum.
    panel.setMinTimePoint(1);
    panel.setMaxTimePoint(7);
    // The clamped scroll bar asks for the first time point.
    QCOMPARE(intArgs(timePoints), QList<int>{1});
    QCOMPARE(panel.lcdTimePoint->intValue(), 1);
    QCOMPARE(intArgs(begins), QList<int>{1});
    QCOMPARE(intArgs(ends), (QList<int>{1, 7}));
    QCOMPARE(panel.horizontalScrollBar->minimum(), 1);
    QCOMPARE(panel.horizontalScrollBar->maximum(), 7);
    QCOMPARE(panel.spinboxBegin->value(), 1);
    QCOMPARE(panel.spinboxBegin->maximum(), 7);
    QCOMPARE(panel.spinboxEnd->value(), 7);
    QCOMPARE(panel.spinboxEnd->minimum(), 1);

    // A second open with fewer time points narrows everything.
    panel.setMinTimePoint(1);
    panel.setMaxTimePoint(3);
    QCOMPARE(panel.spinboxEnd->value(), 3);
    QCOMPARE(panel.spinboxBegin->maximum(), 3);
    QCOMPARE(panel.horizontalScrollBar->maximum(), 3);
}

// A loaded dataset without time points: minimum 1, maximum 0.
void TestWdtControlPanel::rangeWithoutTimePoints()
{
    wdtControlPanel panel;
    panel.setMinTimePoint(1);
    panel.setMaxTimePoint(0);
    // Nothing takes the given minimum 1. An empty dataset leaves every range at 0..0.
    QCOMPARE(panel.horizontalScrollBar->minimum(), 0);
    QCOMPARE(panel.horizontalScrollBar->maximum(), 0);
    QCOMPARE(panel.horizontalScrollBar->value(), 0);
    for (QSpinBox *pSpin : {panel.spinboxBegin, panel.spinboxEnd}) {
        QCOMPARE(pSpin->minimum(), 0);
        QCOMPARE(pSpin->maximum(), 0);
        QCOMPARE(pSpin->value(), 0);
    }
    QCOMPARE(panel.lcdTimePoint->intValue(), 0);
    QSignalSpy timePoints(&panel, &wdtControlPanel::lcdTimePoint_changed);
    // With only 0 allowed, neither 0 (the current point) nor 1 (out of range) emits anything or
    // moves the LCD.
    panel.slotTimePointChanged(0);
    panel.slotTimePointChanged(1);
    QVERIFY(timePoints.isEmpty());
    QCOMPARE(panel.lcdTimePoint->intValue(), 0);
}

void TestWdtControlPanel::timePointFromOutside_data()
{
    QTest::addColumn<int>("nMax");
    QTest::addColumn<int>("nStart");
    QTest::addColumn<int>("nGiven");
    QTest::addColumn<int>("nShown");
    QTest::addColumn<QList<int>>("emitted");
    // Rows start at 3 of 5. A value inside 1..5 that differs from 3 is shown and emitted once; 3
    // itself, 0, 6 and -1 change nothing and emit nothing.
    QTest::newRow("inside") << 5 << 3 << 4 << 4 << QList<int>{4};
    QTest::newRow("first") << 5 << 3 << 1 << 1 << QList<int>{1};
    QTest::newRow("last") << 5 << 3 << 5 << 5 << QList<int>{5};
    QTest::newRow("unchanged") << 5 << 3 << 3 << 3 << QList<int>{};
    QTest::newRow("zero with data") << 5 << 3 << 0 << 3 << QList<int>{};
    QTest::newRow("past the last") << 5 << 3 << 6 << 3 << QList<int>{};
    QTest::newRow("negative") << 5 << 3 << -1 << 3 << QList<int>{};
    QTest::newRow("zero without data") << 0 << 0 << 0 << 0 << QList<int>{};
}

void TestWdtControlPanel::timePointFromOutside()
{
    QFETCH(int, nMax);
    QFETCH(int, nStart);
    QFETCH(int, nGiven);
    QFETCH(int, nShown);
    QFETCH(QList<int>, emitted);
    wdtControlPanel panel;
    // With nMax 0 the panel stays unloaded, so only 0 is in range.
    if (nMax > 0)
        load(panel, nMax);
    panel.slotTimePointChanged(nStart);
    // Created after the move to nStart, so it records only the effect of nGiven.
    QSignalSpy timePoints(&panel, &wdtControlPanel::lcdTimePoint_changed);
    panel.slotTimePointChanged(nGiven);
    QCOMPARE(panel.lcdTimePoint->intValue(), nShown);
    QCOMPARE(panel.horizontalScrollBar->value(), nShown);
    QCOMPARE(intArgs(timePoints), emitted);
}

void TestWdtControlPanel::stepsAndJumps_data()
{
    QTest::addColumn<Button>("button");
    QTest::addColumn<int>("nStart");
    QTest::addColumn<int>("nShown");
    QTest::addColumn<QList<int>>("emitted");
    // A move asks twice: once through the scroll bar, once from the button.
    QTest::newRow("forward") << Button::Forward << 3 << 4 << QList<int>{4, 4};
    // At an end, a move in that direction changes nothing and emits nothing.
    QTest::newRow("forward at the last") << Button::Forward << 5 << 5 << QList<int>{};
    QTest::newRow("backward") << Button::Backward << 3 << 2 << QList<int>{2, 2};
    QTest::newRow("backward at the first") << Button::Backward << 1 << 1 << QList<int>{};
    QTest::newRow("to the last") << Button::ForwardEnd << 2 << 5 << QList<int>{5, 5};
    QTest::newRow("to the last, already there") << Button::ForwardEnd << 5 << 5 << QList<int>{};
    QTest::newRow("to the first") << Button::BackwardEnd << 4 << 1 << QList<int>{1, 1};
    QTest::newRow("to the first, already there") << Button::BackwardEnd << 1 << 1 << QList<int>{};
}

void TestWdtControlPanel::stepsAndJumps()
{
    QFETCH(Button, button);
    QFETCH(int, nStart);
    QFETCH(int, nShown);
    QFETCH(QList<int>, emitted);
    LoadedPanel loaded(nStart);
    // Jumps go to the range's ends, not to the begin and end values.
    loaded.setPlayRange(2, 4);
    // There is one spy per button in Button's order, so only clicks[int(button)] may count 1.
    QSignalSpy clicks[] = {{&loaded.panel, &wdtControlPanel::pbtnForward_clicked},
                           {&loaded.panel, &wdtControlPanel::pbtnBackward_clicked},
                           {&loaded.panel, &wdtControlPanel::pbtnForwardEnd_clicked},
                           {&loaded.panel, &wdtControlPanel::pbtnBackwardEnd_clicked}};
    buttonOf(loaded.panel, button)->click();
    QCOMPARE(loaded.shown(), nShown);
    QCOMPARE(loaded.panel.horizontalScrollBar->value(), nShown);
    QCOMPARE(intArgs(loaded.timePoints), emitted);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(clicks[i].count(), i == int(button) ? 1 : 0);
}

void TestWdtControlPanel::playOnce_data()
{
    QTest::addColumn<int>("nBegin");
    QTest::addColumn<int>("nEnd");
    QTest::addColumn<QList<int>>("shownByTicks");
    // shownByTicks starts with the value right after the click, which moves to begin (e.g. from 5
    // to 2); each tick then adds one.
    QTest::newRow("range") << 2 << 4 << QList<int>{2, 3, 4};
    QTest::newRow("begin = end") << 3 << 3 << QList<int>{3};
    QTest::newRow("whole range") << 1 << 5 << QList<int>{1, 2, 3, 4, 5};
}

// A single run shows begin..end, one per tick, then the tick past the end
// releases the button, re-enables play-loop and stops the timer.
void TestWdtControlPanel::playOnce()
{
    QFETCH(int, nBegin);
    QFETCH(int, nEnd);
    QFETCH(QList<int>, shownByTicks);
    // Starting at 5 makes the move to begin a visible change for every row.
    LoadedPanel loaded(5);
    loaded.setPlayRange(nBegin, nEnd);
    wdtControlPanel &panel = loaded.panel;
    panel.pbtnPlayOnce->click();
    QCOMPARE(boolArgs(loaded.playOnce), QList<bool>{true});
    QVERIFY(!panel.pbtnPlayLoop->isEnabled());
    QVERIFY(playTimer(panel)->isActive());
    QCOMPARE(playTimer(panel)->interval(), nPlayInterval);
    QList<int> shown{loaded.shown()};
    for (int i = 1; i < shownByTicks.size(); ++i) {
        QVERIFY(tick(panel));
        shown << loaded.shown();
    }
    QCOMPARE(shown, shownByTicks);
    // After the last value is shown the timer still runs. One more tick ends the run and leaves
    // the LCD at end.
    QVERIFY(playTimer(panel)->isActive());
    QVERIFY(tick(panel));
    QCOMPARE(loaded.shown(), nEnd);
    QVERIFY(!panel.pbtnPlayOnce->isChecked());
    QVERIFY(panel.pbtnPlayLoop->isEnabled());
    QVERIFY(!playTimer(panel)->isActive());
    QCOMPARE(boolArgs(loaded.playOnce), (QList<bool>{true, false}));
    QVERIFY(loaded.playLoop.isEmpty());
}

void TestWdtControlPanel::playLoop_data()
{
    QTest::addColumn<int>("nStart");
    QTest::addColumn<int>("nBegin");
    QTest::addColumn<int>("nEnd");
    QTest::addColumn<QList<int>>("emitted");
    // Emissions come in pairs. The click moves to 2, ticks move to 3 and 4, the tick past 4 goes
    // back to begin 2, and the next one moves to 3: ten values from one click and four ticks.
    QTest::newRow("range") << 5 << 2 << 4 << QList<int>{2, 2, 3, 3, 4, 4, 2, 2, 3, 3};
    // Nothing moves; each restart asks again for the same time point.
    QTest::newRow("begin = end") << 3 << 3 << 3 << QList<int>{3, 3, 3, 3, 3};
}

// Five ticks after the start; a loop never stops by itself.
void TestWdtControlPanel::playLoop()
{
    QFETCH(int, nStart);
    QFETCH(int, nBegin);
    QFETCH(int, nEnd);
    QFETCH(QList<int>, emitted);
    LoadedPanel loaded(nStart);
    loaded.setPlayRange(nBegin, nEnd);
    wdtControlPanel &panel = loaded.panel;
    panel.pbtnPlayLoop->click();
    QVERIFY(!panel.pbtnPlayOnce->isEnabled());
    // Four ticks; together with the click that makes five moves.
    for (int i = 0; i < 4; ++i)
        QVERIFY(tick(panel));
    QCOMPARE(intArgs(loaded.timePoints), emitted);
    QVERIFY(playTimer(panel)->isActive());
    QVERIFY(panel.pbtnPlayLoop->isChecked());
    panel.pbtnPlayLoop->click();
    QVERIFY(!playTimer(panel)->isActive());
    QVERIFY(panel.pbtnPlayOnce->isEnabled());
    QCOMPARE(boolArgs(loaded.playLoop), (QList<bool>{true, false}));
}

void TestWdtControlPanel::playWithTheRealTimer()
{
    LoadedPanel loaded(3);
    loaded.setPlayRange(1, 3);
    loaded.panel.pbtnPlayOnce->click();
    // QTRY polls for up to 5000 ms while processing events, so the timer really fires. The button
    // is released after end has been shown.
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.panel.pbtnPlayOnce->isChecked(), 5000);
    // Every step went through the scroll bar and the request: twice each.
    QCOMPARE(intArgs(loaded.timePoints), (QList<int>{1, 1, 2, 2, 3, 3}));
    QVERIFY(!playTimer(loaded.panel)->isActive());
}

void TestWdtControlPanel::draggingWhilePlaying_data()
{
    QTest::addColumn<bool>("bPlayLoop");
    QTest::addColumn<int>("nDraggedTo");
    QTest::addColumn<int>("nAfterTick");
    QTest::addColumn<bool>("bStillPlaying");
    // The range is 2..4, and one tick after the start shows 3. Dragged past end to 5, a single run
    // stops there while a loop returns to 2. Dragged before begin to 1, both kinds of run go on,
    // and the next tick shows 2.
    QTest::newRow("once, beyond the end") << false << 5 << 5 << false;
    QTest::newRow("loop, beyond the end") << true << 5 << 2 << true;
    QTest::newRow("once, before the begin") << false << 1 << 2 << true;
    QTest::newRow("loop, before the begin") << true << 1 << 2 << true;
}

void TestWdtControlPanel::draggingWhilePlaying()
{
    QFETCH(bool, bPlayLoop);
    QFETCH(int, nDraggedTo);
    QFETCH(int, nAfterTick);
    QFETCH(bool, bStillPlaying);
    LoadedPanel loaded;
    loaded.setPlayRange(2, 4);
    wdtControlPanel &panel = loaded.panel;
    QPushButton *pPlay = playButton(panel, bPlayLoop);
    pPlay->click();
    QVERIFY(tick(panel));
    // Setting the scroll bar's value moves the shown time point at once, as the next check shows.
    panel.horizontalScrollBar->setValue(nDraggedTo);
    QCOMPARE(loaded.shown(), nDraggedTo);
    QVERIFY(tick(panel));
    QCOMPARE(loaded.shown(), nAfterTick);
    QCOMPARE(pPlay->isChecked(), bStillPlaying);
    QCOMPARE(playTimer(panel)->isActive(), bStillPlaying);
}

void TestWdtControlPanel::beginNeverPassesEnd()
{
    LoadedPanel loaded;
    wdtControlPanel &panel = loaded.panel;
    // Each spin box bounds the other. End's value becomes begin's maximum and begin's value
    // becomes end's minimum, so 4 for begin is capped at 3 and 2 for end is raised to 3.
    panel.spinboxEnd->setValue(3);
    QCOMPARE(panel.spinboxBegin->maximum(), 3);
    panel.spinboxBegin->setValue(4);
    QCOMPARE(panel.spinboxBegin->value(), 3);
    QCOMPARE(panel.spinboxEnd->minimum(), 3);
    panel.spinboxEnd->setValue(2);
    QCOMPARE(panel.spinboxEnd->value(), 3);
    // Lowering begin first lets end go down to 2.
    panel.spinboxBegin->setValue(2);
    panel.spinboxEnd->setValue(2);
    QCOMPARE(panel.spinboxEnd->value(), 2);
    QCOMPARE(panel.spinboxBegin->maximum(), 2);
}

void TestWdtControlPanel::resetWhilePlaying_data()
{
    QTest::addColumn<bool>("bLoop");
    QTest::newRow("play once") << false;
    QTest::newRow("play in a loop") << true;
}

// Reset stops the playback and releases its button, telling the twin panel;
// the next data start with both play buttons up.
void TestWdtControlPanel::resetWhilePlaying()
{
    QFETCH(bool, bLoop);
    LoadedPanel loaded;
    wdtControlPanel &panel = loaded.panel;
    QPushButton *const pPlay = playButton(panel, bLoop);
    panel.setDatasetName("embryo");
    pPlay->click();
    QVERIFY(tick(panel));
    loaded.timePoints.clear();
    QSignalSpy loopToggles(&panel, &wdtControlPanel::pbtnPlayLoop_toggled);
    QSignalSpy onceToggles(&panel, &wdtControlPanel::pbtnPlayOnce_toggled);
    panel.reset();
    QVERIFY(!playTimer(panel)->isActive());
    // Reset emits 0 once, as the scroll bar moves from the played time point to 0.
    QCOMPARE(intArgs(loaded.timePoints), QList<int>{0});
    QCOMPARE(loaded.shown(), 0);
    QVERIFY(panel.lblDataset->text().isEmpty());
    QVERIFY(!panel.pbtnPlayOnce->isChecked() && !panel.pbtnPlayLoop->isChecked());
    // Only the pressed button reports its release, and it reports false.
    QCOMPARE((bLoop ? loopToggles : onceToggles).count(), 1);
    QCOMPARE((bLoop ? loopToggles : onceToggles).at(0).at(0).toBool(), false);
    QCOMPARE((bLoop ? onceToggles : loopToggles).count(), 0);
    for (QWidget *pControl : nineControls(panel))
        QVERIFY2(!pControl->isEnabled(), qPrintable(pControl->objectName()));

    // A new load enables both play buttons, and the same button starts a fresh run.
    load(panel, 5);
    QVERIFY(panel.pbtnPlayLoop->isEnabled() && panel.pbtnPlayOnce->isEnabled());
    pPlay->click();
    QVERIFY(pPlay->isChecked());
    QVERIFY(playTimer(panel)->isActive());
}

void TestWdtControlPanel::resetEmitsOnlyFromAMovedScrollBar()
{
    // A fresh panel already sits at 0, so reset moves nothing and emits nothing.
    wdtControlPanel panel;
    QSignalSpy timePoints(&panel, &wdtControlPanel::lcdTimePoint_changed);
    panel.reset();
    QVERIFY(timePoints.isEmpty());
}

void TestWdtControlPanel::enableControlsDuringPlayback_data()
{
    QTest::addColumn<bool>("bPlayLoop");
    QTest::newRow("playing once") << false;
    QTest::newRow("playing in a loop") << true;
}

// An open enables the controls while a playback runs: the pressed button
// still plays, the other stays disabled, and one click on each does what it
// shows.
void TestWdtControlPanel::enableControlsDuringPlayback()
{
    QFETCH(bool, bPlayLoop);
    LoadedPanel loaded;
    loaded.setPlayRange(2, 5);
    wdtControlPanel &panel = loaded.panel;
    QPushButton *const pPlaying = playButton(panel, bPlayLoop);
    QPushButton *const pOther = partnerButton(panel, bPlayLoop);
    // mouseClick goes through a real press and release on the button.
    QTest::mouseClick(pPlaying, Qt::LeftButton);
    QVERIFY(tick(panel));
    // The run starts at begin 2, and one tick gives 3.
    QCOMPARE(loaded.shown(), 3);
    // Disabling and then enabling again is what an open does while a run is playing.
    panel.disableControls();
    panel.enableControls();
    QVERIFY(pPlaying->isChecked() && pPlaying->isEnabled());
    QVERIFY(!pOther->isEnabled());
    QVERIFY(playTimer(panel)->isActive());

    QTest::mouseClick(pPlaying, Qt::LeftButton);
    QVERIFY(!pPlaying->isChecked());
    QVERIFY(!playTimer(panel)->isActive());
    QVERIFY(pOther->isEnabled());
    QTest::mouseClick(pOther, Qt::LeftButton);
    QVERIFY(pOther->isChecked());
    QVERIFY(!pPlaying->isEnabled());
    QVERIFY(playTimer(panel)->isActive());
    // The other button's run starts at begin, 2.
    QCOMPARE(loaded.shown(), 2);
}

void TestWdtControlPanel::disableControlsKeepsPlaying()
{
    LoadedPanel loaded;
    wdtControlPanel &panel = loaded.panel;
    panel.pbtnPlayLoop->click();
    panel.disableControls();
    QVERIFY(playTimer(panel)->isActive());
    QVERIFY(tick(panel));
    // The run started at 1, the start of the default range, and one tick reached 2 with the
    // controls disabled.
    QCOMPARE(loaded.shown(), 2);
    QVERIFY(panel.pbtnFloatControlPanel->isEnabled());
}

void TestWdtControlPanel::datasetLabelIsEightBitText_data()
{
    QTest::addColumn<QString>("strName");
    QTest::newRow("ascii") << QStringLiteral("embryo_01");
    QTest::newRow("latin-1") << QString::fromUtf8("caf\xc3\xa9");
    QTest::newRow("beyond latin-1") << QString::fromUtf8("\xe8\x83\x9a \xe2\x82\xac \xce\xb1");
    QTest::newRow("empty") << QString();
}

// The label arrives in the local 8-bit encoding, as file names do.
void TestWdtControlPanel::datasetLabelIsEightBitText()
{
    QFETCH(QString, strName);
    wdtControlPanel panel;
    // Setting "old" first makes the empty row a real change back to empty text.
    panel.setDatasetName("old");
    panel.setDatasetName(strName.toLocal8Bit().toStdString());
    QCOMPARE(panel.lblDataset->text(), strName);
}

void TestWdtControlPanel::datasetLabelShortenedInTheMiddle_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<bool>("bShortened");
    QTest::newRow("236 ASCII letters") << shortenedname::asciiName() << true;
    QTest::newRow("80 CJK letters") << shortenedname::cjkName() << true;
    QTest::newRow("long name that looks like markup") << shortenedname::markupName() << true;
    QTest::newRow("short name") << QStringLiteral("embryo") << false;
    QTest::newRow("name that looks like markup") << QStringLiteral("<b>em</b>bryo") << false;
    QTest::newRow("empty") << QString() << false;
}

// At the form's width: a name too wide for the label keeps its start and end
// around "…" and is whole in the tool tip; a name that fits shows unchanged.
void TestWdtControlPanel::datasetLabelShortenedInTheMiddle()
{
    QFETCH(QString, strName);
    QFETCH(bool, bShortened);
    // 471 is the form's width.
    PlacedPanel placed(471);
    QLabel &label = *placed.pPanel->lblDataset;
    placed.name(QStringLiteral("old"));
    placed.name(strName);
    if (bShortened) {
        shortenedname::checkShortened(label, strName);
        return;
    }
    QCOMPARE(label.text(), strName);
    QVERIFY(label.toolTip().isEmpty());
    // Drawn as the letters of the name, not as markup.
    QVERIFY(label.sizeHint().width() >= label.fontMetrics().horizontalAdvance(strName));
}

// The shortening follows the label's real width and font: wider, it shows
// more of the name, or all of it; a larger font in the same width, less.
void TestWdtControlPanel::datasetLabelFollowsItsWidthAndFont()
{
    const QString strName = shortenedname::asciiName();
    PlacedPanel placed(471);
    QLabel &label = *placed.pPanel->lblDataset;
    placed.name(strName);
    // The character count at the form's width, which the later widths are compared against.
    const int nFormLength = label.text().size();

    placed.place(900);
    shortenedname::checkShortened(label, strName);
    QVERIFY(label.text().size() > nFormLength);
    // The full text width plus 40 pixels of room is enough to hold the whole name.
    placed.place(label.fontMetrics().horizontalAdvance(strName) + 40);
    QCOMPARE(label.text(), strName);
    QVERIFY(label.toolTip().isEmpty());
    placed.place(471);
    shortenedname::checkShortened(label, strName);
    // Back at 471, the label holds exactly as many characters as at first, so the shortening
    // depends on the current width alone.
    QCOMPARE(label.text().size(), nFormLength);

    QFont font = label.font();
    // Doubling the point size in the same width fits fewer characters.
    font.setPointSize(2 * font.pointSize());
    label.setFont(font);
    shortenedname::checkShortened(label, strName);
    QVERIFY(label.text().size() < nFormLength);
}

void TestWdtControlPanel::cjkNameDrawnAsLetters()
{
    wdtControlPanel panel;
    shortenedname::checkCjkLetters(*panel.lblDataset);
}

void TestWdtControlPanel::neededSizeFollowsTheNamesLine_data()
{
    QTest::addColumn<QString>("strCjkFamily"); // tried after the label's own font; none: the machine's choice
    QTest::addColumn<int>("nScale");
    // Each scale gets one row with the label's own font and one row for each family from
    // cjkFamilies.
    for (const int nScale : {1, 2}) {
        QTest::addRow("form's font x%d", nScale) << QString() << nScale;
        for (const QString &strFamily : shortenedname::cjkFamilies())
            QTest::addRow("%s for CJK letters, x%d", qPrintable(strFamily), nScale) << strFamily << nScale;
    }
}

// The label is one line high, no more and no less, hidden or shown, from
// the empty label of the start on: a Latin name changes nothing of what the panel needs, so a
// window fitted to the panel keeps its size when a file is opened; a name
// whose letters come from a font with a taller line makes the label as high
// as that line, and the panel that much higher.
void TestWdtControlPanel::neededSizeFollowsTheNamesLine()
{
    QFETCH(QString, strCjkFamily);
    QFETCH(int, nScale);
    // hidden is never shown, while placed is shown at 471, so neededSize is checked both with and
    // without an on-screen layout.
    wdtControlPanel hidden;
    PlacedPanel placed(471);
    for (wdtControlPanel *pPanel : {&hidden, placed.pPanel}) {
        QLabel *pLabel = pPanel->lblDataset;
        QFont font = pLabel->font();
        font.setPointSize(nScale * font.pointSize());
        if (!strCjkFamily.isEmpty())
            font.setFamilies({QFontInfo(font).family(), strCjkFamily});
        pLabel->setFont(font);
        const QSize needed = pPanel->neededSize();
        // The line height of the empty label in this font. Each name's needed height differs from
        // the start by its own line minus this one.
        const int nOwnLine = shortenedname::drawnLineHeight(font, pLabel, QString());
        for (const QString &strName : {QStringLiteral("embryo"), shortenedname::asciiName(),
                                       shortenedname::markupName(), shortenedname::cjkName(), QString()}) {
            pPanel->setDatasetName(strName.toLocal8Bit().toStdString());
            const int nLine = shortenedname::drawnLineHeight(font, pLabel, pLabel->text());
            // For example, a name drawn 22 pixels high against an own line of 19 adds 3 to the
            // needed height and nothing to the width.
            QCOMPARE(pPanel->neededSize(), needed + QSize(0, nLine - nOwnLine));
            if (pPanel == &hidden)
                continue;
            // Placing the panel again lets the shown label take its new height before its contents
            // rectangle is measured.
            placed.place(471);
            QCOMPARE(pLabel->contentsRect().height(), nLine);
        }
    }
}

QTEST_MAIN(TestWdtControlPanel)
#include "test_wdtControlPanel.moc"
