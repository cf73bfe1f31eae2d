// The GUIDs of <oleacc.h> defined here (MinGW's libuuid defines them too, beside liboleacc's
// IID_IAccessible, and the two cannot be linked together).
#include <initguid.h>

#include "AccessibleNames.h"

namespace kestrova {

// FCom keeps the result of the COM start because the destructor must know whether there is one to
// undo.
TAccessibleNames::TAccessibleNames() : FCom(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&FServices)))) {
        // Without the service the object still works: Name() answers false and Clear() has nothing
        // to go through.
        FServices = nullptr;
    }
}

TAccessibleNames::~TAccessibleNames() {
    // The names go first, since Clear() calls through FServices; COM is closed last, after the
    // interface is released.
    Clear();
    if (FServices) {
        FServices->Release();
    }
    // S_FALSE, COM already initialised on this thread, also counts as success and needs its own
    // CoUninitialize().
    if (SUCCEEDED(FCom)) {
        CoUninitialize();
    }
}

bool TAccessibleNames::Name(HWND window, const std::wstring& name) {
    if (!FServices ||
        FAILED(FServices->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                         PROPID_ACC_NAME, name.c_str()))) {
        return false;
    }
    // Only a window the service accepted is listed, so a filled FNamed implies a non-null
    // FServices, which Clear() relies on.
    FNamed.push_back(window);
    return true;
}

void TAccessibleNames::Clear() {
    MSAAPROPID name = PROPID_ACC_NAME;
    for (const HWND window : FNamed) {
        FServices->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &name, 1);
    }
    FNamed.clear();
}

}  // namespace kestrova
