#include "ZoneSetting.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ZoneEnvironment.h"

namespace kestrova {
namespace {

struct TSettingRow {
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
    {"Europe/Berlin", true},
    {":Asia/Tokyo", true},
    {"/usr/share/zoneinfo/Asia/Tokyo", true},
    {":/usr/share/zoneinfo/Asia/Tokyo", true},
    {"", true},
    {":", true},  // the default zone file, /etc/localtime
    {"Foo/Bar", false},
    {":/nonexistent", false},
    {"America", false},      // a directory
    {"/etc/passwd", false},  // not a zone file
    // POSIX zone rules.
    {"UTC0", true},
    {"<+0530>-5:30", true},
    {"EST5EDT,M3.2.0,M11.1.0", true},
    {"CET-1CEST,M3.5.0,M10.5.0/3", true},
    {"NZST-12:00:00NZDT-13,M9.5.0/2:00,M4.1.0/3", true},
    {"XXX3YYY,J60/-1,300/167:59:59", true},
    {"<-03>3<-02>,M3.5.0/-2,M10.5.0/-1", true},
    {"Foo", false},
    {"AB5", false},
    {"<ab>5", false},
    {"EST25", false},
    {"EST5:60", false},
    {" EST5", false},
    {"EST5EDT,M3.2.0", false},
    {"EST5EDT,M13.2.0,M11.1.0", false},
    {"EST5EDT,M3.6.0,M11.1.0", false},
    {"EST5EDT,J0,J365", false},
    {"EST5EDT,J1,J366", false},
    {"EST5EDT,0,365", true},  // a bare day counts from 0
    {"EST5EDT,1,366", false},
    {"EST5EDT,M3.2.6,M11.1.0", true},
    {"EST5EDT,M3.2.7,M11.1.0", false},
    {"EST5EDT,M3.2.0/168,M11.1.0", false},
};

INSTANTIATE_TEST_SUITE_P(Settings, ZoneSettingTest, testing::ValuesIn(Settings));

struct TDefaultFileRow {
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
    {std::nullopt, "/usr/share/zoneinfo/Asia/Kolkata", true},
    {std::nullopt, "/nonexistent", false},
    {std::nullopt, "/etc/passwd", false},
    {":", "/usr/share/zoneinfo/Asia/Kolkata", true},
    {":", "/nonexistent", false},
    {"", "/nonexistent", true},  // UTC
    {"Asia/Tokyo", "/nonexistent", true},
};

INSTANTIATE_TEST_SUITE_P(Files, DefaultZoneFileTest, testing::ValuesIn(DefaultFiles));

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
