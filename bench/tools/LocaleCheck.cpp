// Checks the date of every installed locale against the C library's own: for sampled stamps,
// the date part of SerialToText(), with the formats loaded through the platform's locale
// service, must equal what strftime("%x") prints in that locale. Where it does not (the era's
// year, the locale's own digits, a day padded with a blank), the day, month and year must still
// stand in strftime's order.
//
//   kestrova_localecheck                    // every locale `locale -a` lists
//   kestrova_localecheck de_DE.UTF-8 th_TH  // these
//
// A locale whose short date has no pattern (its %x uses a conversion without pattern letters)
// is reported by name as unexpressible: it takes the default pattern, whose order is compared
// too. Exits with 1 when any locale's order differs from strftime's.
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DateTimeText.h"
#include "PosixLocaleInfo.h"
#include "StampReading.h"

namespace {

// The ends of the range, the epoch, a leap day, single-digit days and months, and more spread
// over the whole range by a fixed sequence.
std::vector<std::int32_t> SampleStamps() {
    std::vector<std::int32_t> stamps = {std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::max(),
                                        0,
                                        -1,
                                        951'782'400,  // 2000-02-29 00:00:00
                                        1'234'567'890,
                                        1'700'000'000,
                                        -1'000'000'000};
    std::uint32_t state = 2'463'534'242;
    for (int k = 0; k < 400; ++k) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        stamps.push_back(static_cast<std::int32_t>(state));
    }
    return stamps;
}

std::vector<std::string> InstalledLocales() {
    std::vector<std::string> names;
    FILE* list = popen("locale -a", "r");
    if (list == nullptr) {
        return names;
    }
    char line[256];
    while (std::fgets(line, sizeof line, list) != nullptr) {
        std::string name(line);
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) {
            name.pop_back();
        }
        if (!name.empty()) {
            names.push_back(name);
        }
    }
    pclose(list);
    return names;
}

// Returns `text` in the character set `codeset` as UTF-8, or "?" when it cannot be converted.
std::string ToUtf8(const std::string& text, const char* codeset) {
    if (std::string_view(codeset) == "UTF-8") {
        return text;
    }
    const iconv_t converter = iconv_open("UTF-8", codeset);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return "?";
    }
    std::string converted(4 * text.size(), '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* out = converted.data();
    std::size_t outLeft = converted.size();
    const bool done =
        iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(converter);
    if (!done) {
        return "?";
    }
    converted.resize(converted.size() - outLeft);
    return converted;
}

// What strftime("%x") prints for `stamp` in `locale`, in UTF-8.
std::string CDate(locale_t locale, std::int32_t stamp) {
    const std::time_t seconds = stamp;
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    char text[256];
    const std::size_t length = strftime_l(text, sizeof text, "%x", &fields, locale);
    return ToUtf8(std::string(text, length), nl_langinfo_l(_NL_TIME_CODESET, locale));
}

std::time_t UnixSecondsOf(std::chrono::year_month_day day) {
    return std::chrono::sys_days(day).time_since_epoch() / std::chrono::seconds(1);
}

