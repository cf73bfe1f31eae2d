#include "Unit1.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "DpiScaling.h"
#include "ReadingOrder.h"
#include "Resources.h"
#include "SystemServices.h"

namespace kestrova {

namespace {

constexpr char Form1ClassName[] = "TForm1";

// Form1's components, by their names in the stored layout.
constexpr std::pair<std::string_view, HWND TForm1::*> Components[] = {
    {"Label1", &TForm1::Label1}, {"Label2", &TForm1::Label2}, {"Button1", &TForm1::Button1},
    {"Edit1", &TForm1::Edit1},   {"Edit2", &TForm1::Edit2},   {"CheckBox1", &TForm1::CheckBox1},
};

// The name a screen reader gives Button1, whose caption "->" it would read as punctuation.
constexpr wchar_t Button1AccessibleName[] = L"Convert";

TFormLayout StoredLayout(HINSTANCE instance) {
    const HRSRC resource = FindResourceA(instance, KESTROVA_FORM1_LAYOUT, RT_RCDATA);
    const HGLOBAL loaded = resource ? LoadResource(instance, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) {
        throw std::logic_error("Form1's stored layout is missing");
    }
    auto layout = ReadFormLayout(
        std::string_view(static_cast<const char*>(data), SizeofResource(instance, resource)));
    if (!layout) {
        throw std::logic_error("Form1's stored layout cannot be read");
    }
    return std::move(*layout);
}

std::string WindowText(HWND window) {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

TForm1::TForm1(const TApplication& application, TCreateWindow createWindow)
    : FApplication(application),
      FLayout(StoredLayout(application.Instance())),
      FTaskbarCreated(RegisterWindowMessageA("TaskbarCreated")),
      FScaling(FLayout, "Edit2", "Label2", SystemDpi()) {
    try {
        Build(createWindow);
    } catch (...) {
        Discard();
        throw;
    }
}

void TForm1::Build(TCreateWindow createWindow) {
    const HINSTANCE instance = FApplication.Instance();
    const TControlLayout& form = FLayout.Form;
    MakeWindow(createWindow, instance, Form1ClassName, form.Text, {form.Left, form.Top},
               FScaling.FormSize(), form.Name);
    FScaling.SetDpi(WindowDpi(Handle()));
    FIcons.Show(Handle(), instance, FScaling.Dpi());
    FControls.Make(FLayout, Handle(), instance, createWindow);
    BindComponents();
    FFocusedControl = FControls.FirstTabStop();
    SendMessageA(Edit1, EM_SETLIMITTEXT, 0, 0);  // no limit on the stamp's length
    FScaling.Arrange(Handle(), FControls);
    // The two boxes are named by their labels, the button by what it does; the check box and
    // the window are named by their captions already.
    FControls.NameAfter(Edit1, Label1);
    FControls.NameAfter(Edit2, Label2);
    FControls.Name(Button1, Button1AccessibleName);
    // The focus indicator shows from the start, not only once the keyboard has been used.
    SendMessageW(Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

void TForm1::BindComponents() {
    for (std::size_t i = 0; i < FLayout.Controls.size(); ++i) {
        const auto component =
            std::find_if(std::begin(Components), std::end(Components),
                         [&](const auto& c) { return c.first == FLayout.Controls[i].Name; });
        if (component == std::end(Components)) {
            throw std::logic_error("Form1's stored layout names an unknown control");
        }
        this->*component->second = FControls.At(i);
    }
    for (const auto& [name, component] : Components) {
        if (!(this->*component)) {
            throw std::logic_error("Form1's stored layout lacks " + std::string(name));
        }
    }
}

// Undoes what Build has made when it fails part way: the window goes without a word to the
// form (no WM_DESTROY handling, which would end the message loop before the failure is shown).
// The icons and the font go with their owners.
void TForm1::Discard() noexcept {
    if (Handle()) {
        FControls.ClearNames();
        DestroyWindow(LetGo());
    }
}

TForm1::~TForm1() {
    if (Handle()) {
        DestroyWindow(Handle());
    }
}

void TForm1::Button1Click([[maybe_unused]] HWND Sender) {
    const bool sourceIsGmt = SendMessageA(CheckBox1, BM_GETCHECK, 0, 0) == BST_CHECKED;
    const ConversionOutcome outcome = ConvertStamp(WindowText(Edit1), sourceIsGmt);
    if (outcome.Kind == ConversionOutcome::TextKind::ResultText) {
        SetWindowTextA(Edit2, outcome.Text.c_str());
        SetReadingOrderFor(Edit2, outcome.Text);
    } else {
        FApplication.MessageDialog(outcome.Text, Handle());
    }
}

void TForm1::OpenAt(const TOpening& opening) {
    if (!opening.Stamp) {
        return;
    }
    SetWindowTextW(Edit1, opening.Stamp->c_str());
    SendMessageA(CheckBox1, BM_SETCHECK, opening.SourceIsGmt ? BST_CHECKED : BST_UNCHECKED, 0);
    PostMessageA(Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Button1), BN_CLICKED),
                 reinterpret_cast<LPARAM>(Button1));
}

void TForm1::ChangeDpi(UINT dpi, const RECT& suggested) {
    FIcons.Show(Handle(), FApplication.Instance(), dpi);
    FScaling.ChangeDpi(Handle(), FControls, dpi, suggested);
}

int RunForm1(TApplication& application, int showCommand, const TOpening& opening,
             TCreateWindow createWindow) {
    std::optional<TForm1> Form1;
    try {
        Form1.emplace(application, createWindow);
    } catch (const std::exception& error) {
        return application.StartupFailed(error);
    }
    Form1->OpenAt(opening);
    return application.Run(Form1->Handle(), showCommand);
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == FTaskbarCreated) {
        ReloadRegionalFormats();
        FScaling.Arrange(Handle(), FControls);
        return 0;
    }
    switch (message) {
        case WM_COMMAND:
            return HandleCommand(wParam, lParam);
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                if (focus && IsChild(Handle(), focus)) {
                    FFocusedControl = focus;
                }
            } else if (FFocusedControl) {
                SetFocus(FFocusedControl);
            }
            return 0;
        case WM_SETTINGCHANGE:  // WM_WININICHANGE
            ReloadRegionalFormats();
            FScaling.Arrange(Handle(), FControls);
            break;
        case WM_DPICHANGED:
            ChangeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_DESTROY:
            FControls.ClearNames();
            FIcons.Take(Handle());
            FApplication.FormDestroyed(LetGo());
            return 0;
        default:
            break;
    }
    return DefaultHandling(message, wParam, lParam);
}

LRESULT TForm1::HandleCommand(WPARAM wParam, LPARAM lParam) {
    // Enter (IsDialogMessage's IDOK) presses Button1 when it has the focus, as Space does; in
    // the boxes it does nothing.
    if (LOWORD(wParam) == IDOK && lParam == 0 && GetFocus() == Button1) {
        return HandleCommand(MAKEWPARAM(GetDlgCtrlID(Button1), BN_CLICKED),
                             reinterpret_cast<LPARAM>(Button1));
    }
    if (HIWORD(wParam) == BN_CLICKED && reinterpret_cast<HWND>(lParam) == Button1) {
        // Where errors of the form's command are caught: they go to the application's error
        // display, and the window carries on.
        try {
            Button1Click(Button1);
        } catch (const std::exception& error) {
            FApplication.ShowException(error, Handle());
        }
        return 0;
    }
    return DefaultHandling(WM_COMMAND, wParam, lParam);
}

}  // namespace kestrova
