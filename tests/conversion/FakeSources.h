// Stand-ins for the system services, answering what a test tells them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "LocaleInfoSource.h"
#include "ZoneShift.h"

namespace kestrova {

// A locale that knows only the items it is given.
class TFakeLocaleInfo : public LocaleInfoSource {
public:
    TFakeLocaleInfo(std::map<std::uint32_t, std::string> items = {}, std::uint16_t language = 0x09)
        : items_(std::move(items)), language_(language) {}

    std::optional<std::string> GetLocaleInfo(std::uint32_t item) const override {
        const auto found = items_.find(item);
        return found == items_.end() ? std::nullopt : std::optional(found->second);
    }
    std::uint16_t PrimaryLanguage() const override { return language_; }

private:
    std::map<std::uint32_t, std::string> items_;
    std::uint16_t language_;
};

// A zone that gives a fixed answer and counts how often it is asked.
class TFakeTimeZone : public TimeZoneSource {
public:
    TFakeTimeZone(std::uint32_t result, TimeZoneInformation info = {})
        : result_(result), info_(info) {}

    std::uint32_t GetTimeZoneInformation(TimeZoneInformation& info) const override {
        ++queries;
        info = info_;
        return result_;
    }

    mutable int queries = 0;

private:
    std::uint32_t result_;
    TimeZoneInformation info_;
};

}  // namespace kestrova
