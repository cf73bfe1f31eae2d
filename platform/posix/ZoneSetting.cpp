#include "ZoneSetting.h"

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

namespace kestrova {
namespace {

constexpr std::string_view DefaultZoneDirectory = "/usr/share/zoneinfo";

// Returns whether the file at `path` starts as a compiled zone file (RFC 8536) does.
bool IsZoneFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    char magic[4] = {};
    file.read(magic, sizeof magic);
    return file.gcount() == sizeof magic && std::string_view(magic, sizeof magic) == "TZif";
}

std::string ZoneDirectory() {
    const char* directory = std::getenv("TZDIR");
    return directory != nullptr && *directory != '\0' ? directory
                                                      : std::string(DefaultZoneDirectory);
}

std::string ZoneFilePath(std::string_view name) {
    if (name.starts_with('/')) {
        return std::string(name);
    }
    return ZoneDirectory() + '/' + std::string(name);
}

std::regex MakePosixZoneRule() {
    // name: three letters or more, or <...> around three letters, digits or signs or more
    const std::string name = "(?:[A-Za-z]{3,}|<[A-Za-z0-9+-]{3,}>)";
    // offset: [+-]hh[:mm[:ss]], hh in [0, 24]
    const std::string minutes = "(?::[0-5]?[0-9](?::[0-5]?[0-9])?)?";
    const std::string offset = "[+-]?(?:[01]?[0-9]|2[0-4])" + minutes;
    // change: Jn, n in [1, 365]; n in [0, 365]; or Mm.w.d; then /[+-]hhh[:mm[:ss]], hhh in [0, 167]
    const std::string day = "(?:36[0-5]|3[0-5][0-9]|[12][0-9][0-9]|[1-9][0-9]?)";
    const std::string date = "(?:J" + day + "|" + day + "|0|M(?:1[0-2]|[1-9])\\.[1-5]\\.[0-6])";
    const std::string time = "(?:/[+-]?(?:16[0-7]|1[0-5][0-9]|[0-9]?[0-9])" + minutes + ")?";
    const std::string change = "," + date + time;
    return std::regex(name + offset + "(?:" + name + "(?:" + offset + ")?(?:" + change + change +
                      ")?)?");
}

const std::regex& PosixZoneRule() {
    static const std::regex Rule = MakePosixZoneRule();
    return Rule;
}

}  // namespace

bool IsPosixZoneRule(std::string_view rule) {
    return std::regex_match(rule.begin(), rule.end(), PosixZoneRule());
}

bool ZoneSettingResolves(std::optional<std::string_view> setting,
                         std::string_view defaultZoneFile) {
    if (setting && setting->empty()) {
        return true;  // UTC
    }
    std::string_view name = setting.value_or(":");
    if (name.starts_with(':')) {
        name.remove_prefix(1);
    }
    if (name.empty()) {
        name = defaultZoneFile;
    }
    return IsZoneFile(ZoneFilePath(name)) || IsPosixZoneRule(name);
}

}  // namespace kestrova
