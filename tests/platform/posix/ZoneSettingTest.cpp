#include "ZoneSetting.h"

#include <gtest/gtest.h>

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
    {"EST5EDT,M3.2.0/168,M11.1.0", false},
};

INSTANTIATE_TEST_SUITE_P(Settings, ZoneSettingTest, testing::ValuesIn(Settings));

class ZoneDirectoryTest : public ZoneEnvironmentTest {};

TEST_F(ZoneDirectoryTest, LooksUpRelativeNamesInTzdir) {
    Set("TZDIR", std::nullopt);
    EXPECT_FALSE(ZoneSettingResolves("New_York"));
    Set("TZDIR", "/usr/share/zoneinfo/America");
    EXPECT_TRUE(ZoneSettingResolves("New_York"));
    EXPECT_FALSE(ZoneSettingResolves("Europe/Berlin"));
}

}  // namespace
}  // namespace kestrova
