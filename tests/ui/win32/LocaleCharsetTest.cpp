#include "LocaleCharset.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TCharsetCase {
    LCID Locale;
    BYTE Charset;
};

class LocaleCharsetTest : public testing::TestWithParam<TCharsetCase> {};

// The character set of each locale's ANSI code page; a locale without one gets the default.
TEST_P(LocaleCharsetTest, IsTheCharsetOfTheLocalesAnsiCodePage) {
    EXPECT_EQ(kestrova::LocaleCharset(GetParam().Locale), GetParam().Charset)
        << std::hex << GetParam().Locale;
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleCharsetTest,
                         testing::ValuesIn(std::vector<TCharsetCase>{
                             {0x0409, ANSI_CHARSET},         // en-US, 1252
                             {0x0407, ANSI_CHARSET},         // de-DE, 1252
                             {0x0411, SHIFTJIS_CHARSET},     // ja-JP, 932
                             {0x0412, HANGUL_CHARSET},       // ko-KR, 949
                             {0x0804, GB2312_CHARSET},       // zh-CN, 936
                             {0x0404, CHINESEBIG5_CHARSET},  // zh-TW, 950
                             {0x0C01, ARABIC_CHARSET},       // ar-EG, 1256
                             {0x040D, HEBREW_CHARSET},       // he-IL, 1255
                             {0x041E, THAI_CHARSET},         // th-TH, 874
                             {0x0419, RUSSIAN_CHARSET},      // ru-RU, 1251
                             {0x0439, DEFAULT_CHARSET},      // hi-IN, Unicode only
                         }));

}  // namespace
