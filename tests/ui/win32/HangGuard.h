// How long a test of the window waits for what another process or thread is to do (a window to
// show, a box to come, a program to end) before it takes it for a hang. Every wait ends as soon
// as what it waits for has happened; the limit only ends a wait that would never end, so it is
// generous, and as many times longer as the run's programs are slower than natively: the
// environment's KESTROVA_SLOWDOWN says how many (scripts/test-windows.sh gives 10 for Wine's
// emulated 32-bit side, where each Wine process runs many times slower).
//
//   HangGuard(60'000)   // 60,000 ms; 600,000 ms with KESTROVA_SLOWDOWN=10
#pragma once

#include <windows.h>

#include <cstdlib>

namespace kestrova {

// Returns `milliseconds` times KESTROVA_SLOWDOWN (a whole number from 1 to 100; 1 when it is
// not set or not such a number).
inline DWORD HangGuard(DWORD milliseconds) {
    const char* slowdown = std::getenv("KESTROVA_SLOWDOWN");
    const long factor = slowdown ? std::strtol(slowdown, nullptr, 10) : 1;
    return milliseconds * static_cast<DWORD>(factor >= 1 && factor <= 100 ? factor : 1);
}

}  // namespace kestrova
