// A form made from its stored layout, at a DPI: its controls' places and font scaled from the
// layout's 96 DPI, in the character set of the user's locale; its result box wide enough for
// the widest result of the regional formats (never narrower than stored), its label kept
// centred under it; and the form's window sized around the client area it was designed with
// (StoredClientSize), as much wider as the result box has grown, inside the frame the system
// draws at that DPI.
//
//   TFormScaling scaling(layout, "Edit2", "Label2", SystemDpi());
//   scaling.FormSize()                  // {362, 106} at 96 DPI in Windows 10's frame
//   scaling.Arrange(form, controls);    // places, font, Edit2's width, the form's size
//   scaling.ChangeDpi(form, controls, 192, suggested);   // as WM_DPICHANGED asks
#pragma once

#include <windows.h>

#include <string>

#include "FormControls.h"
#include "FormLayout.h"

namespace kestrova {

class TFormScaling {
public:
    // For `layout`, whose result box is the control `resultBox` and the label centred under it
    // `resultLabel`, at `dpi`. `layout` outlives the scaling.
    TFormScaling(const TFormLayout& layout, std::string resultBox, std::string resultLabel,
                 UINT dpi);
    ~TFormScaling();
    TFormScaling(const TFormScaling&) = delete;
    TFormScaling& operator=(const TFormScaling&) = delete;

    UINT Dpi() const noexcept { return FDpi; }

    // Takes `dpi` as the form's before it is first arranged (the window's own, once it is made).
    void SetDpi(UINT dpi) noexcept { FDpi = dpi; }

    // The form's outer size at Dpi(): its client area inside the frame the system describes for
    // that DPI (its caption, borders and invisible resize borders, whatever the metrics).
    SIZE FormSize() const;

    // Places `controls` of the window `form` and gives them the font, for Dpi() and the user's
    // locale; fits the result box to the regional formats; sizes the form around them. Throws
    // EStartupError when the first font cannot be made; later, a font that cannot be made for a
    // new DPI or locale leaves the one the controls have.
    void Arrange(HWND form, const TFormControls& controls);

    // Moves `form` to the place Windows suggests for the new `dpi` (WM_DPICHANGED's rectangle)
    // and arranges it afresh there: its size comes from the client area at the new DPI inside
    // the frame at the new DPI, not from the suggested rectangle, which scales the whole outer
    // size, frame and all.
    void ChangeDpi(HWND form, const TFormControls& controls, UINT dpi, const RECT& suggested);

private:
    void PlaceControls(const TFormControls& controls);
    void WidenResultBox(const TFormControls& controls);
    SIZE ClientSize() const;
    void SizeForm(HWND form) const;
    const TControlLayout& StoredControl(const std::string& name) const;

    const TFormLayout& FLayout;
    std::string FResultBox;
    std::string FResultLabel;
    UINT FDpi;
    HFONT FFont = nullptr;
    int FGrowth = 0;  // pixels that the result box and the form have grown beyond stored
};

}  // namespace kestrova
