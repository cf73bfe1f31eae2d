#include "PosixTimeZone.h"

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

namespace kestrova {
namespace {

constexpr std::time_t SecondsPerDay = 86'400;
constexpr int DaysAround = 183;  // half a year either side of now

// The local time's offset at one moment.
struct TLocalOffset {
    long Seconds;  // east of UTC
    bool Daylight;
};

std::optional<TLocalOffset> LocalOffsetAt(std::time_t moment) {
    std::tm fields{};
    if (localtime_r(&moment, &fields) == nullptr) {
        return std::nullopt;
    }
    return TLocalOffset{fields.tm_gmtoff, fields.tm_isdst > 0};
}

// Returns the offset, in daylight time when `daylight` is set and in standard time otherwise,
// of the day nearest to `moment` within half a year either side that has one.
std::optional<long> NearestOffset(std::time_t moment, bool daylight) {
    for (int day = 1; day <= DaysAround; ++day) {
        for (const std::time_t step : {SecondsPerDay, -SecondsPerDay}) {
            const auto offset = LocalOffsetAt(moment + day * step);
            if (offset && offset->Daylight == daylight) {
                return offset->Seconds;
            }
        }
    }
    return std::nullopt;
}

// An environment variable's value, or nothing when it is unset.
std::optional<std::string> Copy(const char* value) {
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

bool Equal(const std::optional<std::string>& kept, const char* value) {
    return kept ? value != nullptr && *kept == value : value == nullptr;
}

std::int64_t Nanoseconds(const timespec& time) {
    return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

// The whole minutes since 1970 at `moment`, rounded down.
std::time_t MinuteOf(std::time_t moment) {
    return moment / 60 - (moment % 60 < 0 ? 1 : 0);
}

std::int32_t MinutesWest(long secondsEast) {
    return static_cast<std::int32_t>(-secondsEast / 60);
}

}  // namespace

TPosixTimeZone::TPosixTimeZone(TClock clock, std::string defaultZoneFile)
    : FClock(std::move(clock)), FDefaultFile(std::move(defaultZoneFile)) {}

ZoneState TPosixTimeZone::GetTimeZoneInformation(TimeZoneInformation& info) const {
    const char* setting = std::getenv("TZ");
    // The C library reads the zone file again only while TZ is unset, and then only when its
    // status has changed; a TZ it has read once it keeps to until TZ changes.
    const TFileStatus file = setting == nullptr ? DefaultFileStatus() : TFileStatus{};
    const std::time_t now = FClock();
    if (!IsKeptFor(setting, file, MinuteOf(now))) {
        FKept = TKeptAnswer{Copy(setting), file, MinuteOf(now), AnswerAt(now)};
    }
    if (FKept->Answer.Result != ZoneState::CannotTell) {
        info = FKept->Answer.Info;
    }
    return FKept->Answer.Result;
}

TPosixTimeZone::TFileStatus TPosixTimeZone::DefaultFileStatus() const {
    struct stat status {};
    if (stat(FDefaultFile.c_str(), &status) != 0) {
        return {};
    }
    return {status.st_dev, status.st_ino, status.st_size, Nanoseconds(status.st_mtim),
            Nanoseconds(status.st_ctim)};
}

bool TPosixTimeZone::IsKeptFor(const char* setting, const TFileStatus& file,
                               std::time_t minute) const {
    return FKept && Equal(FKept->Setting, setting) && FKept->File == file &&
           FKept->Minute == minute;
}

TPosixTimeZone::TAnswer TPosixTimeZone::AnswerAt(std::time_t now) const {
    tzset();
    if (!ZoneSettingResolves(Copy(std::getenv("TZ")), FDefaultFile)) {
        return {};
    }
    const auto current = LocalOffsetAt(now);
    if (!current) {
        return {};
    }
    if (current->Daylight) {
        // Where daylight time lasts all year, the standard offset is the C library's own.
        const long standard = NearestOffset(now, false).value_or(-timezone);
        return {ZoneState::DaylightTime,
                {MinutesWest(standard), 0, MinutesWest(current->Seconds - standard)}};
    }
    const auto daylight = NearestOffset(now, true);
    return {daylight ? ZoneState::StandardTime : ZoneState::NoDaylightTime,
            {MinutesWest(current->Seconds), 0,
             daylight ? MinutesWest(*daylight - current->Seconds) : 0}};
}

}  // namespace kestrova
