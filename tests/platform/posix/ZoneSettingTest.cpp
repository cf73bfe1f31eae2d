#include "ZoneSetting.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "RowName.h"
#include "ZoneEnvironment.h"

namespace kestrova {
namespace {

struct TSettingRow {
    const char* Name;
    std::string Setting;
    bool Resolves;
};

void PrintTo(const TSettingRow& row, std::ostream* out) {
    *out << '"' << row.Setting << '"';
}

class ZoneSettingTest : public testing::TestWithParam<TSettingRow> {};

TEST_P(ZoneSettingTest, ResolvesOnlyRealZones) {
    EXPECT_EQ(ZoneSettingResolves(GetParam().Setting), GetParam().Resolves);
}

const TSettingRow Settings[] = {
    // Zone files, by name, by path, with and without the colon; an empty setting is UTC.
    {"ZoneName", "Europe/Berlin", true},
    {"ZoneNameAfterAColon", ":Asia/Tokyo", true},
    {"ZonePath", "/usr/share/zoneinfo/Asia/Tokyo", true},
    {"ZonePathAfterAColon", ":/usr/share/zoneinfo/Asia/Tokyo", true},
    {"Empty", "", true},
    {"ColonAlone", ":", true},  // the default zone file, /etc/localtime
    {"UnknownName", "Foo/Bar", false},
    {"MissingPath", ":/nonexistent", false},
    {"Directory", "America", false},       // a directory
    {"NoZoneFile", "/etc/passwd", false},  // not a zone file
    // POSIX zone rules.
    {"RuleUtc", "UTC0", true},
    {"RuleQuotedName", "<+0530>-5:30", true},
    {"RuleUs", "EST5EDT,M3.2.0,M11.1.0", true},
    {"RuleCentralEurope", "CET-1CEST,M3.5.0,M10.5.0/3", true},
    {"RuleNewZealand", "NZST-12:00:00NZDT-13,M9.5.0/2:00,M4.1.0/3", true},
    {"RuleTimesAtTheirLimits", "XXX3YYY,J60/-1,300/167:59:59", true},
    {"RuleNegativeTimes", "<-03>3<-02>,M3.5.0/-2,M10.5.0/-1", true},
    {"RuleWithoutOffset", "Foo", false},
    {"RuleNameTooShort", "AB5", false},
    {"RuleQuotedNameTooShort", "<ab>5", false},
    {"RuleOffsetTooLarge", "EST25", false},
    {"RuleMinutesTooLarge", "EST5:60", false},
    {"RuleLeadingBlank", " EST5", false},
    {"RuleOneDateOnly", "EST5EDT,M3.2.0", false},
    {"RuleMonth13", "EST5EDT,M13.2.0,M11.1.0", false},
    {"RuleWeek6", "EST5EDT,M3.6.0,M11.1.0", false},
    {"RuleJulianDay0", "EST5EDT,J0,J365", false},
    {"RuleJulianDay366", "EST5EDT,J1,J366", false},
    {"RuleDayFrom0", "EST5EDT,0,365", true},  // a bare day counts from 0
    {"RuleDay366", "EST5EDT,1,366", false},
    {"RuleSaturday", "EST5EDT,M3.2.6,M11.1.0", true},
    {"RuleWeekday7", "EST5EDT,M3.2.7,M11.1.0", false},
    {"RuleTime168Hours", "EST5EDT,M3.2.0/168,M11.1.0", false},
};

INSTANTIATE_TEST_SUITE_P(Settings, ZoneSettingTest, testing::ValuesIn(Settings),
                         RowName<TSettingRow>);

struct TDefaultFileRow {
    const char* Name;
    std::optional<std::string> Setting;
    std::string DefaultZoneFile;
    bool Resolves;
};

void PrintTo(const TDefaultFileRow& row, std::ostream* out) {
    *out << (row.Setting ? '"' + *row.Setting + '"' : "unset") << " with " << row.DefaultZoneFile;
}

class DefaultZoneFileTest : public testing::TestWithParam<TDefaultFileRow> {};

// TZ unset, or ":" alone, is the default zone file, not UTC: where that file is missing or is no
// zone file, the C library's silent UTC is not a zone.
TEST_P(DefaultZoneFileTest, ResolvesAsTheDefaultZoneFile) {
    EXPECT_EQ(ZoneSettingResolves(GetParam().Setting, GetParam().DefaultZoneFile),
              GetParam().Resolves);
}

const TDefaultFileRow DefaultFiles[] = {
    {"UnsetWithAZoneFile", std::nullopt, "/usr/share/zoneinfo/Asia/Kolkata", true},
    {"UnsetWithoutAFile", std::nullopt, "/nonexistent", false},
    {"UnsetWithNoZoneFile", std::nullopt, "/etc/passwd", false},
    {"ColonWithAZoneFile", ":", "/usr/share/zoneinfo/Asia/Kolkata", true},
    {"ColonWithoutAFile", ":", "/nonexistent", false},
    {"EmptyIsUtc", "", "/nonexistent", true},  // UTC
    {"NamedZoneWithoutAFile", "Asia/Tokyo", "/nonexistent", true},
};

INSTANTIATE_TEST_SUITE_P(Files, DefaultZoneFileTest, testing::ValuesIn(DefaultFiles),
                         RowName<TDefaultFileRow>);

class ZoneDirectoryTest : public ZoneEnvironmentTest {};

TEST_F(ZoneDirectoryTest, LooksUpRelativeNamesInTzdir) {
    Set("TZDIR", std::nullopt);
    EXPECT_FALSE(ZoneSettingResolves("New_York"));
    Set("TZDIR", "/usr/share/zoneinfo/America");
    EXPECT_TRUE(ZoneSettingResolves("New_York"));
    EXPECT_FALSE(ZoneSettingResolves("Europe/Berlin"));
}

TEST_F(ZoneDirectoryTest, AnEmptyTzdirIsNoDirectory) {
    // The C library ignores an empty TZDIR and looks in its own directory.
    Set("TZDIR", "");
    EXPECT_TRUE(ZoneSettingResolves("Europe/Berlin"));
    EXPECT_FALSE(ZoneSettingResolves("New_York"));
}

}  // namespace
}  // namespace kestrova
