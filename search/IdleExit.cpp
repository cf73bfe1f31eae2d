#include "IdleExit.h"

#include <QtGlobal>

namespace kestrova {

TIdleExit::TIdleExit(std::chrono::milliseconds idleLimit, std::chrono::milliseconds drainTime,
                     QObject* parent)
    : QObject(parent), FDrainTime(drainTime) {
    // Never early: a coarse timer may fire up to 5 % before its time.
    FTimer.setTimerType(Qt::PreciseTimer);
    FTimer.setSingleShot(true);
    FTimer.setInterval(idleLimit);
    connect(&FTimer, &QTimer::timeout, this, &TIdleExit::TimeUp);
    FTimer.start();
}

void TIdleExit::Touch() {
    FTimer.start();
}

void TIdleExit::TimeUp() {
    if (FIdle) {
        emit Drained();
        return;
    }
    FIdle = true;
    FTimer.setInterval(FDrainTime);
    emit Idle();
    // Started after Idle()'s handlers return: giving up the name waits for the bus's answer.
    FTimer.start();
}

std::chrono::milliseconds SearchIdleLimit() {
    bool isNumber = false;
    const double seconds = qEnvironmentVariable("KESTROVA_SEARCH_IDLE_SECONDS").toDouble(&isNumber);
    if (!isNumber || !(seconds > 0) || seconds > 86400) {
        return std::chrono::seconds(60);
    }
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

}  // namespace kestrova
