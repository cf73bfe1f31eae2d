// When a service started by the session bus ends: after a time without a call, in two steps, so
// that no call is lost on the way out.
//
//   TIdleExit idle(std::chrono::seconds(60), std::chrono::seconds(2));
//   connect(&idle, &TIdleExit::Idle, ...);      // a minute without a call: give up the bus name
//   connect(&idle, &TIdleExit::Drained, ...);   // two seconds more without one: end
//   idle.Touch();                               // at every call
//
// Giving up the name first makes the bus start a new process for the next call sent to the name,
// rather than hand it to one about to end. Calls the bus routed here before that, and calls a
// client still sends to this process's own connection until it learns that the name has moved
// on, are still answered: the process ends only once none has come for the drain time.
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

namespace kestrova {

class TIdleExit : public QObject {
    Q_OBJECT

public:
    // Emits Idle() once `idleLimit` passes without a Touch() (counted from now), then Drained()
    // once `drainTime` passes without one after that.
    TIdleExit(std::chrono::milliseconds idleLimit, std::chrono::milliseconds drainTime,
              QObject* parent = nullptr);

    // A call has come: the idle time starts anew, or, once idle, the drain time does.
    void Touch();

signals:
    // No call has come for the idle limit: the service gives up its name on the bus now.
    void Idle();
    // No call has come for the drain time since then: the service ends now.
    void Drained();

private:
    void TimeUp();

    QTimer FTimer;
    std::chrono::milliseconds FDrainTime;
    bool FIdle = false;
};

// Returns the idle limit of the search service: KESTROVA_SEARCH_IDLE_SECONDS when it is a number
// of seconds above 0 and at most a day (fractions too: "0.2"), else 60 seconds.
std::chrono::milliseconds SearchIdleLimit();

// The drain time of the search service: long enough for every client to learn that its name
// has moved on, short enough not to keep an idle process about.
inline constexpr std::chrono::milliseconds SearchDrainTime = std::chrono::seconds(2);

}  // namespace kestrova
