// The conversion library's headers come before <windows.h>, whose macros share their names.
#include "Win32LocaleInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "DateTimeText.h"

namespace {

using kestrova::TWin32LocaleInfo;

// Our item numbers, named before <windows.h> turns the names into macros.
constexpr std::uint32_t SDate = kestrova::LOCALE_SDATE;
constexpr std::uint32_t S1159 = kestrova::LOCALE_S1159;
constexpr std::uint32_t ITime = kestrova::LOCALE_ITIME;
constexpr std::uint32_t March = kestrova::LOCALE_SMONTHNAME1 + 2;
constexpr std::uint32_t Sunday = kestrova::LOCALE_SDAYNAME1 + 6;

}  // namespace

#include <windows.h>

// winnls.h maps GetLocaleInfo to GetLocaleInfoA; here it is the adapter's member.
#undef GetLocaleInfo

namespace {

// Sets the calling thread's locale for the life of the object.
class TScopedThreadLocale {
public:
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
    std::uint16_t Language;
    const char* DateSeparator;
    const char* TimeClock;  // LOCALE_ITIME
    const char* MarchName;  // UTF-8, as the manifest's code page makes it
    const char* SundayName;
};

const TLocaleCase LocaleCases[] = {
    {"English", 0x0409, 0x09, "/", "0", "March", "Sunday"},
    {"German", 0x0407, 0x07, ".", "1", "M\xC3\xA4rz", "Sonntag"},
    {"Japanese", 0x0411, 0x11, "/", "1", "3\xE6\x9C\x88", "\xE6\x97\xA5\xE6\x9B\x9C\xE6\x97\xA5"},
};

class Win32LocaleInfoThreadLocaleTest : public testing::TestWithParam<TLocaleCase> {};

TEST_P(Win32LocaleInfoThreadLocaleTest, AnswersForTheThreadsLocaleInUtf8) {
    const TLocaleCase& row = GetParam();
    const TScopedThreadLocale locale(row.Locale);
    const TWin32LocaleInfo source;
    EXPECT_EQ(source.PrimaryLanguage(), row.Language);
    EXPECT_EQ(source.GetLocaleInfo(SDate), row.DateSeparator);
    EXPECT_EQ(source.GetLocaleInfo(ITime), row.TimeClock);
    EXPECT_EQ(source.GetLocaleInfo(March), row.MarchName);
    EXPECT_EQ(source.GetLocaleInfo(Sunday), row.SundayName);
}

INSTANTIATE_TEST_SUITE_P(Locales, Win32LocaleInfoThreadLocaleTest, testing::ValuesIn(LocaleCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Win32LocaleInfoTest, UnknownItemCannotBeRead) {
    EXPECT_EQ(TWin32LocaleInfo().GetLocaleInfo(0xFFFF), std::nullopt);
}

// At start the thread's locale is the user's, which Wine takes from the host's LANG.
TEST(Win32LocaleInfoTest, StartsWithTheHostsLanguage) {
    const char* lang = std::getenv("LANG");
    const std::string_view host = lang ? lang : "";
    const std::pair<std::string_view, std::uint16_t> languages[] = {
        {"en_", 0x09}, {"de_", 0x07}, {"ja_", 0x11}, {"fr_", 0x0C}};
    for (const auto& [prefix, language] : languages) {
        if (host.starts_with(prefix)) {
            EXPECT_EQ(TWin32LocaleInfo().PrimaryLanguage(), language) << "LANG=" << host;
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
    EXPECT_EQ(formats.DayNames[0], "Sonntag");
}

}  // namespace
