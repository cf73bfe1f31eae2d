#include "WidestResult.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace kestrova {
namespace {

using namespace std::chrono;

double Bytes(std::string_view text) {
    return static_cast<double>(text.size());
}

TEST(WidestResult, TakesTheLongestNamesAndTwoDigitNumbers) {
    TRegionalFormats formats;
    formats.DatePatternShort = "dddd d mmmm yyyy";
    // The longest day and month names together, on a day that has them both.
    const std::string widest = WidestResultText(formats, Bytes);
    EXPECT_TRUE(widest.starts_with("Wednesday 1")) << widest;
    EXPECT_NE(widest.find(" September "), std::string::npos) << widest;
    EXPECT_EQ(widest.size(), std::string("Wednesday 10 September 2003 12:00:01 am").size());
}

// A font in which one digit or one name is wider than the rest.
struct TSkewedFont {
    std::string Name;    // of the row
    std::string Widest;  // a digit, or a month or weekday name
    TRegionalFormats Formats;

    // Every byte 1 wide, and the digits in [1, 2]: `Widest` 2, the digits after it each a tenth
    // narrower, around from 9 to 0. A name is 10 wider.
    double Width(std::string_view text) const {
        const bool digit = Widest.size() == 1;
        double width = static_cast<double>(text.size());
        for (const char c : text) {
            if (digit && c >= '0' && c <= '9') {
                width += 1 - ((c - Widest[0] + 10) % 10) / 10.0;
            }
        }
        for (std::size_t at = text.find(Widest); !digit && at != std::string_view::npos;
             at = text.find(Widest, at + 1)) {
            width += 10;
        }
        return width;
    }
};

void PrintTo(const TSkewedFont& font, std::ostream* out) {
    *out << font.Name;
}

TRegionalFormats Formats(std::string datePattern, std::string timePattern) {
    TRegionalFormats formats;
    formats.DatePatternShort = std::move(datePattern);
    formats.TimePatternLong = std::move(timePattern);
    return formats;
}

std::vector<TSkewedFont> SkewedFonts() {
    const std::vector<std::pair<std::string, TRegionalFormats>> numeric = {
        {"Default", TRegionalFormats{}},
        {"German", Formats("dd.mm.yyyy", "hh:mm:ss")},
        {"Iso", Formats("yyyy-mm-dd", "hh:nn:ss")}};
    std::vector<TSkewedFont> fonts;
    for (const auto& [name, formats] : numeric) {
        for (char digit = '0'; digit <= '9'; ++digit) {
            fonts.push_back({name + "Digit" + digit, std::string(1, digit), formats});
        }
    }
    const TRegionalFormats full = Formats("dddd, mmmm d, yyyy", "h:mm:ss AMPM");
    const TRegionalFormats abbreviated = Formats("ddd d mmm yy", "h:mm:ss AM/PM");
    for (const std::string& name : full.MonthNames) {
        fonts.push_back({"Month" + name, name, full});
    }
    for (const std::string& name : full.DayNames) {
        fonts.push_back({"Day" + name, name, full});
    }
    for (const std::string& name : abbreviated.MonthAbbrevs) {
        fonts.push_back({"MonthAbbrev" + name, name, abbreviated});
    }
    for (const std::string& name : abbreviated.DayAbbrevs) {
        fonts.push_back({"DayAbbrev" + name, name, abbreviated});
    }
    return fonts;
}

// The width of the widest text of all, by trying every date of 1902 to 2037 at one time of day,
// then every second of the widest date's day. The date and the time write texts of their own.
double BruteForceWidest(const TSkewedFont& font) {
    const TPreparedFormats formats(font.Formats);
    const auto width = [&](sys_days date, int second) {
        constexpr sys_days DayZero = 1899y / December / 30;
        const TDateSerial serial = (date - DayZero).count() + second / 86'400.0;
        return font.Width(SerialToText(serial, formats));
    };
    constexpr int TenPastTen = (10 * 60 + 10) * 60 + 10;
    sys_days widestDate = 1902y / January / 1;
    for (sys_days date = widestDate; date <= sys_days(2037y / December / 31); date += days(1)) {
        if (width(date, TenPastTen) > width(widestDate, TenPastTen)) {
            widestDate = date;
        }
    }
    double widest = 0;
    for (int second = 0; second < 86'400; ++second) {
        widest = std::max(widest, width(widestDate, second));
    }
    return widest;
}

class WidestResultInASkewedFont : public testing::TestWithParam<TSkewedFont> {};

TEST_P(WidestResultInASkewedFont, IsAsWideAsTheWidestOfAll) {
    const TSkewedFont& font = GetParam();
    const std::string widest =
        WidestResultText(font.Formats, [&font](std::string_view text) { return font.Width(text); });
    EXPECT_DOUBLE_EQ(font.Width(widest), BruteForceWidest(font)) << widest;
    EXPECT_NE(widest.find(font.Widest), std::string::npos) << widest;
}

INSTANTIATE_TEST_SUITE_P(EveryDigitAndName, WidestResultInASkewedFont,
                         testing::ValuesIn(SkewedFonts()),
                         [](const testing::TestParamInfo<TSkewedFont>& info) {
                             return info.param.Name;
                         });

}  // namespace
}  // namespace kestrova
