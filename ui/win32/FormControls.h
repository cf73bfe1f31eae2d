// The controls of a form, made from its stored layout as child windows of the form's window:
// each of the Windows control that stands for its class in the layout, with the id of its place
// in the layout (ControlId), a tab stop where the layout gives it a tab order, the tab stops
// in that order; and the names a screen reader gives the controls whose text does not say
// what they are.
//
//   TFormControls controls;
//   controls.Make(layout, form, instance, CreateWindowExA);   // Label1, ..., CheckBox1
//   controls.Find("Edit1")                                    // its window
//   controls.NameAfter(controls.Find("Edit1"), controls.Find("Label1"))   // read as "UNIX"
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "AccessibleNames.h"
#include "FormLayout.h"
#include "FormWindow.h"

namespace kestrova {

// The id of the control at place `index` of a form's stored layout, by which GetDlgItem finds
// it and with which it tells its form of a click (WM_COMMAND).
int ControlId(std::size_t index);

class TFormControls {
public:
    // Makes a control for each of `layout`'s in the window `form`, in the stored order, with
    // `createWindow`: a label is a STATIC, a button an ordinary push button (not the default
    // one: Enter in a box presses nothing), an edit box an EDIT with a sunken edge, a check
    // box an automatic check box. Throws EStartupError naming the control when Windows fails to
    // make it, std::logic_error when the layout names a class that has no Windows control.
    void Make(const TFormLayout& layout, HWND form, HINSTANCE instance, TCreateWindow createWindow);

    // The control named `name` in the layout, or nullptr.
    HWND Find(std::string_view name) const;

    // The control at place `index` of the layout, [0, Count()).
    HWND At(std::size_t index) const { return FWindows[index]; }
    std::size_t Count() const noexcept { return FWindows.size(); }

    // The first control in the tab order, or nullptr when none takes the focus.
    HWND FirstTabStop() const noexcept { return FFirstTabStop; }

    // Gives `control` the name of its `label`'s text for screen readers.
    void NameAfter(HWND control, HWND label);

    // Gives `control` the name `name` for screen readers.
    void Name(HWND control, const std::wstring& name);

    // Takes back every name given, while the controls still exist.
    void ClearNames();

private:
    void OrderTabStops(const TFormLayout& layout);

    std::vector<std::string> FNames;  // the layout's, by place
    std::vector<HWND> FWindows;       // by place
    HWND FFirstTabStop = nullptr;
    TAccessibleNames FAccessibleNames;
};

}  // namespace kestrova
