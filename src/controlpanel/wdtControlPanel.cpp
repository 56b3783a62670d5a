/*
 * Drives the panel's form: the slotSelf handlers turn the user's clicks, drags and timer ticks
 * into a new shown time point inside nMinTimePoint..nMaxTimePoint and pass each on as a signal,
 * while the public slots copy the twin panel's state in. Playback is a QTimer that steps the LCD
 * value from the begin to the end spin box value. The two bSync flags, raised around a mirrored
 * setChecked, stop that button's own toggled handler from starting the timer or sending the state
 * back. Each spin box caps the other's range, so begin never passes end.
 */
#include "wdtControlPanel.h"

#include "CQLabelElider.h"

#include <QTimer>

// The icons live in a static library; referencing the resource's init
// function keeps the linker from dropping it. Registering twice is harmless.
static void initControlPanelResources()
{
    Q_INIT_RESOURCE(controlpanel);
}

wdtControlPanel::wdtControlPanel(QWidget *pParent)
    : QWidget(pParent),
      pTimer(nullptr),
      nMinTimePoint(0),
      nMaxTimePoint(0),
      bLoop(false),
      bSyncPlayLoop(false),
      bSyncPlayOnce(false),
      pDatasetName(nullptr)
{
    // Called before setupUi, so the form's icons can be found in the resources when it loads them.
    initControlPanelResources();
    setupUi(this);
    // lblDataset exists only once setupUi has built the form.
    pDatasetName = new vlm::CQLabelElider(lblDataset);

    connect(horizontalScrollBar, &QScrollBar::valueChanged,
            this, &wdtControlPanel::slotSelfScrollBar_valueChanged);
    connect(pbtnForward, &QPushButton::clicked, this, &wdtControlPanel::slotSelfPbtnForward_clicked);
    connect(pbtnForwardEnd, &QPushButton::clicked, this, &wdtControlPanel::slotSelfPbtnForwardEnd_clicked);
    connect(pbtnBackward, &QPushButton::clicked, this, &wdtControlPanel::slotSelfPbtnBackward_clicked);
    connect(pbtnBackwardEnd, &QPushButton::clicked, this, &wdtControlPanel::slotSelfPbtnBackwardEnd_clicked);
    connect(pbtnPlayLoop, &QPushButton::toggled, this, &wdtControlPanel::slotSelfPbtnPlayLoop_toggled);
    connect(pbtnPlayOnce, &QPushButton::toggled, this, &wdtControlPanel::slotSelfPbtnPlayOnce_toggled);
    // QOverload selects the valueChanged(int) signal.
    connect(spinboxBegin, QOverload<int>::of(&QSpinBox::valueChanged),
            this, &wdtControlPanel::slotSelfSpinboxBegin_valueChanged);
    connect(spinboxEnd, QOverload<int>::of(&QSpinBox::valueChanged),
            this, &wdtControlPanel::slotSelfSpinboxEnd_valueChanged);

    // Created before reset(), whose stopPlay calls pTimer->stop().
    pTimer = new QTimer(this);
    connect(pTimer, &QTimer::timeout, this, &wdtControlPanel::slotSelfTimer_timeout);

    reset();
}

wdtControlPanel::~wdtControlPanel()
{
    if (pTimer) {
        // Deleting a child removes it from the panel's children, so Qt does not delete it a second
        // time.
        delete pTimer;
        pTimer = nullptr;
    }
}

// The form fixes a least size for one font; its own minimum wins over the
// layout's, so at larger fonts the rows would be squeezed below their needs.
QSize wdtControlPanel::neededSize() const
{
    return minimumSize().expandedTo(layout()->minimumSize());
}

void wdtControlPanel::setControlsEnabled(bool bEnabled)
{
    QWidget *const controls[] = {horizontalScrollBar, pbtnForward, pbtnForwardEnd,
                                 pbtnBackward, pbtnBackwardEnd, pbtnPlayLoop,
                                 pbtnPlayOnce, spinboxBegin, spinboxEnd};
    for (QWidget *pControl : controls)
        pControl->setEnabled(bEnabled);
}

void wdtControlPanel::disableControls()
{
    setControlsEnabled(false);
}

