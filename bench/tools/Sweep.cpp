// Reads every one of the 4,294,967,296 Unix stamps a signed 32-bit integer holds, as the
// decimal text a user would type, and compares the calendar fields of the serial with those
// std::chrono's civil calendar gives for the same second.
//
//   kestrova_sweep        // every stamp, on two threads
//   kestrova_sweep 16     // every 16th stamp
//
// Prints the stamps read, the disagreements (the first few in full) and the time taken; exits
// with 1 when any stamp disagrees.
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "DateSerial.h"
#include "StampReading.h"

namespace {

using namespace std::chrono;

// The fields of `stamp` seconds after 1970-01-01 00:00:00 UTC, by std::chrono.
kestrova::TDateTimeFields CivilFields(std::int64_t stamp) {
    const sys_seconds moment{seconds{stamp}};
    const sys_days day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss time{moment - day};
    kestrova::TDateTimeFields fields;
    fields.Year = static_cast<int>(date.year());
    fields.Month = static_cast<int>(static_cast<unsigned>(date.month()));
    fields.Day = static_cast<int>(static_cast<unsigned>(date.day()));
    fields.DayOfWeek = static_cast<int>(weekday{day}.c_encoding()) + 1;  // 1 = Sunday
    fields.Hour = static_cast<int>(time.hours().count());
    fields.Minute = static_cast<int>(time.minutes().count());
    fields.Second = static_cast<int>(time.seconds().count());
    return fields;
}

class TDisagreements {
public:
    void Report(std::int64_t stamp, const kestrova::TDateTimeFields& ours,
                const kestrova::TDateTimeFields& civil) {
        const std::uint64_t seen = FCount.fetch_add(1);
        if (seen >= 10) {
            return;
        }
        const std::lock_guard lock(FPrint);
        std::printf(
            "stamp %lld: ours %04d-%02d-%02d (%d) %02d:%02d:%02d.%03d, "
            "civil %04d-%02d-%02d (%d) %02d:%02d:%02d\n",
            static_cast<long long>(stamp), ours.Year, ours.Month, ours.Day, ours.DayOfWeek,
            ours.Hour, ours.Minute, ours.Second, ours.Millisecond, civil.Year, civil.Month,
            civil.Day, civil.DayOfWeek, civil.Hour, civil.Minute, civil.Second);
    }
    std::uint64_t Count() const { return FCount.load(); }

private:
    std::atomic<std::uint64_t> FCount{0};
    std::mutex FPrint;
};

// Reads the stamps first, first + stride, ... up to last, each through its decimal text.
std::uint64_t SweepRange(std::int64_t first, std::int64_t last, std::int64_t stride,
                         TDisagreements& disagreements) {
    std::uint64_t read = 0;
    char text[16];
    for (std::int64_t stamp = first; stamp <= last; stamp += stride) {
        const auto end = std::to_chars(text, text + sizeof text, stamp).ptr;
        const kestrova::TDateSerial serial = kestrova::UnixStampToSerial(
            std::string_view(text, static_cast<std::size_t>(end - text)));
        const kestrova::TDateTimeFields ours = kestrova::DecodeSerial(serial);
        const kestrova::TDateTimeFields civil = CivilFields(stamp);
        if (ours != civil) {
            disagreements.Report(stamp, ours, civil);
        }
        ++read;
    }
    return read;
}

}  // namespace

int main(int argc, char** argv) {
    const std::int64_t stride = argc > 1 ? std::atoll(argv[1]) : 1;
    if (stride < 1) {
        std::fprintf(stderr, "usage: %s [stride >= 1]\n", argv[0]);
        return 2;
    }
    constexpr std::int64_t First = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t Last = std::numeric_limits<std::int32_t>::max();
    // Two halves of equal length, the second starting on the stride's grid.
    const std::int64_t steps = (Last - First) / stride + 1;
    const std::int64_t secondFirst = First + (steps / 2) * stride;

    TDisagreements disagreements;
    std::uint64_t readFirstHalf = 0;
    std::uint64_t readSecondHalf = 0;
    const auto start = steady_clock::now();
    {
        std::jthread firstHalf(
            [&] { readFirstHalf = SweepRange(First, secondFirst - 1, stride, disagreements); });
        readSecondHalf = SweepRange(secondFirst, Last, stride, disagreements);
    }
    const duration<double> took = steady_clock::now() - start;

    std::printf("stamps read: %llu (every %lld), disagreements: %llu, time: %.1f s on 2 threads\n",
                static_cast<unsigned long long>(readFirstHalf + readSecondHalf),
                static_cast<long long>(stride),
                static_cast<unsigned long long>(disagreements.Count()), took.count());
    return disagreements.Count() == 0 ? 0 : 1;
}
