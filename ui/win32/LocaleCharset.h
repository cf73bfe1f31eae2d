// The character set in which a font shows a locale's script: the one of the locale's ANSI code
// page, so that the font mapper picks a face with the locale's glyphs (a font made with
// DEFAULT_CHARSET follows the process's code page, which is UTF-8 for our programs, and finds
// no Chinese, Japanese or Korean face).
//
//   LocaleCharset(0x0411)   // SHIFTJIS_CHARSET (ja-JP, code page 932)
//   LocaleCharset(0x0439)   // DEFAULT_CHARSET (hi-IN has no ANSI code page of its own)
#pragma once

#include <windows.h>

namespace kestrova {

// Returns the character set of `locale`'s ANSI code page, or DEFAULT_CHARSET when the locale
// has none (a Unicode-only locale) or it maps to no character set.
BYTE LocaleCharset(LCID locale);

}  // namespace kestrova
