/*
 * Maps a locale to its ANSI code page and that to a character set, falling back on
 * DEFAULT_CHARSET.
 */
#include "LocaleCharset.h"

namespace kestrova {

BYTE LocaleCharset(LCID locale) {
    DWORD codePage = 0;
    if (GetLocaleInfoW(locale, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                       reinterpret_cast<LPWSTR>(&codePage), sizeof codePage / sizeof(WCHAR)) == 0 ||
        codePage == CP_ACP) {
        return DEFAULT_CHARSET;
    }
    CHARSETINFO charset{};
    // TCI_SRCCODEPAGE takes the code page number itself in the pointer argument, not its address.
    if (!TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<ULONG_PTR>(codePage)), &charset,
                              TCI_SRCCODEPAGE)) {
        return DEFAULT_CHARSET;
    }
    return static_cast<BYTE>(charset.ciCharset);
}

}  // namespace kestrova
