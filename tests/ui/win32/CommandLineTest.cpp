// The Windows program's command line, read: kestrova.exe [--gmt] [--] [STAMP], with -h, -?,
// --help, -v and --version.
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "RowName.h"
#include "StampReading.h"

namespace {

using kestrova::ReadCommandLine;
using kestrova::TCommandLine;
using kestrova::TOpening;
using TRequest = kestrova::TCommandLine::TRequest;

// One row of the table. Read is the whole expected result, not only the request.
struct TReadCase {
    const char* Name;
    std::vector<std::wstring> Arguments;
    TCommandLine Read;
};

// GoogleTest finds this through the namespace of TReadCase and calls it when it prints a
// parameter. Without it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const TReadCase& row, std::ostream* out) {
    *out << row.Name;
}

class CommandLineReadTest : public testing::TestWithParam<TReadCase> {};

TEST_P(CommandLineReadTest, GivesTheRequestAndTheOpening) {
    const TCommandLine read = ReadCommandLine(GetParam().Arguments);
    // Compared field by field, so a failure tells which part differs. The opening counts for help
    // and version too: after "1 2 --help" it must equal the default one, with nothing kept from
    // the arguments before the option.
    EXPECT_EQ(read.Request, GetParam().Read.Request);
    EXPECT_EQ(read.Opening.Stamp, GetParam().Read.Opening.Stamp);
    EXPECT_EQ(read.Opening.SourceIsGmt, GetParam().Read.Opening.SourceIsGmt);
}

// No stamp (std::nullopt) and an empty stamp (L"") are different results: the first comes from no
// argument or a lone "--", the second from an argument that is there but empty.
TCommandLine Open(std::optional<std::wstring> stamp, bool sourceIsGmt) {
    return {TRequest::OpenWindow, TOpening{std::move(stamp), sourceIsGmt}};
}

const TCommandLine Help{TRequest::ShowHelp, {}};
const TCommandLine Version{TRequest::ShowVersion, {}};

// Rows with the same arguments in another order pin down that position does not matter before
// "--": "--gmt" counts on either side of the stamp, and "-h --version 1" gives the version
// although the help was asked first. Two stamps are no error once "--help" is among the arguments.
// Only the first "--" ends the options, so a second one is itself the stamp.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineReadTest,
    testing::ValuesIn(std::vector<TReadCase>{
        {"None", {}, Open(std::nullopt, false)},
        {"Stamp", {L"1700000000"}, Open(L"1700000000", false)},
        {"GmtStamp", {L"--gmt", L"1700000000"}, Open(L"1700000000", true)},
        {"StampGmt", {L"1700000000", L"--gmt"}, Open(L"1700000000", true)},
        {"GmtTwice", {L"--gmt", L"--gmt", L"1"}, Open(L"1", true)},
        {"GmtAlone", {L"--gmt"}, Open(std::nullopt, true)},
        {"NegativeAfterDoubleDash", {L"--gmt", L"--", L"-1"}, Open(L"-1", true)},
        {"OptionAfterDoubleDashIsTheStamp", {L"--", L"--gmt"}, Open(L"--gmt", false)},
        {"DoubleDashAfterDoubleDashIsTheStamp", {L"--", L"--"}, Open(L"--", false)},
        {"DoubleDashAlone", {L"--"}, Open(std::nullopt, false)},
        {"DashAloneIsTheStamp", {L"-"}, Open(L"-", false)},
        {"EmptyStamp", {L""}, Open(L"", false)},
        {"BlanksKept", {L" 17 "}, Open(L" 17 ", false)},
        {"NotAStampStillOpens", {L"12:00"}, Open(L"12:00", false)},
        {"FullWidthDigitsAsGiven", {L"\uff11\uff17"}, Open(L"\uff11\uff17", false)},
        {"HebrewAsGiven", {L"\u05d0\u05d1"}, Open(L"\u05d0\u05d1", false)},
        {"Help", {L"--help"}, Help},
        {"HelpShort", {L"-h"}, Help},
        {"HelpQuestionMark", {L"-?"}, Help},
        {"HelpBeforeTwoStamps", {L"1", L"2", L"--help"}, Help},
        {"Version", {L"--version"}, Version},
        {"VersionShort", {L"-v"}, Version},
        {"VersionBeforeHelp", {L"-h", L"--version", L"1"}, Version},
    }),
    kestrova::RowName<TReadCase>);

// An option that is not known, and a second stamp, are refused in an error that quotes the
// argument (UTF-8: this process's ANSI code page), ahead of the help and the version.
struct TRefusedCase {
    const char* Name;
    std::vector<std::wstring> Arguments;
    // A std::string, so that EXPECT_EQ compares characters; two C strings would be compared by
    // address.
    std::string Message;
    // Where the argument stands in Message, counted in bytes from 0 and without the quotation
    // marks.
    kestrova::TTextSpan Quoted;
};

void PrintTo(const TRefusedCase& row, std::ostream* out) {
    *out << row.Name;
}

class CommandLineRefusedTest : public testing::TestWithParam<TRefusedCase> {};

TEST_P(CommandLineRefusedTest, ThrowsQuotingTheArgument) {
    try {
        ReadCommandLine(GetParam().Arguments);
        // Reached only when the call returns. An exception of another type is not caught here, and
        // GoogleTest reports it as a failure of the row.
        ADD_FAILURE() << "no error";
    } catch (const kestrova::EConvertError& error) {
        EXPECT_EQ(error.what(), GetParam().Message);
        EXPECT_EQ(error.Quoted().Offset, GetParam().Quoted.Offset);
        EXPECT_EQ(error.Quoted().Length, GetParam().Quoted.Length);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineRefusedTest,
    testing::ValuesIn(std::vector<TRefusedCase>{
        {"UnknownLong", {L"--utc"}, "Unknown option '--utc'.", {16, 5}},
        {"UnknownShort", {L"-x", L"1"}, "Unknown option '-x'.", {16, 2}},
        {"NegativeStampWithoutDoubleDash", {L"-1"}, "Unknown option '-1'.", {16, 2}},
        {"SingleDashGmt", {L"-gmt"}, "Unknown option '-gmt'.", {16, 4}},
        {"GmtWithValue", {L"--gmt=1"}, "Unknown option '--gmt=1'.", {16, 7}},
        {"UnknownBeforeHelp", {L"--help", L"--x"}, "Unknown option '--x'.", {16, 3}},
        {"UnknownNonAscii", {L"--\u05d0"}, "Unknown option '--\xd7\x90'.", {16, 4}},
        {"TwoStamps", {L"1", L"2"}, "One stamp at most: '2' is one too many.", {20, 1}},
        {"StampAfterDoubleDashToo",
         {L"1", L"--", L"-2"},
         "One stamp at most: '-2' is one too many.",
         {20, 2}},
    }),
    kestrova::RowName<TRefusedCase>);

// The help names the program as the title does and says every option.
TEST(CommandLineHelpTest, SaysHowTheProgramIsCalled) {
    // A name other than the program's own, so that a name fixed in the help text would fail.
    const std::string help = kestrova::CommandLineHelp("Convert");
    EXPECT_TRUE(help.starts_with("Usage: Convert [--gmt] [--] [STAMP]\n")) << help;
    for (const char* option : {"--gmt", "--help", "-h", "--version", "-v", "Convert -- -1"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

}  // namespace
