// The regional settings of a POSIX system: the LC_TIME locale of the user's environment.
//
//   TPosixLocaleInfo("de_DE.UTF-8").GetLocaleInfo(LOCALE_SSHORTDATE)   // "dd.mm.yyyy"
//   TPosixLocaleInfo("de_DE.UTF-8").GetLocaleInfo(LOCALE_SMONTHNAME1)  // "Januar"
//   TPosixLocaleInfo().PrimaryLanguage()   // with LANG=ja_JP.UTF-8: LANG_JAPANESE
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "LocaleInfoSource.h"

namespace kestrova {

// backed by newlocale(3) and nl_langinfo_l(3)
class TPosixLocaleInfo : public LocaleInfoSource {
public:
    // With `localeName` empty, the locale is the environment's LC_TIME locale (LC_ALL, else
    // LC_TIME, else LANG) as it is at each call; otherwise the locale of that name.
    explicit TPosixLocaleInfo(std::string localeName = {});

    // Returns the item in UTF-8, converted from the locale's character set. Nothing when the
    // locale cannot be opened, the item has no source in it, or its text cannot be converted.
    // LOCALE_SLONGDATE is never read: the C library has no long date format.
    std::optional<std::string> GetLocaleInfo(std::uint32_t item) const override;

    // Returns the Windows primary language of the locale's language code, 0 when it is not
    // known or the locale cannot be opened.
    std::uint16_t PrimaryLanguage() const override;

private:
    std::string LocaleName() const;

    std::string FixedName;  // empty: the environment's
};

}  // namespace kestrova
