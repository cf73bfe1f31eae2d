/*
 * Checks that LocaleCharset turns a Windows locale identifier into the GDI character set that goes
 * with it. One parameterized test runs over a table of locales, and both the test names and the
 * failure messages are made per row.
 */
#include "LocaleCharset.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct TCharsetCase {
    const char* Name;
    LCID Locale;
    BYTE Charset;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing row would be printed as
// raw bytes.
void PrintTo(const TCharsetCase& row, std::ostream* out) {
    *out << row.Name;
}

class LocaleCharsetTest : public testing::TestWithParam<TCharsetCase> {};

// The character set of each locale's ANSI code page; a locale without one gets the default.
TEST_P(LocaleCharsetTest, IsTheCharsetOfTheLocalesAnsiCodePage) {
    // Hexadecimal makes the message match the table: 411 rather than 1041 for JaJp.
    EXPECT_EQ(kestrova::LocaleCharset(GetParam().Locale), GetParam().Charset)
        << std::hex << GetParam().Locale;
}

// ZhCn and ZhTw share the primary language 0x04 and differ only in the sublanguage bits, so a
// mapping by language alone would fail one of them.
INSTANTIATE_TEST_SUITE_P(Locales, LocaleCharsetTest,
                         testing::ValuesIn(std::vector<TCharsetCase>{
                             {"EnUs", 0x0409, ANSI_CHARSET},         // 1252
                             {"DeDe", 0x0407, ANSI_CHARSET},         // 1252
                             {"JaJp", 0x0411, SHIFTJIS_CHARSET},     // 932
                             {"KoKr", 0x0412, HANGUL_CHARSET},       // 949
                             {"ZhCn", 0x0804, GB2312_CHARSET},       // 936
                             {"ZhTw", 0x0404, CHINESEBIG5_CHARSET},  // 950
                             {"ArEg", 0x0C01, ARABIC_CHARSET},       // 1256
                             {"HeIl", 0x040D, HEBREW_CHARSET},       // 1255
                             {"ThTh", 0x041E, THAI_CHARSET},         // 874
                             {"RuRu", 0x0419, RUSSIAN_CHARSET},      // 1251
                             {"HiIn", 0x0439, DEFAULT_CHARSET},      // Unicode only
                         }),
                         kestrova::RowName<TCharsetCase>);

}  // namespace
