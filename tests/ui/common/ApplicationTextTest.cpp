#include "ApplicationText.h"

#include <gtest/gtest.h>

namespace {

struct TTextCase {
    const char* In;
    const char* Out;
};

class ApplicationTitleTest : public testing::TestWithParam<TTextCase> {};

TEST_P(ApplicationTitleTest, IsTheFileNameUpToItsFirstDot) {
    EXPECT_EQ(kestrova::ApplicationTitle(GetParam().In), GetParam().Out);
}

const TTextCase TitleCases[] = {
    {"C:\\Tools\\CONVERT.EXE", "Convert"},
    {"FIZZ.EXE", "Fizz"},
    {"kestrova.exe", "kestrova"},                  // the first character as it is
    {"C:\\my.tools\\MyTool.Final.exe", "Mytool"},  // dots in the directory do not count
    {"D:KESTROVA.EXE", "Kestrova"},                // a drive without a directory
    {"Z:/opt/bin/KESTROVA", "Kestrova"},           // no extension
    {"C:\\x\\\xC3\x84RGER.EXE", "\xC3\x84rger"},   // UTF-8 kept; the ASCII after it lowered
    {"C:\\x\\.hidden.exe", ""},
    {"kestrova", "kestrova"},  // the Linux program
    {"/usr/bin/my.app.exe", "my"},
    {"/opt/k.1/bin/kEsTrOvA", "kestrova"},
    {"/bin/\xC3\x89\x44ITION", "\xC3\x89\x64ition"},  // "\x44" is D, "\x64" d
};
INSTANTIATE_TEST_SUITE_P(FileNames, ApplicationTitleTest, testing::ValuesIn(TitleCases));

class ErrorBoxTextTest : public testing::TestWithParam<TTextCase> {};

TEST_P(ErrorBoxTextTest, EndsWithAPeriodWhenTheLastByteSortsAfterIt) {
    EXPECT_EQ(kestrova::ErrorBoxText(GetParam().In), GetParam().Out);
}

const TTextCase ErrorCases[] = {
    {"'' is not a valid integer value", "'' is not a valid integer value."},
    {"'12:00' is not a valid integer value", "'12:00' is not a valid integer value."},
    {"Done.", "Done."},
    {"Stop!", "Stop!"},               // '!' sorts before '.'
    {"a-b-", "a-b-"},                 // '-' is the byte just before '.'
    {"path/", "path/."},              // '/' the byte just after
    {"caf\xC3\xA9", "caf\xC3\xA9."},  // bytes above 127 sort after '.'
    {"", ""},
};
INSTANTIATE_TEST_SUITE_P(Messages, ErrorBoxTextTest, testing::ValuesIn(ErrorCases));

}  // namespace
