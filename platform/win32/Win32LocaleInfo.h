// The regional settings of Windows, read from the locale of the calling thread.
//
//   TWin32LocaleInfo().ItemText(LocaleItem::DateSeparator)   // "." when the thread's locale is
//                                                            // German
//
// Texts come in the process's ANSI code page, which the program's manifest sets to UTF-8.
#pragma once

#include <optional>
#include <string>

#include "LocaleInfoSource.h"

namespace kestrova {

// backed by GetLocaleInfoA on GetThreadLocale()
class TWin32LocaleInfo final : public LocaleInfoSource {
public:
    // Returns the item's text, or nothing when Windows cannot give it or it is longer than
    // 255 bytes.
    std::optional<std::string> ItemText(LocaleItem item) const override;

    // Returns the language of PRIMARYLANGID of the thread's locale.
    Language PrimaryLanguage() const override;
};

}  // namespace kestrova
