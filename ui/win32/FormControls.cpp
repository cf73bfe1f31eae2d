/*
 * Builds a form's child windows from its stored layout and finds them again by their layout names.
 * Make() creates the windows in layout order and records each name and handle at the same index of
 * two parallel lists, which Find() and the tab ordering depend on. Once all the windows exist,
 * OrderTabStops() rearranges them so that the keyboard focus follows the stored order. Names for
 * screen readers are passed on to FAccessibleNames.
 */
#include "FormControls.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "StartupError.h"

namespace kestrova {

namespace {

// Ids below this are the dialog commands' (IDOK, IDCANCEL, ...).
constexpr int FirstControlId = 100;

struct TWindowKind {
    const char* ClassName;
    DWORD Style;
    DWORD ExStyle;
};

// The Windows control behind each class of the layout, or nothing for a class it does not know.
std::optional<TWindowKind> WindowKindOf(std::string_view layoutClass) {
    if (layoutClass == "Label") {
        return TWindowKind{"STATIC", SS_LEFT | SS_NOPREFIX, 0};
    }
    if (layoutClass == "Button") {
        return TWindowKind{"BUTTON", BS_PUSHBUTTON, 0};
    }
    if (layoutClass == "Edit") {
        return TWindowKind{"EDIT", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    }
    if (layoutClass == "CheckBox") {
        return TWindowKind{"BUTTON", BS_AUTOCHECKBOX, 0};
    }
    return std::nullopt;
}

std::wstring WideWindowText(HWND window) {
    // The length leaves out the terminating null, so one more character is reserved for it; the
    // resize to the copied count drops it again.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

// The id follows from the place in the layout: the third control, index 2, gets 102.
int ControlId(std::size_t index) {
    return FirstControlId + static_cast<int>(index);
}

void TFormControls::Make(const TFormLayout& layout, HWND form, HINSTANCE instance,
                         TCreateWindow createWindow) {
    for (std::size_t i = 0; i < layout.Controls.size(); ++i) {
        const TControlLayout& control = layout.Controls[i];
        const auto kind = WindowKindOf(control.ClassName);
        if (!kind) {
            throw std::logic_error(layout.Form.Name +
                                   "'s stored layout names an unknown control class");
        }
        // A negative TabOrder means no tab stop; OrderTabStops() leaves out the same controls.
        const DWORD tabStop = control.TabOrder >= 0 ? WS_TABSTOP : 0;
        // The windows start at position 0, 0 with no size, so they must be placed afterwards. For
        // a child window the menu parameter carries the control id.
        const HWND window = createWindow(
            kind->ExStyle, kind->ClassName, control.Text.c_str(),
            WS_CHILD | WS_VISIBLE | tabStop | kind->Style, 0, 0, 0, 0, form,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(i))), instance, nullptr);
        if (!window) {
            throw EStartupError(layout.Form.Name + "'s control " + control.Name, GetLastError());
        }
        FNames.push_back(control.Name);
        FWindows.push_back(window);
    }
    OrderTabStops(layout);
}

// The tab stops follow one another in the window order (the order in which IsDialogMessage
// moves the focus), in the stored tab order.
void TFormControls::OrderTabStops(const TFormLayout& layout) {
    std::vector<std::pair<int, HWND>> tabStops;
    for (std::size_t i = 0; i < layout.Controls.size(); ++i) {
        if (layout.Controls[i].TabOrder >= 0) {
            // Index i fits both lists because Make() has added exactly one window for each
            // control.
            tabStops.emplace_back(layout.Controls[i].TabOrder, FWindows[i]);
        }
    }
    // Pairs sort by tab order first; equal orders fall back on the handle's value, not the layout
    // order.
    std::sort(tabStops.begin(), tabStops.end());
    for (const auto& [order, control] : tabStops) {
        // Each window goes beneath those moved before it, so orders 2, 0, 1 end up as 0, 1, 2 from
        // the top down.
        SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    FFirstTabStop = tabStops.empty() ? nullptr : tabStops.front().second;
}

HWND TFormControls::Find(std::string_view name) const {
    const auto found = std::find(FNames.begin(), FNames.end(), name);
    // An unknown name gives null; of duplicate names the first in the layout is found.
    return found == FNames.end() ? nullptr
                                 : FWindows[static_cast<std::size_t>(found - FNames.begin())];
}

// The label's text is copied at this call, so a later change to the label does not rename the
// control.
void TFormControls::NameAfter(HWND control, HWND label) {
    Name(control, WideWindowText(label));
}

void TFormControls::Name(HWND control, const std::wstring& name) {
    FAccessibleNames.Name(control, name);
}

void TFormControls::ClearNames() {
    FAccessibleNames.Clear();
}

}  // namespace kestrova
