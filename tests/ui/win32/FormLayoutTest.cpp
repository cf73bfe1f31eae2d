/*
 * Checks ReadFormLayout on the layout embedded in the running executable, on a short text with
 * comments and CR LF line ends, and on malformed texts, which must all give std::nullopt. The
 * embedded text is viewed in place in the module's resource memory and parsed from there. Results
 * are compared as whole TControlLayout values, so a wrong place, size, tab order or caption fails
 * alike.
 */
#include "FormLayout.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "Resources.h"

namespace {

using kestrova::ReadFormLayout;
using kestrova::TControlLayout;

// The layout the program embeds, as the program reads it.
std::string_view EmbeddedLayout() {
    const HMODULE module = GetModuleHandleA(nullptr);
    const HRSRC resource = FindResourceA(module, KESTROVA_FORM1_LAYOUT, RT_RCDATA);
    if (!resource) {
        // An empty text has no Form line, so ReadFormLayout gives nothing and the test's
        // ASSERT_TRUE stops on a missing resource.
        return {};
    }
    // The view stays valid without a copy because a resource lives as long as its module, here the
    // test program itself. RT_RCDATA is raw bytes with no closing NUL promised, so the length
    // comes from SizeofResource.
    return {static_cast<const char*>(LockResource(LoadResource(module, resource))),
            SizeofResource(module, resource)};
}

// Pixels at 96 DPI, tab order, texts: the window as it was designed.
TEST(FormLayoutTest, EmbeddedLayoutIsForm1AsDesigned) {
    const auto layout = ReadFormLayout(EmbeddedLayout());
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->Form, (TControlLayout{"Form1", "Form", 192, 107, 354, 94, -1, "Kestrova"}));
    EXPECT_EQ(layout->FontName, "MS Sans Serif");
    EXPECT_EQ(layout->FontHeight, -11);
    const std::vector<TControlLayout> controls = {
        {"Label1", "Label", 48, 40, 26, 13, -1, "UNIX"},
        {"Label2", "Label", 256, 40, 44, 13, -1, "Windows"},
        {"Button1", "Button", 135, 10, 75, 21, 0, "->"},
        {"Edit1", "Edit", 8, 10, 121, 21, 1, ""},
        {"Edit2", "Edit", 216, 10, 121, 21, 2, ""},
        {"CheckBox1", "CheckBox", 126, 42, 97, 17, 3, "Source is GMT"},
    };
    // Vector equality is ordered: the controls must come in this sequence, not just with these
    // values.
    EXPECT_EQ(layout->Controls, controls);
}

TEST(FormLayoutTest, SkipsCommentsAndBlankLinesAndTakesCrLf) {
    const auto layout = ReadFormLayout(
        "# a comment\r\n\r\nForm F 1 2 3 4 \"A title\"\r\n  Font \"X\" -8\r\n"
        "Control L Label 5 6 7 8 - \"\"\r\n");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->Form.Text, "A title");
    EXPECT_EQ(layout->FontName, "X");
    ASSERT_EQ(layout->Controls.size(), 1u);
    // The "-" in the tab order's place is read as -1.
    EXPECT_EQ(layout->Controls[0], (TControlLayout{"L", "Label", 5, 6, 7, 8, -1, ""}));
}

class FormLayoutMalformedTest : public testing::TestWithParam<const char*> {};

TEST_P(FormLayoutMalformedTest, GivesNothing) {
    EXPECT_EQ(ReadFormLayout(GetParam()), std::nullopt);
}

// The seventh text writes the tab order as a literal -1, which is refused although "-" yields that
// value. The eighth has too few fields before its caption, and the last opens a line with an
// unknown word.
INSTANTIATE_TEST_SUITE_P(
    Texts, FormLayoutMalformedTest,
    testing::Values("",                        // no Form
                    "Form F 1 2 3 4 \"T\"\n",  // no Font
                    "Font \"X\" -8\n",         // no Form
                    "Form F 1 2 3 4 \"T\"\nForm G 1 2 3 4 \"T\"\nFont \"X\" -8\n",
                    "Form F 1 2 3 4 \"T\nFont \"X\" -8\n",    // open quote
                    "Form F 1 2 x 4 \"T\"\nFont \"X\" -8\n",  // not a number
                    "Form F 1 2 3 4 \"T\"\nFont \"X\" -8\nControl B Button 1 2 3 4 -1 \"\"\n",
                    "Form F 1 2 3 4 \"T\"\nFont \"X\" -8\nControl B Button 1 2 3 \"\"\n",
                    "Form F 1 2 3 4 \"T\"\nFont \"X\" -8\nWidget B 1\n"));

}  // namespace
