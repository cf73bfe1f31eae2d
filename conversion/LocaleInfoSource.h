// The regional settings of the system, asked item by item.
//
// Items are named and numbered as the Windows locale items are, so that every system answers
// the same questions:
//
//   source.GetLocaleInfo(LOCALE_SSHORTDATE)   // "M/d/yyyy" for US English
//   source.GetLocaleInfo(LOCALE_SDATE)        // "/"
//   source.GetLocaleInfo(LOCALE_ITIME)        // "0": 12-hour clock; "1": 24-hour clock
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kestrova {

inline constexpr std::uint32_t LOCALE_SDATE = 0x1D;            // date separator
inline constexpr std::uint32_t LOCALE_STIME = 0x1E;            // time separator
inline constexpr std::uint32_t LOCALE_SSHORTDATE = 0x1F;       // short date pattern
inline constexpr std::uint32_t LOCALE_SLONGDATE = 0x20;        // long date pattern
inline constexpr std::uint32_t LOCALE_ITIME = 0x23;            // "0" 12-hour, "1" 24-hour
inline constexpr std::uint32_t LOCALE_ITLZERO = 0x25;          // "1": hours with a leading zero
inline constexpr std::uint32_t LOCALE_S1159 = 0x28;            // morning marker
inline constexpr std::uint32_t LOCALE_S2359 = 0x29;            // afternoon marker
inline constexpr std::uint32_t LOCALE_SDAYNAME1 = 0x2A;        // Monday; 2 to 7 follow, 7 is Sunday
inline constexpr std::uint32_t LOCALE_SABBREVDAYNAME1 = 0x31;  // Mon; 2 to 7 follow
inline constexpr std::uint32_t LOCALE_SMONTHNAME1 = 0x38;      // January; 2 to 12 follow
inline constexpr std::uint32_t LOCALE_SABBREVMONTHNAME1 = 0x44;  // Jan; 2 to 12 follow
inline constexpr std::uint32_t LOCALE_ITIMEMARKPOSN = 0x1005;    // "1": marker before the time
inline constexpr std::uint32_t LOCALE_ICALENDARTYPE = 0x1009;    // "1": Gregorian

inline constexpr std::uint16_t LANG_CHINESE = 0x04;
inline constexpr std::uint16_t LANG_JAPANESE = 0x11;
inline constexpr std::uint16_t LANG_KOREAN = 0x12;

// Answers the regional settings of the system.
class LocaleInfoSource {
public:
    virtual ~LocaleInfoSource() = default;

    // Returns the text of locale item `item` (one of the LOCALE_ constants above), or nothing
    // when the item cannot be read. Texts are UTF-8.
    virtual std::optional<std::string> GetLocaleInfo(std::uint32_t item) const = 0;

    // Returns the primary language of the locale: LANG_CHINESE, LANG_JAPANESE, LANG_KOREAN, ...
    virtual std::uint16_t PrimaryLanguage() const = 0;
};

}  // namespace kestrova