void wdtControlPanel::enableControls()
{
    setControlsEnabled(true);
    // An open does not stop a running playback: the other play button stays
    // unusable while one is pressed, as the user's own click left it.
    pbtnPlayOnce->setEnabled(!pbtnPlayLoop->isChecked());
    pbtnPlayLoop->setEnabled(!pbtnPlayOnce->isChecked());
}

void wdtControlPanel::setMinTimePoint(int nTimePoint)
{
    nMinTimePoint = nTimePoint;
    horizontalScrollBar->setMinimum(nTimePoint);
    spinboxBegin->setMinimum(nTimePoint);
    spinboxEnd->setMinimum(nTimePoint);
    spinboxBegin->setValue(nTimePoint);
}

void wdtControlPanel::setMaxTimePoint(int nTimePoint)
{
    nMaxTimePoint = nTimePoint;
    horizontalScrollBar->setMaximum(nTimePoint);
    spinboxBegin->setMaximum(nTimePoint);
    spinboxEnd->setMaximum(nTimePoint);
    spinboxEnd->setValue(nTimePoint);
}

void wdtControlPanel::setDatasetName(const std::string &strName)
{
    // Local 8-bit, the encoding in which file names reach the panel.
    pDatasetName->setText(QString::fromLocal8Bit(strName.c_str()));
}

void wdtControlPanel::reset()
{
    // A pressed play button is released, not left on with nothing playing:
    // its own slot stops the timer and tells the twin panel.
    pbtnPlayLoop->setChecked(false);
    pbtnPlayOnce->setChecked(false);
    stopPlay();
    horizontalScrollBar->setMinimum(0);
    horizontalScrollBar->setValue(0);
    horizontalScrollBar->setMaximum(0);
    setDatasetName(std::string());
    // nMinTimePoint and nMaxTimePoint must be 0 before slotTimePointChanged(0) below, which would
    // otherwise ignore 0 as outside a range such as 1..10.
    setMinTimePoint(0);
    setMaxTimePoint(0);
    spinboxBegin->setValue(0);
    spinboxBegin->setRange(0, 0);
    spinboxEnd->setValue(0);
    spinboxEnd->setRange(0, 0);
    slotTimePointChanged(0);
    disableControls();
}

void wdtControlPanel::startPlay(bool bPlayLoop)
{
    bLoop = bPlayLoop;
    // The begin value is shown at once; the first tick comes one nPlayInterval later and shows
    // begin + 1.
    requestTimePoint(spinboxBegin->value());
    pTimer->start(nPlayInterval);
}

void wdtControlPanel::stopPlay()
{
    pTimer->stop();
}

void wdtControlPanel::requestTimePoint(int nTimePoint)
{
    slotTimePointChanged(nTimePoint);
    emit lcdTimePoint_changed(nTimePoint);
}

void wdtControlPanel::slotTimePointChanged(int nTimePoint)
{
    // Example: with range 1..10, both 0 and 11 leave the LCD and the scroll bar as they were.
    if (nTimePoint < nMinTimePoint || nTimePoint > nMaxTimePoint)
        return;
    lcdTimePoint->display(nTimePoint);
    horizontalScrollBar->setValue(nTimePoint);
}

void wdtControlPanel::mirrorPlayButton(bool bOnOff, QPushButton *pButton, bool &bSync,
                                       QPushButton *pPartner)
{
    // With bSync raised, the toggled signal that setChecked sends reaches slotSelf..._toggled at
    // once (a direct connection) and returns there, so the copy neither starts the timer nor is
    // sent back to the twin.
    bSync = true;
    pButton->setChecked(bOnOff);
    bSync = false;
    pPartner->setEnabled(!bOnOff);
    // Turning on starts nothing here; only turning off stops this panel's timer.
    if (!bOnOff)
        stopPlay();
}

void wdtControlPanel::slotPbtnPlayLoop_toggled(bool bOnOff)
{
    mirrorPlayButton(bOnOff, pbtnPlayLoop, bSyncPlayLoop, pbtnPlayOnce);
}

void wdtControlPanel::slotPbtnPlayOnce_toggled(bool bOnOff)
{
    mirrorPlayButton(bOnOff, pbtnPlayOnce, bSyncPlayOnce, pbtnPlayLoop);
}

