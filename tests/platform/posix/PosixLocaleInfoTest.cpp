#include "PosixLocaleInfo.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "DateTimeText.h"
#include "RowName.h"
#include "SystemServices.h"

namespace kestrova {
namespace {

struct TMoment {
    int Year;
    unsigned Month;
    unsigned Day;
    int Seconds = 0;  // of the day
};

std::time_t UnixSecondsOf(const TMoment& moment) {
    using namespace std::chrono;
    const sys_days day{year{moment.Year} / month{moment.Month} / moment.Day};
    return static_cast<std::time_t>(day.time_since_epoch() / seconds{1}) + moment.Seconds;
}

TDateSerial SerialOf(std::time_t unixSeconds) {
    return UnixEpochSerial + static_cast<double>(unixSeconds) / SecondsPerDay;
}

// Returns what strftime_l() prints for `format` at the UTC reading of `unixSeconds` in the
// locale `localeName`.
std::string Strftime(const char* format, std::time_t unixSeconds, const std::string& localeName) {
    const locale_t locale = newlocale(LC_TIME_MASK, localeName.c_str(), locale_t{});
    EXPECT_NE(locale, locale_t{}) << localeName << " is not installed";
    std::tm fields{};
    gmtime_r(&unixSeconds, &fields);
    std::array<char, 256> text{};
    const std::size_t length = strftime_l(text.data(), text.size(), format, &fields, locale);
    freelocale(locale);
    return std::string(text.data(), length);
}

std::string TextIn(const std::string& localeName, std::time_t unixSeconds) {
    return SerialToText(SerialOf(unixSeconds), LoadRegionalFormats(TPosixLocaleInfo(localeName)));
}

std::ostream& operator<<(std::ostream& out, const TMoment& moment) {
    return out << moment.Year << '-' << moment.Month << '-' << moment.Day << " +" << moment.Seconds
               << 's';
}

// A locale's name as a case's name, every character but letters and digits an underscore:
// "de_DE_UTF_8".
std::string CaseNameOf(std::string_view localeName) {
    std::string name(localeName);
    std::ranges::replace_if(
        name, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; }, '_');
    return name;
}

// A case of a locale at a moment: "de_DE_UTF_8_2000_02_29", with the time of day when there is
// one: "de_DE_UTF_8_2000_02_29_At130509".
std::string CaseNameOf(const testing::TestParamInfo<std::tuple<std::string, TMoment>>& info) {
    const auto& [localeName, moment] = info.param;
    const int time =
        moment.Seconds / 3600 * 10'000 + moment.Seconds / 60 % 60 * 100 + moment.Seconds % 60;
    char text[32];
    std::snprintf(text, sizeof text, "_%04d_%02u_%02u", moment.Year, moment.Month, moment.Day);
    std::string name = CaseNameOf(localeName) + text;
    if (moment.Seconds != 0) {
        std::snprintf(text, sizeof text, "_At%06d", time);
        name += text;
    }
    return name;
}

// The locales of a check in tests/CheckedLocales.txt, from their names apart by blanks.
std::vector<std::string> CheckedLocales(const char* list) {
    std::istringstream words(list);
    std::vector<std::string> names;
    for (std::string name; words >> name;) {
        names.push_back(name);
    }
    return names;
}

// The short date, rendered from the locale's items, is the C library's own date of the locale.
class ShortDateTest : public testing::TestWithParam<std::tuple<std::string, TMoment>> {};

TEST_P(ShortDateTest, MatchesStrftimeX) {
    const auto& [localeName, moment] = GetParam();
    const std::time_t unixSeconds = UnixSecondsOf(moment);
    EXPECT_EQ(TextIn(localeName, unixSeconds), Strftime("%x", unixSeconds, localeName));
}

const TMoment Midnights[] = {
    {1901, 12, 14}, {1970, 1, 1}, {2000, 2, 29}, {2024, 12, 31}, {2038, 1, 19},
};

INSTANTIATE_TEST_SUITE_P(
    Locales, ShortDateTest,
    testing::Combine(testing::ValuesIn(CheckedLocales(KESTROVA_STRFTIME_LOCALES)),
                     testing::ValuesIn(Midnights)),
    [](const auto& info) { return CaseNameOf(info); });

// Where the locale's time format is hours, minutes and seconds, the composed long time prints
// as the C library's own time of the locale.
class LongTimeTest : public testing::TestWithParam<std::tuple<std::string, TMoment>> {};

TEST_P(LongTimeTest, MatchesStrftimeDateAndTime) {
    const auto& [localeName, moment] = GetParam();
    const std::time_t unixSeconds = UnixSecondsOf(moment);
    EXPECT_EQ(TextIn(localeName, unixSeconds), Strftime("%x %X", unixSeconds, localeName));
}

const TMoment Times[] = {
    {1970, 1, 1, 1},
    {2000, 2, 29, 12 * 3600},
    {2000, 2, 29, 13 * 3600 + 5 * 60 + 9},
    {2038, 1, 19, 3 * 3600 + 14 * 60 + 7},
    {2024, 12, 31, 24 * 3600 - 1},
};

INSTANTIATE_TEST_SUITE_P(
    Locales, LongTimeTest,
    testing::Combine(testing::ValuesIn(CheckedLocales(KESTROVA_LONGTIME_LOCALES)),
                     testing::ValuesIn(Times)),
    [](const auto& info) { return CaseNameOf(info); });

// Returns the order in which `dateText` shows the day, the month and the year ("DMY", "YMD"...).
// A field's place is where the text of a day first changes when only that field changes: by a
// week, by eight months, by 28 years, so that the weekday stays. No digits or names of the locale
// need to be known, nor whether the year is the era's.
std::string OrderOf(const std::function<std::string(std::time_t)>& dateText) {
    const TMoment base{2033, 11, 22};  // a Tuesday, as are the three below
    const std::pair<char, TMoment> changes[] = {
        {'D', {2033, 11, 15}}, {'M', {2033, 3, 22}}, {'Y', {2005, 11, 22}}};
    const std::string baseText = dateText(UnixSecondsOf(base));
    std::vector<std::pair<std::size_t, char>> places;
    for (const auto& [field, moment] : changes) {
        const std::string text = dateText(UnixSecondsOf(moment));
        const auto differ = std::ranges::mismatch(baseText, text).in1;
        if (differ != baseText.end() || text.size() != baseText.size()) {
            places.emplace_back(differ - baseText.begin(), field);
        }
    }
    std::ranges::sort(places);
    std::string order;
    for (const auto& place : places) {
        order += place.second;
    }
    return order;
}

struct TOrderRow {
    std::string LocaleName;
    std::string Order;
};

void PrintTo(const TOrderRow& row, std::ostream* out) {
    *out << row.LocaleName;
}

// Locales whose short date shows the era's year or the locale's own digits: the text differs
// from the C library's, but the day, month and year stand in the locale's own order, never in
// the default pattern's month-day-year.
class DateOrderTest : public testing::TestWithParam<TOrderRow> {};

TEST_P(DateOrderTest, IsTheOrderOfStrftimeX) {
    const std::string& localeName = GetParam().LocaleName;
    const auto strftimeDate = [&](std::time_t unixSeconds) {
        return Strftime("%x", unixSeconds, localeName);
    };
    const auto ourDate = [&](std::time_t unixSeconds) { return TextIn(localeName, unixSeconds); };
    EXPECT_EQ(OrderOf(strftimeDate), GetParam().Order);
    EXPECT_EQ(OrderOf(ourDate), GetParam().Order);
}

const TOrderRow DateOrders[] = {
    {"en_US.UTF-8", "MDY"},  {"de_DE.UTF-8", "DMY"},  {"th_TH.UTF-8", "DMY"},
    {"th_TH", "DMY"},        {"lo_LA.UTF-8", "DMY"},  {"fa_IR.UTF-8", "YMD"},
    {"az_IR.UTF-8", "YMD"},  {"or_IN.UTF-8", "DMY"},  {"my_MM.UTF-8", "YMD"},
    {"mnw_MM.UTF-8", "YMD"}, {"shn_MM.UTF-8", "YMD"}, {"lzh_TW.UTF-8", "YMD"},
};

INSTANTIATE_TEST_SUITE_P(Locales, DateOrderTest, testing::ValuesIn(DateOrders),
                         [](const auto& info) { return CaseNameOf(info.param.LocaleName); });

TEST(PosixLocaleInfoTest, ComposesTheClockOfTheTimeFormat) {
    // en_US: %r, that is %I:%M:%S %p; de_DE: %T; ja_JP: %H時%M分%S秒, its marker first in
    // %p%I時%M分%S秒.
    EXPECT_EQ(LoadRegionalFormats(TPosixLocaleInfo("en_US.UTF-8")).TimePatternLong,
              "hh:mm:ss AMPM");
    EXPECT_EQ(LoadRegionalFormats(TPosixLocaleInfo("de_DE.UTF-8")).TimePatternLong, "hh:mm:ss");
    EXPECT_EQ(TPosixLocaleInfo("ja_JP.UTF-8").ItemText(LocaleItem::MarkerBeforeTime), "1");
    EXPECT_EQ(TPosixLocaleInfo("en_GB.UTF-8").ItemText(LocaleItem::MarkerBeforeTime), "0");
    // ta_IN: %p %I:%M:%S %Z, the marker first and the hour after it on the 12-hour clock.
    EXPECT_EQ(TextIn("ta_IN.UTF-8", UnixSecondsOf({2000, 2, 29, 13 * 3600 + 5 * 60 + 9})),
              "29/2/00 மாலை 01:05:09");
}

struct TItemRow {
    const char* Name;
    std::string LocaleName;
    LocaleItem Item;
    std::optional<std::string> Text;
};

void PrintTo(const TItemRow& row, std::ostream* out) {
    *out << row.LocaleName << " item " << static_cast<int>(row.Item);
}

class ItemTest : public testing::TestWithParam<TItemRow> {};

TEST_P(ItemTest, ReadsTheLocalesItem) {
    EXPECT_EQ(TPosixLocaleInfo(GetParam().LocaleName).ItemText(GetParam().Item), GetParam().Text);
}

const TItemRow Items[] = {
    // Names: the day items start with Monday, the month items with January.
    {"GermanMonday", "de_DE.UTF-8", DayNameItem(0), "Montag"},
    {"GermanSunday", "de_DE.UTF-8", DayNameItem(6), "Sonntag"},
    {"GermanSundayAbbreviated", "de_DE.UTF-8", DayAbbreviationItem(6), "So"},
    {"FrenchMondayAbbreviated", "fr_FR.UTF-8", DayAbbreviationItem(0), "lun."},
    {"GermanMarch", "de_DE.UTF-8", MonthNameItem(2), "März"},
    {"EnglishDecemberAbbreviated", "en_US.UTF-8", MonthAbbreviationItem(11), "Dec"},
    {"EnglishMonthAbbreviationPastDecember", "en_US.UTF-8", MonthAbbreviationItem(12),
     std::nullopt},
    // Markers, empty where the locale has none.
    {"EnglishMorningMarker", "en_US.UTF-8", LocaleItem::MorningMarker, "AM"},
    {"EnglishAfternoonMarker", "en_US.UTF-8", LocaleItem::AfternoonMarker, "PM"},
    {"GermanMorningMarker", "de_DE.UTF-8", LocaleItem::MorningMarker, ""},
    // Separators and the short date.
    {"GermanDateSeparator", "de_DE.UTF-8", LocaleItem::DateSeparator, "."},
    {"GermanShortDate", "de_DE.UTF-8", LocaleItem::ShortDatePattern, "dd.mm.yyyy"},
    {"JapaneseDateSeparator", "ja_JP.UTF-8", LocaleItem::DateSeparator, "年"},
    {"JapaneseTimeSeparator", "ja_JP.UTF-8", LocaleItem::TimeSeparator, "時"},
    {"FrenchTimeSeparator", "fr_FR.UTF-8", LocaleItem::TimeSeparator, ":"},
    {"EnglishShortDate", "en_US.UTF-8", LocaleItem::ShortDatePattern, "mm/dd/yyyy"},
    {"ThaiShortDate", "th_TH.UTF-8", LocaleItem::ShortDatePattern,
     "dd/mm/yyyy"},  // %d/%m/%Ey: the year, not the era's
    {"PersianShortDate", "fa_IR.UTF-8", LocaleItem::ShortDatePattern,
     "yy/mm/dd"},  // %Oy/%Om/%Od: Western digits
    {"BurmeseShortDate", "my_MM.UTF-8", LocaleItem::ShortDatePattern,
     "yyyy mmm dd dddd"},  // %OC%Oy %b %Od %A
    {"BurmeseDateSeparator", "my_MM.UTF-8", LocaleItem::DateSeparator, " "},
    {"ThaiDateSeparator", "th_TH.UTF-8", LocaleItem::DateSeparator, "/"},
    // The clock.
    {"EnglishTwentyFourHourClock", "en_US.UTF-8", LocaleItem::TwentyFourHourClock, "0"},
    {"EnglishHourLeadingZero", "en_US.UTF-8", LocaleItem::HourLeadingZero, "1"},
    {"GermanTwentyFourHourClock", "de_DE.UTF-8", LocaleItem::TwentyFourHourClock, "1"},
    {"GermanHourLeadingZero", "de_DE.UTF-8", LocaleItem::HourLeadingZero, "1"},
    // Fixed and unread items.
    {"CCalendarType", "C.UTF-8", LocaleItem::CalendarType, "1"},
    {"CLongDate", "C.UTF-8", LocaleItem::LongDatePattern, std::nullopt},
    {"CPastTheLastItem", "C.UTF-8", LocaleItem::Count, std::nullopt},
    // Locales in other character sets answer in UTF-8.
    {"Latin1GermanMarch", "de_DE", MonthNameItem(2), "März"},
    {"EuroGermanWednesday", "de_DE@euro", DayNameItem(2), "Mittwoch"},
    {"EucJpJapaneseShortDate", "ja_JP.eucJP", LocaleItem::ShortDatePattern, "yyyy年mm月dd日"},
    {"EucKrKoreanAfternoonMarker", "ko_KR.eucKR", LocaleItem::AfternoonMarker, "오후"},
    // A locale that is not installed answers nothing.
    {"NotInstalledMonthName", "xx_YY.UTF-8", MonthNameItem(0), std::nullopt},
    {"NotInstalledCalendarType", "xx_YY.UTF-8", LocaleItem::CalendarType, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Locales, ItemTest, testing::ValuesIn(Items), RowName<TItemRow>);

struct TLanguageRow {
    std::string LocaleName;
    kestrova::Language Language;
};

void PrintTo(const TLanguageRow& row, std::ostream* out) {
    *out << row.LocaleName;
}

class PrimaryLanguageTest : public testing::TestWithParam<TLanguageRow> {};

TEST_P(PrimaryLanguageTest, ComesFromTheLanguageCode) {
    EXPECT_EQ(TPosixLocaleInfo(GetParam().LocaleName).PrimaryLanguage(), GetParam().Language);
}

// The East Asian languages by their locales, and others, unknown or not installed.
const TLanguageRow Languages[] = {
    {"zh_CN.UTF-8", Language::Chinese},  {"zh_TW.UTF-8", Language::Chinese},
    {"ja_JP.UTF-8", Language::Japanese}, {"ja_JP.eucJP", Language::Japanese},
    {"ko_KR.UTF-8", Language::Korean},   {"ko_KR.eucKR", Language::Korean},
    {"de_DE.UTF-8", Language::Other},    {"en_US.UTF-8", Language::Other},
    {"th_TH.UTF-8", Language::Other},    {"C.UTF-8", Language::Other},
    {"POSIX", Language::Other},          {"ja_XX.UTF-8", Language::Other},  // not installed
};

INSTANTIATE_TEST_SUITE_P(Locales, PrimaryLanguageTest, testing::ValuesIn(Languages),
                         [](const auto& info) { return CaseNameOf(info.param.LocaleName); });

// Sets the locale variables of the environment for one test and puts them back after it.
class LocaleEnvironmentTest : public testing::Test {
protected:
    void SetUp() override {
        for (std::size_t i = 0; i < Variables.size(); ++i) {
            const char* value = std::getenv(Variables[i]);
            FSaved[i] = value == nullptr ? std::nullopt : std::optional<std::string>(value);
        }
    }

    void TearDown() override {
        for (std::size_t i = 0; i < Variables.size(); ++i) {
            Set(Variables[i], FSaved[i]);
        }
    }

    static void Set(const char* variable, const std::optional<std::string>& value) {
        if (value) {
            setenv(variable, value->c_str(), 1);
        } else {
            unsetenv(variable);
        }
    }

    // Sets LC_ALL, LC_TIME and LANG.
    static void SetLocaleVariables(std::optional<std::string> all, std::optional<std::string> time,
                                   std::optional<std::string> lang) {
        Set("LC_ALL", all);
        Set("LC_TIME", time);
        Set("LANG", lang);
    }

    static constexpr std::array<const char*, 3> Variables = {"LC_ALL", "LC_TIME", "LANG"};
    std::array<std::optional<std::string>, 3> FSaved;
};

TEST_F(LocaleEnvironmentTest, FollowsLcAllThenLcTimeThenLang) {
    const TPosixLocaleInfo source;
    const auto march = [&] { return source.ItemText(MonthNameItem(2)); };
    SetLocaleVariables("de_DE.UTF-8", "fr_FR.UTF-8", "ja_JP.UTF-8");
    EXPECT_EQ(march(), "März");
    SetLocaleVariables(std::nullopt, "fr_FR.UTF-8", "de_DE.UTF-8");
    EXPECT_EQ(march(), "mars");
    SetLocaleVariables("", "", "ja_JP.UTF-8");
    EXPECT_EQ(march(), "3月");
    EXPECT_EQ(source.PrimaryLanguage(), Language::Japanese);
    SetLocaleVariables(std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(march(), "March");
    EXPECT_EQ(source.PrimaryLanguage(), Language::Other);
}

TEST_F(LocaleEnvironmentTest, ProcessFormatsFollowTheEnvironmentAtEachLoad) {
    SetLocaleVariables("de_DE.UTF-8", std::nullopt, std::nullopt);
    ReloadRegionalFormats();
    EXPECT_EQ(SerialToText(UnixEpochSerial + 0.5), "01.01.1970 12:00:00");
    SetLocaleVariables("en_US.UTF-8", std::nullopt, std::nullopt);
    EXPECT_EQ(SerialToText(UnixEpochSerial + 0.5), "01.01.1970 12:00:00");
    ReloadRegionalFormats();
    EXPECT_EQ(SerialToText(UnixEpochSerial + 0.5), "01/01/1970 12:00:00 PM");
}

}  // namespace
}  // namespace kestrova
