/*
 * Runs TWin32LocaleInfo against the system's real locale data rather than a fake. Most tests
 * switch the calling thread's locale through a scoped guard, then read single items or load whole
 * formats and compare them with fixed UTF-8 text. One test leaves the thread's locale alone and
 * derives its expectation from LANG, skipping where it knows none. The guard has to be alive while
 * the source is read, since the answers follow the thread's locale.
 */
#include "Win32LocaleInfo.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>

#include "DateTimeText.h"

namespace {

using kestrova::Language;
using kestrova::LocaleItem;
using kestrova::TWin32LocaleInfo;

// Sets the calling thread's locale for the life of the object.
class TScopedThreadLocale {
public:
    // The old locale is read in the initializer list, before the body replaces it; the other way
    // round the destructor would put back the new one.
    explicit TScopedThreadLocale(LCID locale) : FSaved(GetThreadLocale()) {
        SetThreadLocale(locale);
    }
    ~TScopedThreadLocale() { SetThreadLocale(FSaved); }

private:
    LCID FSaved;
};

struct TLocaleCase {
    const char* Name;
    LCID Locale;
    Language Primary;
    const char* DateSeparator;
    const char* TimeClock;  // TwentyFourHourClock
    const char* MarchName;  // UTF-8, as the manifest's code page makes it
    const char* SundayName;
};

void PrintTo(const TLocaleCase& row, std::ostream* out) {
    *out << row.Name;
}

// The low ten bits of an LCID are the primary language: 0x0411 & 0x3FF is 0x11, Japanese, the one
// row here that expects a language other than Other.
const TLocaleCase LocaleCases[] = {
    {"English", 0x0409, Language::Other, "/", "0", "March", "Sunday"},
    {"German", 0x0407, Language::Other, ".", "1", "M\xC3\xA4rz", "Sonntag"},
    {"Japanese", 0x0411, Language::Japanese, "/", "1", "3\xE6\x9C\x88",
     "\xE6\x97\xA5\xE6\x9B\x9C\xE6\x97\xA5"},
};

class Win32LocaleInfoThreadLocaleTest : public testing::TestWithParam<TLocaleCase> {};

TEST_P(Win32LocaleInfoThreadLocaleTest, AnswersForTheThreadsLocaleInUtf8) {
    const TLocaleCase& row = GetParam();
    const TScopedThreadLocale locale(row.Locale);
    const TWin32LocaleInfo source;
    EXPECT_EQ(source.PrimaryLanguage(), row.Primary);
    EXPECT_EQ(source.ItemText(LocaleItem::DateSeparator), row.DateSeparator);
    EXPECT_EQ(source.ItemText(LocaleItem::TwentyFourHourClock), row.TimeClock);
    // Months count from 0, so 2 is March. Day items start at Monday, so 6 is Sunday.
    EXPECT_EQ(source.ItemText(kestrova::MonthNameItem(2)), row.MarchName);
    EXPECT_EQ(source.ItemText(kestrova::DayNameItem(6)), row.SundayName);
}

INSTANTIATE_TEST_SUITE_P(Locales, Win32LocaleInfoThreadLocaleTest, testing::ValuesIn(LocaleCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Win32LocaleInfoTest, UnknownItemCannotBeRead) {
    EXPECT_EQ(TWin32LocaleInfo().ItemText(LocaleItem::Count), std::nullopt);
    EXPECT_EQ(TWin32LocaleInfo().ItemText(static_cast<LocaleItem>(0xFF)), std::nullopt);
}

// At start the thread's locale is the user's, which Wine takes from the host's LANG.
TEST(Win32LocaleInfoTest, StartsWithTheHostsLanguage) {
    const char* lang = std::getenv("LANG");
    // LANG may be unset, and a string_view must not be built from a null pointer.
    const std::string_view host = lang ? lang : "";
    const std::pair<std::string_view, std::string_view> marchNames[] = {
        {"en_", "March"}, {"de_", "M\xC3\xA4rz"}, {"ja_", "3\xE6\x9C\x88"}, {"fr_", "mars"}};
    for (const auto& [prefix, march] : marchNames) {
        // The underscore is part of the prefix, so "de_DE.UTF-8" matches "de_" while "C" matches
        // nothing and ends in the skip.
        if (host.starts_with(prefix)) {
            EXPECT_EQ(TWin32LocaleInfo().ItemText(kestrova::MonthNameItem(2)), march)
                << "LANG=" << host;
            return;
        }
    }
    GTEST_SKIP() << "no expectation for LANG=" << host;
}

// The formats loaded from a German thread: the real items reach the library as UTF-8.
TEST(Win32LocaleInfoTest, LoadsGermanFormats) {
    const TScopedThreadLocale locale(0x0407);
    const kestrova::TRegionalFormats formats = kestrova::LoadRegionalFormats(TWin32LocaleInfo());
    EXPECT_EQ(formats.DateSep, '.');
    EXPECT_EQ(formats.TimePatternLong, "hh:mm:ss");
    EXPECT_EQ(formats.MonthNames[2], "M\xC3\xA4rz");
    // The loaded formats start the week at Sunday, unlike the day items, where Sunday is 6.
    EXPECT_EQ(formats.DayNames[0], "Sonntag");
}

}  // namespace
