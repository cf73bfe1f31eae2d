// Whether the zone setting of the environment names a zone the C library can really resolve.
//
// The C library reads a TZ it cannot resolve as UTC, without a word. This tells such a setting
// apart from a real one:
//
//   ZoneSettingResolves("Europe/Berlin")                    // true: a zone file
//   ZoneSettingResolves(":/usr/share/zoneinfo/Asia/Tokyo")  // true
//   ZoneSettingResolves("<+0530>-5:30")                     // true: a POSIX zone rule
//   ZoneSettingResolves("")                                 // true: UTC
//   ZoneSettingResolves("Foo/Bar")                          // false
//   ZoneSettingResolves(":/nonexistent")                    // false
#pragma once

#include <optional>
#include <string_view>

namespace kestrova {

// The zone file the C library reads when TZ is unset, or names no file (":").
inline constexpr std::string_view DefaultZoneFile = "/etc/localtime";

// Returns whether the TZ value `setting` (nothing: TZ unset, which means the zone file
// `defaultZoneFile`) names a readable zone file or is a well-formed POSIX zone rule. Relative
// file names are looked up in $TZDIR, else /usr/share/zoneinfo. An empty value is UTC.
bool ZoneSettingResolves(std::optional<std::string_view> setting,
                         std::string_view defaultZoneFile = DefaultZoneFile);

// Returns whether `rule` is a POSIX zone rule ("EST5EDT,M3.2.0,M11.1.0"), the ranges of its
// fields checked.
bool IsPosixZoneRule(std::string_view rule);

}  // namespace kestrova
