// Names for screen readers (Microsoft Active Accessibility) where a control's own text is not
// its name: an edit box is named by the label that stands for it, a button whose caption is a
// symbol by what it does. Given through the system's annotation service
// (IAccPropServices::SetHwndPropStr, PROPID_ACC_NAME on the control's client object).
//
//   TAccessibleNames names;
//   names.Name(Edit1, L"UNIX");   // AccessibleObjectFromWindow(Edit1, OBJID_CLIENT) reads "UNIX"
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

namespace kestrova {

class TAccessibleNames {
public:
    // Opens the annotation service on this thread (initialising COM for it).
    TAccessibleNames();
    // Takes back the names still given and closes the service.
    ~TAccessibleNames();
    TAccessibleNames(const TAccessibleNames&) = delete;
    TAccessibleNames& operator=(const TAccessibleNames&) = delete;

    // Gives `window` the accessible name `name`. Returns whether the system took it: false
    // where it offers no annotation service (Wine answers E_NOTIMPL).
    bool Name(HWND window, const std::wstring& name);

    // Takes back every name given, while the windows still exist.
    void Clear();

private:
    HRESULT FCom;
    IAccPropServices* FServices = nullptr;
    std::vector<HWND> FNamed;
};

}  // namespace kestrova
