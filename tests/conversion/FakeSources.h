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
    TFakeLocaleInfo(std::map<LocaleItem, std::string> items = {},
                    Language language = Language::Other)
        : items_(std::move(items)), language_(language) {}

    std::optional<std::string> ItemText(LocaleItem item) const override {
        const auto found = items_.find(item);
        return found == items_.end() ? std::nullopt : std::optional(found->second);
    }
    Language PrimaryLanguage() const override { return language_; }

private:
    std::map<LocaleItem, std::string> items_;
    Language language_;
};

// A zone that gives a fixed answer and counts how often it is asked.
class TFakeTimeZone : public TimeZoneSource {
public:
    TFakeTimeZone(ZoneState result, TimeZoneInformation info = {}) : result_(result), info_(info) {}

    ZoneState GetTimeZoneInformation(TimeZoneInformation& info) const override {
        ++queries;
        info = info_;
        return result_;
    }

    mutable int queries = 0;

private:
    ZoneState result_;
    TimeZoneInformation info_;
};

}  // namespace kestrova
