// The stored layout of a form: where the form and each of its controls go, in pixels at 96 DPI.
//
//   ReadFormLayout("Form Form1 100 50 308 127 \"Title\"\n"
//                  "Font \"MS Sans Serif\" -11\n"
//                  "Control Edit1 Edit 8 10 121 21 0 \"\"\n")
//   // Form {Form1, 100, 50, 308, 127, "Title"}, font -11, one control Edit1 with tab order 0
//
// Lines: "Form", "Font" or "Control" followed by their fields (ui/win32/MakeFormLayout.py writes
// Form1's from Unit1.ui, with the fields named at its top); blank lines and lines that begin with
// "#" are skipped. The texts (the captions, the font's face) are in double quotes and hold no
// double quote; every other field is a word without quotes, a number without units. Each
// control has a name of its own and a tab order of its own below the number of controls; no
// width or height is below 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova {

struct TControlLayout {
    std::string Name;       // "Edit1"
    std::string ClassName;  // "Label", "Button", "Edit" or "CheckBox"
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int TabOrder = -1;  // [0, controls), or -1 for a control that takes no focus
    std::string Text;

    friend bool operator==(const TControlLayout&, const TControlLayout&) = default;
};

struct TFormLayout {
    TControlLayout Form;  // ClassName "Form", TabOrder -1; Text is the caption
    std::string FontName;
    int FontHeight = 0;
    std::vector<TControlLayout> Controls;  // in creation order

    friend bool operator==(const TFormLayout&, const TFormLayout&) = default;
};

// The frame the stored layout was made with: a sizeable window with a caption under the thin
// classic frame at 96 DPI, a 4-pixel sizing border on each side and a 19-pixel caption. The
// one statement of it: ui/win32/MakeFormLayout.py reads these two lines (whole numbers, "+"
// and "*" only) and adds the frame to the client size of Unit1.ui. The form's stored outer
// size less this frame is the client area the controls were placed in.
constexpr int DesignFrameWidth = 2 * 4;
constexpr int DesignFrameHeight = 2 * 4 + 19;

struct TClientSize {
    int Width = 0;
    int Height = 0;

    friend bool operator==(const TClientSize&, const TClientSize&) = default;
};

// The form's client area as it was designed, in pixels at 96 DPI: its stored outer size less
// the frame it was designed with (Form1: 354 x 94 gives 346 x 67). Under any other frame the
// window is made around this client area, so that the controls keep the room they had.
constexpr TClientSize StoredClientSize(const TFormLayout& layout) {
    return {layout.Form.Width - DesignFrameWidth, layout.Form.Height - DesignFrameHeight};
}

// Returns the layout that `text` stores, or nothing when a line is malformed, a line kind is
// unknown, the Form or Font line is missing or repeated, or two controls share a name or a tab
// order.
std::optional<TFormLayout> ReadFormLayout(std::string_view text);

}  // namespace kestrova
