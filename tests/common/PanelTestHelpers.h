#pragma once

#include "wdtControlPanel.h"

#include <QSignalSpy>
#include <QTimer>

// The panel's playback timer, reached as its only direct QTimer child.
inline QTimer *playTimer(wdtControlPanel &panel)
{
    return panel.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
}

inline bool playing(wdtControlPanel &panel)
{
    return playTimer(panel)->isActive();
}

// The play button of one mode, and the other one, its partner.
inline QPushButton *playButton(wdtControlPanel &panel, bool bPlayLoop)
{
    return bPlayLoop ? panel.pbtnPlayLoop : panel.pbtnPlayOnce;
}

inline QPushButton *partnerButton(wdtControlPanel &panel, bool bPlayLoop)
{
    return playButton(panel, !bPlayLoop);
}

// One playback tick without waiting for the timer.
inline bool tick(wdtControlPanel &panel)
{
    return QMetaObject::invokeMethod(&panel, "slotSelfTimer_timeout");
}

// What the main window does after a successful open of nTimePoints.
inline void load(wdtControlPanel &panel, int nTimePoints)
{
    panel.setMinTimePoint(1);
    panel.setMaxTimePoint(nTimePoints);
    panel.enableControls();
}

// The first int argument of every recorded emission, in order.
inline QList<int> intArgs(const QSignalSpy &spy)
{
    QList<int> values;
    for (const QList<QVariant> &args : spy)
        values << args.at(0).toInt();
    return values;
}

inline QList<bool> boolArgs(const QSignalSpy &spy)
{
    QList<bool> values;
    for (const QList<QVariant> &args : spy)
        values << args.at(0).toBool();
    return values;
}
