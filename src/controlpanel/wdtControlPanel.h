#pragma once

#include "ui_ControlPanel.h"

#include <QWidget>

#include <string>

class QTimer;

namespace vlm {
class CQLabelElider;
}

// Milliseconds between two time points of a playback; read at every start.
constexpr int nPlayInterval = 300;

// The playback control panel: shows the current time point (LCD and scroll
// bar), steps, jumps, and plays the time points between the begin and end
// spin boxes once or in a loop. It knows nothing of the dataset: it is given
// the range, the label and every new time point, and asks for the time point
// it wants shown through lcdTimePoint_changed. Two panels mirror each other
// through the public mirror slots; every connection must stay direct, since
// the mirror guards rely on synchronous delivery.
class wdtControlPanel : public QWidget, public Ui::ControlPanel
{
    Q_OBJECT

public:
    // Builds the form on the panel and leaves it reset (range 0..0, controls
    // disabled). The panel belongs to pParent (Qt parent-child ownership).
    explicit wdtControlPanel(QWidget *pParent = nullptr);
    ~wdtControlPanel() override;

    // Disables the scroll bar, step, jump and play buttons and spin boxes;
    // a running playback goes on. Cannot fail.
    void disableControls();
    // Enables the same nine controls, but not the partner of a pressed play
    // button. Cannot fail.
    void enableControls();
    // Sets the first time point of the range on the scroll bar and both spin
    // boxes, and the begin value to it. Cannot fail; clamped values notify.
    void setMinTimePoint(int nTimePoint);
    // Sets the last time point of the range on the scroll bar and both spin
    // boxes, and the end value to it. Cannot fail; clamped values notify.
    void setMaxTimePoint(int nTimePoint);
    // Shows strName (local 8-bit text) as the dataset's label, shortened in
    // its middle while wider than the label, with the whole name as the
    // label's tool tip; the panel keeps a copy. Cannot fail.
    void setDatasetName(const std::string &strName);
    // Stops playback and releases a pressed play button (the twin follows),
    // narrows everything to 0..0, shows 0, empties the label and disables
    // the controls.
    void reset();
    // The size the panel needs: the form's least size, grown to what its own
    // layout needs at the current fonts and contents; the dataset's label
    // adds its height, never a width of its own. Cannot fail.
    QSize neededSize() const;

protected:
    // Starts playback at the begin value (shown at once), one step per
    // nPlayInterval; bPlayLoop chooses a loop over a single run.
    void startPlay(bool bPlayLoop);
    // Stops the playback timer; nothing else changes.
    void stopPlay();

    QTimer *pTimer;       // owned (also a Qt child of the panel)
    int nMinTimePoint;    // 1 with data, 0 without
    int nMaxTimePoint;    // number of time points with data, 0 without
    bool bLoop;           // the running playback restarts after the end value
    bool bSyncPlayLoop;   // pbtnPlayLoop is being set from the other panel
    bool bSyncPlayOnce;   // pbtnPlayOnce is being set from the other panel

signals:
    // A step or jump button was clicked and acted on, whether or not the
    // time point moved.
    void pbtnForward_clicked();
    void pbtnForwardEnd_clicked();
    void pbtnBackward_clicked();
    void pbtnBackwardEnd_clicked();
    // The user's switching of a play button has been acted on (never sent for
    // a state copied from the other panel).
    void pbtnPlayLoop_toggled(bool bOnOff);
    void pbtnPlayOnce_toggled(bool bOnOff);
    // The panel asks for nTimePoint to be shown.
    void lcdTimePoint_changed(int nTimePoint);
    // The begin or end value changed (by the user, a range setter or a mirror).
    void spinboxBegin_valueChanged(int nBeginTimePoint);
    void spinboxEnd_valueChanged(int nEndTimePoint);

public slots:
    // Shows nTimePoint on the LCD and the scroll bar if it lies in the range;
    // ignores it silently otherwise.
    void slotTimePointChanged(int nTimePoint);
    // Mirror slots: copy the other panel's play button or spin box state.
    // They emit nothing of their own and never start a timer.
    void slotPbtnPlayLoop_toggled(bool bOnOff);
    void slotPbtnPlayOnce_toggled(bool bOnOff);
    void slotSpinboxBegin_valueChanged(int nBeginTimePoint);
    void slotSpinboxEnd_valueChanged(int nEndTimePoint);

protected slots:
    void slotSelfScrollBar_valueChanged(int nValue);
    void slotSelfPbtnForward_clicked();
    void slotSelfPbtnForwardEnd_clicked();
    void slotSelfPbtnBackward_clicked();
    void slotSelfPbtnBackwardEnd_clicked();
    void slotSelfPbtnPlayLoop_toggled(bool bOnOff);
    void slotSelfPbtnPlayOnce_toggled(bool bOnOff);
    void slotSelfTimer_timeout();
    void slotSelfSpinboxBegin_valueChanged(int nBeginTimePoint);
    void slotSelfSpinboxEnd_valueChanged(int nEndTimePoint);

private:
    vlm::CQLabelElider *pDatasetName;  // fits the name to lblDataset, which owns it

    // Shows nTimePoint and asks for it to be shown everywhere.
    void requestTimePoint(int nTimePoint);
    // setEnabled(bEnabled) on the nine playback controls, in a fixed order.
    void setControlsEnabled(bool bEnabled);
    // The user switched a play button: the partner button is usable only
    // while this one is off; playback starts or stops.
    void actOnPlayButton(bool bOnOff, bool bPlayLoop, QPushButton *pPartner);
    // Copies the other panel's state into pButton with its guard bSync set.
    void mirrorPlayButton(bool bOnOff, QPushButton *pButton, bool &bSync, QPushButton *pPartner);
};
