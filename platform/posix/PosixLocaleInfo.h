// The regional settings of a POSIX system: the LC_TIME locale of the user's environment.
//
//   TPosixLocaleInfo("de_DE.UTF-8").ItemText(LocaleItem::ShortDatePattern)   // "dd.mm.yyyy"
//   TPosixLocaleInfo("de_DE.UTF-8").ItemText(MonthNameItem(0))               // "Januar"
//   TPosixLocaleInfo().PrimaryLanguage()   // with LANG=ja_JP.UTF-8: Language::Japanese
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
    // LongDatePattern is never read: the C library has no long date format.
    std::optional<std::string> ItemText(LocaleItem item) const override;

    // Returns the language of the locale's language code; Other when the locale cannot be
    // opened.
    Language PrimaryLanguage() const override;

private:
    std::string LocaleName() const;

    std::string FFixedName;  // empty: the environment's
};

}  // namespace kestrova
