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
        : FItems(std::move(items)), FLanguage(language) {}

    std::optional<std::string> ItemText(LocaleItem item) const override {
        const auto found = FItems.find(item);
        return found == FItems.end() ? std::nullopt : std::optional(found->second);
    }
    Language PrimaryLanguage() const override { return FLanguage; }

private:
    std::map<LocaleItem, std::string> FItems;
    Language FLanguage;
};

// A zone that gives a fixed answer and counts how often it is asked.
class TFakeTimeZone : public TimeZoneSource {
public:
    TFakeTimeZone(ZoneState result, TimeZoneInformation info = {}) : FResult(result), FInfo(info) {}

    ZoneState GetTimeZoneInformation(TimeZoneInformation& info) const override {
        ++Queries;
        info = FInfo;
        return FResult;
    }

    mutable int Queries = 0;

private:
    ZoneState FResult;
    TimeZoneInformation FInfo;
};

}  // namespace kestrova
