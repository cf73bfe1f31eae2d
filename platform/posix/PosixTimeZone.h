// The time zone of a POSIX system, as the C library resolves it (TZ, else /etc/localtime), told
// in the terms of TimeZoneInformation.
//
//   // TZ=America/New_York, in July:
//   TPosixTimeZone().GetTimeZoneInformation(info)  // ZoneState::DaylightTime; Bias 300,
//                                                   // StandardBias 0, DaylightBias -60
//   // TZ=Asia/Kolkata:                             // ZoneState::NoDaylightTime; Bias -330
//   // TZ=Foo/Bar:                                  // ZoneState::CannotTell
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "ZoneSetting.h"
#include "ZoneShift.h"

namespace kestrova {

// Returns the moment it is now.
using TClock = std::function<std::time_t()>;

// backed by tzset(3) and localtime_r(3)
class TPosixTimeZone : public TimeZoneSource {
public:
    // `clock` tells the moment whose zone rules are asked for; the system clock by default.
    // `defaultZoneFile` is the file the C library reads while TZ is unset, always
    // /etc/localtime but in tests of the setting's check.
    explicit TPosixTimeZone(
        TClock clock = [] { return std::time(nullptr); },
        std::string defaultZoneFile = std::string(DefaultZoneFile));

    // Fills `info` for the moment it is now: Bias, minutes west of UTC in standard time;
    // StandardBias 0; DaylightBias, minus the daylight saving amount. Returns
    // ZoneState::DaylightTime while daylight time is in force, ZoneState::StandardTime when it is
    // not but is within half a year either side, ZoneState::NoDaylightTime when it is not in that
    // year at all. Returns ZoneState::CannotTell, `info` untouched, when the setting names no zone
    // the C library can resolve.
    //
    // Reads TZ at every call and, while TZ is unset, the status of the default zone file (its
    // device, inode, size and times), as the C library does to see the file replaced. The
    // answer, which takes up to 366 questions to the C library, is worked out anew when one of
    // them has changed since the last call or the minute has turned, and is kept otherwise:
    // zones change their offsets on whole minutes.
    ZoneState GetTimeZoneInformation(TimeZoneInformation& info) const override;

private:
    // The default zone file's status, as stat(2) tells it; all zero when there is no such file.
    struct TFileStatus {
        std::uint64_t Device = 0;
        std::uint64_t Inode = 0;
        std::int64_t Size = 0;
        std::int64_t ModifiedNanoseconds = 0;
        std::int64_t ChangedNanoseconds = 0;

        friend bool operator==(const TFileStatus&, const TFileStatus&) = default;
    };

    struct TAnswer {
        ZoneState Result = ZoneState::CannotTell;
        TimeZoneInformation Info;
    };

    // The last answer and what it depends on beside the moment.
    struct TKeptAnswer {
        std::optional<std::string> Setting;  // TZ, nothing when unset
        TFileStatus File;                    // while TZ is unset; all zero otherwise
        std::time_t Minute;                  // since 1970
        TAnswer Answer;
    };

    TFileStatus DefaultFileStatus() const;
    bool IsKeptFor(const char* setting, const TFileStatus& file, std::time_t minute) const;
    TAnswer AnswerAt(std::time_t now) const;

    TClock FClock;
    std::string FDefaultFile;
    mutable std::optional<TKeptAnswer> FKept;
};

}  // namespace kestrova