void wdtControlPanel::slotSpinboxBegin_valueChanged(int nBeginTimePoint)
{
    // An equal value makes QSpinBox emit nothing, which ends the exchange between the two panels
    // after one round.
    spinboxBegin->setValue(nBeginTimePoint);
    spinboxEnd->setMinimum(nBeginTimePoint);
}

void wdtControlPanel::slotSpinboxEnd_valueChanged(int nEndTimePoint)
{
    spinboxEnd->setValue(nEndTimePoint);
    spinboxBegin->setMaximum(nEndTimePoint);
}

void wdtControlPanel::slotSelfScrollBar_valueChanged(int nValue)
{
    // Reached by the user's drag and also by every setValue that changes the scroll bar's value.
    lcdTimePoint->display(nValue);
    emit lcdTimePoint_changed(nValue);
}

void wdtControlPanel::slotSelfPbtnForward_clicked()
{
    const int nTimePoint = lcdTimePoint->intValue();
    // At nMaxTimePoint nothing moves, yet the click is still signalled; with range 1..5, a click
    // at 5 stays at 5.
    if (nTimePoint < nMaxTimePoint)
        requestTimePoint(nTimePoint + 1);
    emit pbtnForward_clicked();
}

void wdtControlPanel::slotSelfPbtnForwardEnd_clicked()
{
    if (lcdTimePoint->intValue() != nMaxTimePoint)
        requestTimePoint(nMaxTimePoint);
    emit pbtnForwardEnd_clicked();
}

void wdtControlPanel::slotSelfPbtnBackward_clicked()
{
    const int nTimePoint = lcdTimePoint->intValue();
    // The same rule holds at the lower end: at nMinTimePoint the LCD stays and only the click is
    // signalled.
    if (nTimePoint > nMinTimePoint)
        requestTimePoint(nTimePoint - 1);
    emit pbtnBackward_clicked();
}

void wdtControlPanel::slotSelfPbtnBackwardEnd_clicked()
{
    if (lcdTimePoint->intValue() != nMinTimePoint)
        requestTimePoint(nMinTimePoint);
    emit pbtnBackwardEnd_clicked();
}

void wdtControlPanel::actOnPlayButton(bool bOnOff, bool bPlayLoop, QPushButton *pPartner)
{
    // The partner is usable only while this button is off, so only one kind of playback runs at a
    // time.
    pPartner->setEnabled(!bOnOff);
    if (bOnOff)
        startPlay(bPlayLoop);
    else
        stopPlay();
}

void wdtControlPanel::slotSelfPbtnPlayLoop_toggled(bool bOnOff)
{
    // Set only while mirrorPlayButton copies the twin's state.
    if (bSyncPlayLoop)
        return;
    actOnPlayButton(bOnOff, true, pbtnPlayOnce);
    emit pbtnPlayLoop_toggled(bOnOff);
}

void wdtControlPanel::slotSelfPbtnPlayOnce_toggled(bool bOnOff)
{
    if (bSyncPlayOnce)
        return;
    actOnPlayButton(bOnOff, false, pbtnPlayLoop);
    emit pbtnPlayOnce_toggled(bOnOff);
}

void wdtControlPanel::slotSelfTimer_timeout()
{
    // Example: with begin 3 and end 5, startPlay shows 3 and the ticks show 4 and 5; the next tick
    // finds 6 > 5.
    const int nNext = lcdTimePoint->intValue() + 1;
    if (nNext <= spinboxEnd->value()) {
        requestTimePoint(nNext);
        return;
    }
    stopPlay();
    // A loop starts over at the begin value; a single run releases its button, whose toggled
    // handler re-enables pbtnPlayLoop and emits pbtnPlayOnce_toggled(false).
    if (bLoop)
        startPlay(true);
    else
        pbtnPlayOnce->setChecked(false);
}

void wdtControlPanel::slotSelfSpinboxBegin_valueChanged(int nBeginTimePoint)
{
    // The end's minimum follows begin: begin 4 makes 3 unreachable for end, so begin <= end holds.
    spinboxEnd->setMinimum(nBeginTimePoint);
    emit spinboxBegin_valueChanged(nBeginTimePoint);
}

void wdtControlPanel::slotSelfSpinboxEnd_valueChanged(int nEndTimePoint)
{
    spinboxBegin->setMaximum(nEndTimePoint);
    emit spinboxEnd_valueChanged(nEndTimePoint);
}
