#include "WidestResult.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RowName.h"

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

// Every text of 1902 to 2037 with one pair of formats, in its two halves: each date's text, alone
// as at midnight, and each second's time of day with the blank before it. Every other text is a
// date's text, the blank and a time's text.
struct TEveryText {
    TRegionalFormats Formats;
    std::vector<std::string> Dates;  // 49,673 days
    std::vector<std::string> Times;  // 86,399 seconds after midnight, each after a blank
};

TEveryText RenderEveryText(const TRegionalFormats& formats) {
    constexpr sys_days DayZero = 1899y / December / 30;
    const TPreparedFormats prepared(formats);
    TEveryText every{formats, {}, {}};
    for (sys_days date = 1902y / January / 1; date <= sys_days(2037y / December / 31);
         date += days(1)) {
        every.Dates.push_back(SerialToText((date - DayZero).count(), prepared));
    }
    const TDateSerial firstDay = (sys_days(1902y / January / 1) - DayZero).count();
    for (int second = 1; second < 86'400; ++second) {
        const std::string text = SerialToText(firstDay + second / 86'400.0, prepared);
        EXPECT_TRUE(text.starts_with(every.Dates.front() + " ")) << text;
        every.Times.push_back(text.substr(every.Dates.front().size()));
    }
    return every;
}

// The texts of `formats`, rendered once for every test that asks.
const TEveryText& EveryText(const TRegionalFormats& formats) {
    static std::vector<std::unique_ptr<TEveryText>> rendered;
    for (const auto& every : rendered) {
        if (every->Formats == formats) {
            return *every;
        }
    }
    rendered.push_back(std::make_unique<TEveryText>(RenderEveryText(formats)));
    return *rendered.back();
}

// The width of the widest text of all with `formats`, by measuring every date's text and every
// time's. Exact for every width that adds up across the blank between date and time: where
// width(d + " " + t) = width(d + " ") + width(" " + t) - width(" "), as with widths of characters
// plus kerning of the pairs that touch, or extra width for a name.
double BruteForceWidest(const TRegionalFormats& formats,
                        const std::function<double(std::string_view)>& width) {
    const TEveryText& every = EveryText(formats);
    double widestDate = 0;
    double widestAlone = 0;  // at midnight
    for (const std::string& date : every.Dates) {
        widestDate = std::max(widestDate, width(date + " "));
        widestAlone = std::max(widestAlone, width(date));
    }
    double widestTime = 0;
    for (const std::string& time : every.Times) {
        widestTime = std::max(widestTime, width(time));
    }
    return std::max(widestAlone, widestDate + widestTime - width(" "));
}

double BruteForceWidest(const TSkewedFont& font) {
    return BruteForceWidest(font.Formats,
                            [&font](std::string_view text) { return font.Width(text); });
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
                         testing::ValuesIn(SkewedFonts()), RowName<TSkewedFont>);

// A font of whole-number widths, so that sums are exact whatever their order: every character
// 10 wide but the digits given, and pairs of characters that touch kerned by `Kerning`.
struct TDigitFont {
    TDigitFont(std::string name, TRegionalFormats formats)
        : Name(std::move(name)), Formats(std::move(formats)) {}

    std::string Name;  // of the row
    TRegionalFormats Formats;
    std::array<int, 10> Digits = {10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
    std::vector<std::pair<std::string, int>> Kerning;  // two characters, and the width added

    double Width(std::string_view text) const {
        int width = 0;
        for (const char c : text) {
            width += c >= '0' && c <= '9' ? Digits[c - '0'] : 10;
        }
        for (const auto& [pair, kerning] : Kerning) {
            for (std::size_t at = text.find(pair); at != std::string_view::npos;
                 at = text.find(pair, at + 1)) {
                width += kerning;
            }
        }
        return width;
    }
};

void PrintTo(const TDigitFont& font, std::ostream* out) {
    *out << font.Name;
}

std::vector<TDigitFont> DigitFonts() {
    const std::vector<std::pair<std::string, TRegionalFormats>> numeric = {
        {"Default", TRegionalFormats{}},
        {"German", Formats("dd.mm.yyyy", "hh:mm:ss")},
        {"Iso", Formats("yyyy-mm-dd", "hh:nn:ss")}};
    std::vector<TDigitFont> fonts;
    // Every ordered pair of digits the two widest, the first the wider: 23 the widest hour
    // where 3 and 2 are, 59 the widest minute and second where 9 and 5 are.
    for (const auto& [name, formats] : numeric) {
        for (int wider = 0; wider <= 9; ++wider) {
            for (int next = 0; next <= 9; ++next) {
                if (next != wider) {
                    TDigitFont font{name + std::to_string(wider) + std::to_string(next), formats};
                    font.Digits[wider] = 20;
                    font.Digits[next] = 19;
                    fonts.push_back(font);
                }
            }
        }
    }
    // 7, 3, 0 and 2 wide and in that order: 2037 the widest year, the last the search reaches.
    for (const auto& [name, formats] : numeric) {
        TDigitFont font{name + "Year2037", formats};
        font.Digits = {18, 10, 17, 19, 10, 10, 10, 20, 10, 10};
        fonts.push_back(font);
    }
    // Kerned pairs where year, month and day touch: the parts' widths alone tell several dates
    // equally widest, and only measured whole does the kerned one show wider. 9 the widest
    // digit: 1999-09-09, -19 and -29 tell widest, and "92" kerned wider makes 1999-09-29 so.
    const TRegionalFormats basic = Formats("yyyymmdd", "hh:nn:ss");
    TDigitFont kerned{"BasicKerned92", basic};
    kerned.Digits[9] = 12;
    kerned.Kerning = {{"92", 1}};
    fonts.push_back(kerned);
    // Every digit alike, but "12" and "23" kerned wider: 2012-12-23 and the like.
    kerned = TDigitFont("BasicKerned12", basic);
    kerned.Kerning = {{"12", 9}, {"23", 5}};
    fonts.push_back(kerned);
    return fonts;
}

class WidestResultInADigitFont : public testing::TestWithParam<TDigitFont> {};

// The widest text is as wide as the widest of every text of 1902 to 2037 measured one by one.
TEST_P(WidestResultInADigitFont, IsAsWideAsTheWidestOfAll) {
    const TDigitFont& font = GetParam();
    const auto width = [&font](std::string_view text) { return font.Width(text); };
    const std::string widest = WidestResultText(font.Formats, width);
    EXPECT_EQ(font.Width(widest), BruteForceWidest(font.Formats, width)) << widest;
}

INSTANTIATE_TEST_SUITE_P(EveryPairOfDigits, WidestResultInADigitFont,
                         testing::ValuesIn(DigitFonts()), RowName<TDigitFont>);

}  // namespace
}  // namespace kestrova
