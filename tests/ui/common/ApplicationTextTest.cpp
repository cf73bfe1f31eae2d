#include "ApplicationText.h"

#include <gtest/gtest.h>

#include "RowName.h"

namespace {

struct TTextCase {
    const char* Name;
    const char* In;
    const char* Out;
};

class ApplicationTitleTest : public testing::TestWithParam<TTextCase> {};

TEST_P(ApplicationTitleTest, IsTheFileNameUpToItsFirstDot) {
    EXPECT_EQ(kestrova::ApplicationTitle(GetParam().In), GetParam().Out);
}

const TTextCase TitleCases[] = {
    {"WindowsPath", "C:\\Tools\\CONVERT.EXE", "Convert"},
    {"FileNameAlone", "FIZZ.EXE", "Fizz"},
    {"FirstCharacterAsItIs", "kestrova.exe", "kestrova"},  // the first character as it is
    {"DotsInTheDirectory", "C:\\my.tools\\MyTool.Final.exe",
     "Mytool"},                                                // dots in the directory do not count
    {"DriveWithoutADirectory", "D:KESTROVA.EXE", "Kestrova"},  // a drive without a directory
    {"NoExtension", "Z:/opt/bin/KESTROVA", "Kestrova"},        // no extension
    {"Utf8Kept", "C:\\x\\\xC3\x84RGER.EXE",
     "\xC3\x84rger"},  // UTF-8 kept; the ASCII after it lowered
    {"DotFirst", "C:\\x\\.hidden.exe", ""},
    {"LinuxProgram", "kestrova", "kestrova"},  // the Linux program
    {"LinuxPathWithDots", "/usr/bin/my.app.exe", "my"},
    {"LinuxDotsInTheDirectory", "/opt/k.1/bin/kEsTrOvA", "kestrova"},
    {"LinuxUtf8Kept", "/bin/\xC3\x89\x44ITION", "\xC3\x89\x64ition"},  // "\x44" is D, "\x64" d
};
INSTANTIATE_TEST_SUITE_P(FileNames, ApplicationTitleTest, testing::ValuesIn(TitleCases),
                         kestrova::RowName<TTextCase>);

class ErrorBoxTextTest : public testing::TestWithParam<TTextCase> {};

TEST_P(ErrorBoxTextTest, EndsWithAPeriodWhenTheLastByteSortsAfterIt) {
    EXPECT_EQ(kestrova::ErrorBoxText(GetParam().In), GetParam().Out);
}

const TTextCase ErrorCases[] = {
    {"EmptyStampMessage", "'' is not a valid integer value", "'' is not a valid integer value."},
    {"StampMessage", "'12:00' is not a valid integer value",
     "'12:00' is not a valid integer value."},
    {"EndsWithAPeriod", "Done.", "Done."},
    {"EndsWithAnExclamationMark", "Stop!", "Stop!"},  // '!' sorts before '.'
    {"EndsWithAHyphen", "a-b-", "a-b-"},              // '-' is the byte just before '.'
    {"EndsWithASlash", "path/", "path/."},            // '/' the byte just after
    {"EndsWithUtf8", "caf\xC3\xA9", "caf\xC3\xA9."},  // bytes above 127 sort after '.'
    {"Empty", "", ""},
};
INSTANTIATE_TEST_SUITE_P(Messages, ErrorBoxTextTest, testing::ValuesIn(ErrorCases),
                         kestrova::RowName<TTextCase>);

}  // namespace
