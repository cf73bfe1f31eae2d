// Form1's stored layout, the one both front ends are made from: the layout the build writes from
// Unit1.ui for the Windows front end (ui/win32/MakeFormLayout.py), read back and held against
// Unit1.ui itself; and the reader itself.
#include "FormLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "RowName.h"

namespace {

using kestrova::ReadFormLayout;
using kestrova::TControlLayout;

std::string FileText(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// `text` of an XML file with its five entities replaced by the characters they stand for.
std::string Unescaped(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities) {
        text = std::regex_replace(text, std::regex(entity), character);
    }
    return text;
}

// The first match of `pattern` in `text`, its first group; empty when there is none.
std::string FirstGroup(const std::string& text, const std::string& pattern) {
    std::smatch match;
    return std::regex_search(text, match, std::regex(pattern)) ? match.str(1) : std::string();
}

// Form1 as Unit1.ui stores it, read from the file with no help from the build: the form and each
// control with the class and name of its widget element, the x, y, width and height of its
// geometry, and its caption (the form's window title, a control's text), in the order stored.
// Each widget's own properties come before the widgets inside it.
struct TStoredWidget {
    std::string ClassName;
    std::string Name;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    std::string Text;
};

std::vector<TStoredWidget> WidgetsOf(const std::string& ui) {
    const std::regex widget(R"re(<widget class="([^"]+)" name="([^"]+)">)re");
    std::vector<TStoredWidget> widgets;
    for (auto at = std::sregex_iterator(ui.begin(), ui.end(), widget); at != std::sregex_iterator();
         ++at) {
        // Its properties: up to the next widget element.
        const std::string rest = ui.substr(static_cast<std::size_t>(at->position() + at->length()));
        const std::string own = rest.substr(0, rest.find("<widget "));
        std::smatch rect;
        std::regex_search(own, rect,
                          std::regex(R"re(<x>(-?\d+)</x>\s*<y>(-?\d+)</y>\s*<width>(\d+)</width>)re"
                                     R"re(\s*<height>(\d+)</height>)re"));
        const std::string text = FirstGroup(
            own, R"re(<property name="(?:text|windowTitle)">\s*<string[^>]*>([^<]*)</string>)re");
        widgets.push_back({at->str(1), at->str(2), std::stoi(rect.str(1)), std::stoi(rect.str(2)),
                           std::stoi(rect.str(3)), std::stoi(rect.str(4)), Unescaped(text)});
    }
    return widgets;
}

// The names in Unit1.ui's tab order, first to last.
std::vector<std::string> TabStopsOf(const std::string& ui) {
    const std::regex stop("<tabstop>([^<]+)</tabstop>");
    std::vector<std::string> stops;
    for (auto at = std::sregex_iterator(ui.begin(), ui.end(), stop); at != std::sregex_iterator();
         ++at) {
        stops.push_back(at->str(1));
    }
    return stops;
}

// Each control's class in the stored layout, by the class of its widget in Unit1.ui.
const std::map<std::string, std::string> LayoutClasses = {{"QLabel", "Label"},
                                                          {"QPushButton", "Button"},
                                                          {"QLineEdit", "Edit"},
                                                          {"kestrova::TEdit", "Edit"},
                                                          {"QCheckBox", "CheckBox"}};

// The layout both front ends are made from is the window Unit1.ui stores: the form's place on
// the screen and, less the frame it was designed with, its client size; its caption and font
// (the point size in pixels at 96 DPI, negative as the height of the glyphs); and each control's
// class, place, size, caption and place in the tab order (-1: none), in the order stored.
TEST(Form1LayoutTest, IsTheWindowOfUnit1Ui) {
    const std::string ui = FileText(KESTROVA_FORM1_UI_FILE);
    const std::vector<TStoredWidget> widgets = WidgetsOf(ui);
    ASSERT_GE(widgets.size(), 2u);
    const std::vector<std::string> stops = TabStopsOf(ui);
    const auto layout = ReadFormLayout(FileText(KESTROVA_FORM1_LAYOUT_FILE));
    ASSERT_TRUE(layout);

    const TStoredWidget& form = widgets.front();
    EXPECT_EQ(layout->Form, (TControlLayout{form.Name, "Form", form.X, form.Y, layout->Form.Width,
                                            layout->Form.Height, -1, form.Text}));
    EXPECT_EQ(kestrova::StoredClientSize(*layout),
              (kestrova::TClientSize{form.Width, form.Height}));
    EXPECT_EQ(layout->FontName, FirstGroup(ui, "<family>([^<]*)</family>"));
    const int points = std::stoi(FirstGroup(ui, R"re(<pointsize>(\d+)</pointsize>)re"));
    EXPECT_EQ(layout->FontHeight, -std::lround(points * 96 / 72.0));

    std::vector<TControlLayout> controls;
    for (auto control = widgets.begin() + 1; control != widgets.end(); ++control) {
        const auto stop = std::find(stops.begin(), stops.end(), control->Name);
        controls.push_back({control->Name, LayoutClasses.at(control->ClassName), control->X,
                            control->Y, control->Width, control->Height,
                            stop == stops.end() ? -1 : static_cast<int>(stop - stops.begin()),
                            control->Text});
    }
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
