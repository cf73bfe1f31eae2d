// Our headers come before <windows.h>: winnls.h defines LOCALE_SDATE, LANG_CHINESE and the
// like as macros, which would otherwise rewrite our constants of the same names. Past this
// point those names are Windows' macros; item numbers are passed through unchanged, and the
// check below proves that ours and Windows' agree.
#include "Win32LocaleInfo.h"

#include <array>

namespace {

constexpr std::array OurItems = {
    kestrova::LOCALE_SDATE,         kestrova::LOCALE_STIME,
    kestrova::LOCALE_SSHORTDATE,    kestrova::LOCALE_SLONGDATE,
    kestrova::LOCALE_ITIME,         kestrova::LOCALE_ITLZERO,
    kestrova::LOCALE_S1159,         kestrova::LOCALE_S2359,
    kestrova::LOCALE_SDAYNAME1,     kestrova::LOCALE_SABBREVDAYNAME1,
    kestrova::LOCALE_SMONTHNAME1,   kestrova::LOCALE_SABBREVMONTHNAME1,
    kestrova::LOCALE_ITIMEMARKPOSN, kestrova::LOCALE_ICALENDARTYPE,
};
constexpr std::array<std::uint32_t, 3> OurLanguages = {
    kestrova::LANG_CHINESE, kestrova::LANG_JAPANESE, kestrova::LANG_KOREAN};

}  // namespace

#include <windows.h>

// winnls.h also maps GetLocaleInfo to GetLocaleInfoA; here it is our member's name.
#undef GetLocaleInfo

static_assert(OurItems == std::array<std::uint32_t, OurItems.size()>{
                              LOCALE_SDATE, LOCALE_STIME, LOCALE_SSHORTDATE, LOCALE_SLONGDATE,
                              LOCALE_ITIME, LOCALE_ITLZERO, LOCALE_S1159, LOCALE_S2359,
                              LOCALE_SDAYNAME1, LOCALE_SABBREVDAYNAME1, LOCALE_SMONTHNAME1,
                              LOCALE_SABBREVMONTHNAME1, LOCALE_ITIMEMARKPOSN,
                              LOCALE_ICALENDARTYPE});
static_assert(OurLanguages ==
              std::array<std::uint32_t, 3>{LANG_CHINESE, LANG_JAPANESE, LANG_KOREAN});

namespace kestrova {

std::optional<std::string> TWin32LocaleInfo::GetLocaleInfo(std::uint32_t item) const {
    // 255 bytes and the terminating zero; a longer item fails with ERROR_INSUFFICIENT_BUFFER.
    // LOCALE_USE_CP_ACP: the process's code page (UTF-8), not the locale's own.
    std::array<char, 256> buffer{};
    const int written = GetLocaleInfoA(GetThreadLocale(), item | LOCALE_USE_CP_ACP, buffer.data(),
                                       static_cast<int>(buffer.size()));
    if (written <= 0) {
        return std::nullopt;
    }
    return std::string(buffer.data(), static_cast<std::size_t>(written - 1));
}

std::uint16_t TWin32LocaleInfo::PrimaryLanguage() const {
    return PRIMARYLANGID(LANGIDFROMLCID(GetThreadLocale()));
}

}  // namespace kestrova
