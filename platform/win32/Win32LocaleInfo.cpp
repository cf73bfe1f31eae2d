#include "Win32LocaleInfo.h"

#include <windows.h>

#include <array>

namespace kestrova {
namespace {

// Windows' locale item for each of ours, in the order of LocaleItem.
constexpr std::array<LCTYPE, 10> SingleItems = {
    LOCALE_SDATE,   LOCALE_STIME, LOCALE_SSHORTDATE, LOCALE_SLONGDATE,     LOCALE_ITIME,
    LOCALE_ITLZERO, LOCALE_S1159, LOCALE_S2359,      LOCALE_ITIMEMARKPOSN, LOCALE_ICALENDARTYPE,
};
static_assert(SingleItems.size() == static_cast<std::size_t>(LocaleItem::FirstDayName));

// The runs of names are runs in Windows too, in the same order of days and months.
static_assert(LOCALE_SDAYNAME7 == LOCALE_SDAYNAME1 + 6);
static_assert(LOCALE_SABBREVDAYNAME7 == LOCALE_SABBREVDAYNAME1 + 6);
static_assert(LOCALE_SMONTHNAME12 == LOCALE_SMONTHNAME1 + 11);
static_assert(LOCALE_SABBREVMONTHNAME12 == LOCALE_SABBREVMONTHNAME1 + 11);

struct TNameRun {
    LocaleItem First;
    int Count;
    LCTYPE WindowsFirst;
};

constexpr std::array<TNameRun, 4> NameRuns = {{
    {LocaleItem::FirstDayName, 7, LOCALE_SDAYNAME1},
    {LocaleItem::FirstDayAbbreviation, 7, LOCALE_SABBREVDAYNAME1},
    {LocaleItem::FirstMonthName, 12, LOCALE_SMONTHNAME1},
    {LocaleItem::FirstMonthAbbreviation, 12, LOCALE_SABBREVMONTHNAME1},
}};

// Returns Windows' item for `item`, or 0 (no item) for a value beyond ours.
LCTYPE WindowsItemOf(LocaleItem item) {
    const int number = static_cast<int>(item);
    if (number < static_cast<int>(SingleItems.size())) {
        return SingleItems[static_cast<std::size_t>(number)];
    }
    for (const TNameRun& run : NameRuns) {
        const int place = number - static_cast<int>(run.First);
        if (place >= 0 && place < run.Count) {
            return run.WindowsFirst + static_cast<LCTYPE>(place);
        }
    }
    return 0;
}

}  // namespace

std::optional<std::string> TWin32LocaleInfo::ItemText(LocaleItem item) const {
    const LCTYPE windowsItem = WindowsItemOf(item);
    if (windowsItem == 0) {
        return std::nullopt;
    }
    // 255 bytes and the terminating zero; a longer item fails with ERROR_INSUFFICIENT_BUFFER.
    // LOCALE_USE_CP_ACP: the process's code page (UTF-8), not the locale's own.
    std::array<char, 256> buffer{};
    const int written = GetLocaleInfoA(GetThreadLocale(), windowsItem | LOCALE_USE_CP_ACP,
                                       buffer.data(), static_cast<int>(buffer.size()));
    if (written <= 0) {
        return std::nullopt;
    }
    return std::string(buffer.data(), static_cast<std::size_t>(written - 1));
}

Language TWin32LocaleInfo::PrimaryLanguage() const {
    switch (PRIMARYLANGID(LANGIDFROMLCID(GetThreadLocale()))) {
        case LANG_CHINESE:
            return Language::Chinese;
        case LANG_JAPANESE:
            return Language::Japanese;
        case LANG_KOREAN:
            return Language::Korean;
        default:
            return Language::Other;
    }
}

}  // namespace kestrova
