#include "PosixLocaleInfo.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "StrftimeFormat.h"

namespace kestrova {
namespace {

struct TLocaleRelease {
    void operator()(locale_t locale) const noexcept { freelocale(locale); }
};
using TLocale = std::unique_ptr<std::remove_pointer_t<locale_t>, TLocaleRelease>;

struct TConverterRelease {
    void operator()(iconv_t converter) const noexcept { iconv_close(converter); }
};
using TConverter = std::unique_ptr<std::remove_pointer_t<iconv_t>, TConverterRelease>;

// Returns the name of the environment's LC_TIME locale, looked up as the C library does.
std::string EnvironmentLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "C";
}

// Returns the LC_TIME data of the locale `name`; empty when there is no such locale.
TLocale OpenLocale(const std::string& name) {
    return TLocale(newlocale(LC_TIME_MASK, name.c_str(), locale_t{}));
}

// Returns `text`, in the character set `codeset`, in UTF-8; nothing when it cannot be converted.
std::optional<std::string> ToUtf8(std::string_view text, const char* codeset) {
    const iconv_t handle = iconv_open("UTF-8", codeset);
    if (handle == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    const TConverter converter(handle);
    std::string converted(4 * text.size(), '\0');  // a UTF-8 character takes at most 4 bytes
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* out = converted.data();
    std::size_t outLeft = converted.size();
    if (iconv(converter.get(), &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
        return std::nullopt;
    }
    converted.resize(converted.size() - outLeft);
    return converted;
}

// Returns the LC_TIME item `item` of `locale` in UTF-8.
std::optional<std::string> Read(locale_t locale, nl_item item) {
    const std::string_view text = nl_langinfo_l(item, locale);
    const std::string_view codeset = nl_langinfo_l(_NL_TIME_CODESET, locale);
    if (codeset == "UTF-8") {
        return std::string(text);
    }
    return ToUtf8(text, codeset.data());
}

// Returns the place of `item` in the run of `count` items that starts at `first`, if it is in it.
std::optional<int> PlaceInRun(LocaleItem item, LocaleItem first, int count) {
    const int place = static_cast<int>(item) - static_cast<int>(first);
    return place >= 0 && place < count ? std::optional(place) : std::nullopt;
}

// Returns the C library's item for day `monday0` counted from Monday, in the series that starts
// with Sunday at `sunday`.
nl_item DayItem(nl_item sunday, int monday0) {
    return static_cast<nl_item>(sunday + (monday0 + 1) % 7);
}

std::string Flag(bool set) {
    return set ? "1" : "0";
}

std::optional<std::string> FlagOf(std::optional<bool> set) {
    return set ? std::optional(Flag(*set)) : std::nullopt;
}

std::optional<std::string> NameItemOf(locale_t locale, LocaleItem item) {
    if (const auto day = PlaceInRun(item, LocaleItem::FirstDayName, 7)) {
        return Read(locale, DayItem(DAY_1, *day));
    }
    if (const auto day = PlaceInRun(item, LocaleItem::FirstDayAbbreviation, 7)) {
        return Read(locale, DayItem(ABDAY_1, *day));
    }
    if (const auto month = PlaceInRun(item, LocaleItem::FirstMonthName, 12)) {
        return Read(locale, static_cast<nl_item>(MON_1 + *month));
    }
    if (const auto month = PlaceInRun(item, LocaleItem::FirstMonthAbbreviation, 12)) {
        return Read(locale, static_cast<nl_item>(ABMON_1 + *month));
    }
    return std::nullopt;
}

std::optional<std::string> DateItemOf(locale_t locale, LocaleItem item) {
    const auto format = Read(locale, D_FMT);
    if (!format) {
        return std::nullopt;
    }
    return item == LocaleItem::ShortDatePattern ? DatePatternOf(*format) : DateSeparatorOf(*format);
}

std::optional<std::string> TimeItemOf(locale_t locale, LocaleItem item) {
    const auto format = Read(locale, T_FMT);
    const auto ampmFormat = Read(locale, T_FMT_AMPM);
    if (!format || !ampmFormat) {
        return std::nullopt;
    }
    if (item == LocaleItem::TimeSeparator) {
        return TimeSeparatorOf(*format, *ampmFormat);
    }
    if (item == LocaleItem::MarkerBeforeTime) {
        // A 24-hour format seldom has a marker; then the 12-hour format tells where it goes.
        const auto before = MarkerBeforeHour(*format, *ampmFormat);
        return FlagOf(before ? before : MarkerBeforeHour(*ampmFormat, *ampmFormat));
    }
    const auto hour = HourFormOf(*format, *ampmFormat);
    if (!hour) {
        return std::nullopt;
    }
    return Flag(item == LocaleItem::TwentyFourHourClock ? hour->TwentyFourHour : hour->LeadingZero);
}

struct TLanguage {
    std::string_view Code;  // ISO 639-1
    Language Id;
};

constexpr TLanguage Languages[] = {
    {"zh", Language::Chinese},
    {"ja", Language::Japanese},
    {"ko", Language::Korean},
};

// Returns the language code of the locale name `name` ("de" of "de_DE.UTF-8@euro").
std::string_view LanguageCodeOf(std::string_view name) {
    return name.substr(0, name.find_first_of("_.@"));
}

}  // namespace

TPosixLocaleInfo::TPosixLocaleInfo(std::string localeName) : FFixedName(std::move(localeName)) {}

std::optional<std::string> TPosixLocaleInfo::ItemText(LocaleItem item) const {
    const TLocale locale = OpenLocale(LocaleName());
    if (!locale) {
        return std::nullopt;
    }
    switch (item) {
        case LocaleItem::MorningMarker:
            return Read(locale.get(), AM_STR);
        case LocaleItem::AfternoonMarker:
            return Read(locale.get(), PM_STR);
        case LocaleItem::ShortDatePattern:
        case LocaleItem::DateSeparator:
            return DateItemOf(locale.get(), item);
        case LocaleItem::TimeSeparator:
        case LocaleItem::TwentyFourHourClock:
        case LocaleItem::HourLeadingZero:
        case LocaleItem::MarkerBeforeTime:
            return TimeItemOf(locale.get(), item);
        case LocaleItem::LongDatePattern:
            return std::nullopt;  // the C library has no long date format
        case LocaleItem::CalendarType:
            return "1";  // Gregorian
        default:
            return NameItemOf(locale.get(), item);
    }
}

Language TPosixLocaleInfo::PrimaryLanguage() const {
    const std::string name = LocaleName();
    if (!OpenLocale(name)) {
        return Language::Other;
    }
    const std::string_view code = LanguageCodeOf(name);
    const auto language = std::ranges::find(Languages, code, &TLanguage::Code);
    return language == std::ranges::end(Languages) ? Language::Other : language->Id;
}

std::string TPosixLocaleInfo::LocaleName() const {
    return FFixedName.empty() ? EnvironmentLocaleName() : FFixedName;
}

}  // namespace kestrova
