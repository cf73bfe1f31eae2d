// Form1's stored layout, the one both front ends are made from: Unit1.ui as the build writes it
// for the Windows front end (ui/win32/MakeFormLayout.py), read back; and the reader itself.
#include "FormLayout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "RowName.h"

namespace {

using kestrova::ReadFormLayout;
using kestrova::TControlLayout;

std::string StoredForm1Layout() {
    std::ifstream file(KESTROVA_FORM1_LAYOUT_FILE, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The window as it was designed, the one table of it: pixels at 96 DPI, the form's position and
// outer size, its font, and each control's class, place, tab order and text in creation order.
TEST(Form1LayoutTest, IsTheWindowAsDesigned) {
    const auto layout = ReadFormLayout(StoredForm1Layout());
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
    EXPECT_EQ(layout->Controls, controls);
    // The client area the controls were placed in: Unit1.ui's own size, the Qt window's.
    EXPECT_EQ(kestrova::StoredClientSize(*layout), (kestrova::TClientSize{346, 67}));
}

TEST(FormLayoutTest, SkipsCommentsAndBlankLinesAndTakesCrLf) {
    const auto layout = ReadFormLayout(
        "# a comment\r\n\r\nForm F 1 2 3 4 \"A title\"\r\n  Font \"X\" -8\r\n"
        "Control L Label 5 6 7 8 - \"\"\r\n");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->Form.Text, "A title");
    EXPECT_EQ(layout->FontName, "X");
    ASSERT_EQ(layout->Controls.size(), 1u);
    EXPECT_EQ(layout->Controls[0], (TControlLayout{"L", "Label", 5, 6, 7, 8, -1, ""}));
}

// A layout of one line too many or too few, or of one malformed line, is no layout.
struct TMalformedLayout {
    const char* Name;
    std::string Text;
};

// A Form and a Font line that are well formed, for the cases of a malformed Control line.
const std::string FormAndFont = "Form F 1 2 3 4 \"T\"\nFont \"X\" -8\n";

void PrintTo(const TMalformedLayout& layout, std::ostream* out) {
    *out << layout.Name;
}

class FormLayoutMalformedTest : public testing::TestWithParam<TMalformedLayout> {};

TEST_P(FormLayoutMalformedTest, GivesNothing) {
    EXPECT_EQ(ReadFormLayout(GetParam().Text), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FormLayoutMalformedTest,
    testing::Values(
        TMalformedLayout{"Empty", ""}, TMalformedLayout{"NoFont", "Form F 1 2 3 4 \"T\"\n"},
        TMalformedLayout{"NoForm", "Font \"X\" -8\n"},
        TMalformedLayout{"FormRepeated", FormAndFont + "Form G 1 2 3 4 \"T\"\n"},
        TMalformedLayout{"FontRepeated", FormAndFont + "Font \"X\" -8\n"},
        TMalformedLayout{"ControlRepeated", FormAndFont + "Control B Button 1 2 3 4 0 \"\"\n"
                                                          "Control B Button 1 2 3 4 1 \"\"\n"},
        TMalformedLayout{"TabOrderShared", FormAndFont + "Control B Button 1 2 3 4 0 \"\"\n"
                                                         "Control C Button 1 2 3 4 0 \"\"\n"},
        TMalformedLayout{"TabOrderPastTheControls",
                         FormAndFont + "Control B Button 1 2 3 4 1 \"\"\n"},
        TMalformedLayout{"TabOrderBelowZero", FormAndFont + "Control B Button 1 2 3 4 -1 \"\"\n"},
        TMalformedLayout{"UnclosedQuote", "Form F 1 2 3 4 \"T\nFont \"X\" -8\n"},
        TMalformedLayout{"UnclosedQuoteAtTheEnd",
                         FormAndFont + "Control B Button 1 2 3 4 0 \"\" \"\n"},
        TMalformedLayout{"QuoteInsideAWord", FormAndFont + "Control B Button 1 2 3 4 0 T\"\n"},
        TMalformedLayout{"NotANumber", "Form F 1 2 x 4 \"T\"\nFont \"X\" -8\n"},
        TMalformedLayout{"UnitsAfterASize", FormAndFont + "Control B Button 1 2 3 4px 0 \"\"\n"},
        TMalformedLayout{"UnitsAfterTheFontHeight", "Form F 1 2 3 4 \"T\"\nFont \"X\" -8px\n"},
        TMalformedLayout{"NumberInQuotes", FormAndFont + "Control B Button 1 2 3 \"4\" 0 \"\"\n"},
        TMalformedLayout{"TextWithoutQuotes", "Form F 1 2 3 4 \"T\"\nFont X -8\n"},
        TMalformedLayout{"WidthBelowZero", FormAndFont + "Control B Button 1 2 -3 4 0 \"\"\n"},
        TMalformedLayout{"FieldMissing", FormAndFont + "Control B Button 1 2 3 \"\"\n"},
        TMalformedLayout{"FieldAfterTheText", FormAndFont + "Control B Button 1 2 3 4 0 \"\" x\n"},
        TMalformedLayout{"FieldAfterTheFontHeight", "Form F 1 2 3 4 \"T\"\nFont \"X\" -8 9\n"},
        TMalformedLayout{"UnknownKind", FormAndFont + "Widget B 1\n"}),
    kestrova::RowName<TMalformedLayout>);

}  // namespace