// Returns the order in which `dateText` shows the day, the month and the year ("DMY", "YMD"...).
// A field's place is where the text of a day first changes when only that field changes: by a
// week, by eight months, by 28 years, so that the weekday stays. No digits or names of the locale
// need to be known, nor whether the year is the era's.
std::string OrderOf(const std::function<std::string(std::time_t)>& dateText) {
    using namespace std::chrono;
    const year_month_day base = 2033y / November / 22;  // a Tuesday, as are the three below
    const std::pair<char, year_month_day> changes[] = {
        {'D', 2033y / November / 15}, {'M', 2033y / March / 22}, {'Y', 2005y / November / 22}};
    const std::string baseText = dateText(UnixSecondsOf(base));
    std::vector<std::pair<std::size_t, char>> places;
    for (const auto& [field, day] : changes) {
        const std::string text = dateText(UnixSecondsOf(day));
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

// Whether the date-time text `ours` begins with the date `date`, followed by nothing or by
// one blank and the time.
bool DatePartIs(const std::string& ours, const std::string& date) {
    return ours.starts_with(date) && (ours.size() == date.size() || ours[date.size()] == ' ');
}

// What one locale gives.
struct TLocaleResult {
    bool Exact = true;
    std::string FirstDifference;  // when not exact
    std::string OurOrder;
    std::string COrder;
};

TLocaleResult CheckLocale(locale_t locale, const kestrova::TPreparedFormats& formats,
                          const std::vector<std::int32_t>& stamps) {
    const auto ours = [&](std::time_t seconds) {
        return kestrova::SerialToText(
            kestrova::UnixStampToSerial(std::to_string(static_cast<std::int32_t>(seconds))),
            formats);
    };
    TLocaleResult result;
    for (const std::int32_t stamp : stamps) {
        const std::string text = ours(stamp);
        const std::string date = CDate(locale, stamp);
        if (!DatePartIs(text, date)) {
            result.Exact = false;
            result.FirstDifference = "stamp " + std::to_string(stamp) + " gives \"" + text +
                                     "\", strftime(\"%x\") \"" + date + "\" (pattern \"" +
                                     formats.Formats().DatePatternShort + "\")";
            break;
        }
    }
    // At midnight the text is the date alone.
    result.OurOrder = OrderOf(ours);
    result.COrder = OrderOf([&](std::time_t seconds) { return CDate(locale, seconds); });
    return result;
}

void List(const char* what, const std::vector<std::string>& items) {
    std::printf("%s: %zu\n", what, items.size());
    for (const std::string& item : items) {
        std::printf("  %s\n", item.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> names(argv + 1, argv + argc);
    if (names.empty()) {
        names = InstalledLocales();
    }
    const std::vector<std::int32_t> stamps = SampleStamps();

    std::vector<std::string> unreadable;
    std::vector<std::string> unexpressible;
    std::vector<std::string> otherText;
    std::vector<std::string> otherOrder;
    std::vector<std::string> usOrderAgainstOwn;
    int exact = 0;
    int sameOrder = 0;
    for (const std::string& name : names) {
        const locale_t locale = newlocale(LC_TIME_MASK, name.c_str(), locale_t{});
        if (locale == locale_t{}) {
            unreadable.push_back(name);
            continue;
        }
        const kestrova::TPosixLocaleInfo info(name);
        if (!info.ItemText(kestrova::LocaleItem::ShortDatePattern)) {
            unexpressible.push_back(
                name + " (%x is \"" +
                ToUtf8(nl_langinfo_l(D_FMT, locale), nl_langinfo_l(_NL_TIME_CODESET, locale)) +
                "\")");
        }
        const kestrova::TPreparedFormats formats(kestrova::LoadRegionalFormats(info));
        const TLocaleResult result = CheckLocale(locale, formats, stamps);
        exact += result.Exact ? 1 : 0;
        if (result.OurOrder == result.COrder) {
            ++sameOrder;
            if (!result.Exact) {
                otherText.push_back(name + ": " + result.FirstDifference);
            }
        } else {
            otherOrder.push_back(name + ": " + result.OurOrder + " where strftime(\"%x\") has " +
                                 result.COrder + "; " + result.FirstDifference);
            if (result.OurOrder == "MDY") {
                usOrderAgainstOwn.push_back(name);
            }
        }
        freelocale(locale);
    }

    std::printf("locales listed: %zu, stamps per locale: %zu\n", names.size(), stamps.size());
    std::printf("checked: %zu, exact: %d, day, month and year in strftime's order: %d\n",
                names.size() - unreadable.size(), exact, sameOrder);
    List("same order, other text", otherText);
    List("other order", otherOrder);
    List("month-day-year where the locale's own order differs", usOrderAgainstOwn);
    List("unexpressible (the default pattern)", unexpressible);
    List("unreadable", unreadable);
    return otherOrder.empty() ? 0 : 1;
}
