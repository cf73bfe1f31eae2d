// The DPI calls on both paths: with the functions of Windows 10, and with them hidden, as on
// Windows 7, where the older calls answer the same for the screen's DPI and scale the system's
// message font to any other.
#include "DpiScaling.h"

#include <gtest/gtest.h>

namespace {

// Hides the newer functions for as long as it lives.
class TWindows7Calls {
public:
    TWindows7Calls() { kestrova::HideNewerDpiFunctions(true); }
    ~TWindows7Calls() { kestrova::HideNewerDpiFunctions(false); }
    TWindows7Calls(const TWindows7Calls&) = delete;
    TWindows7Calls& operator=(const TWindows7Calls&) = delete;
};

TEST(DpiScalingTest, OlderCallsAnswerTheScreensDpiAndFrame) {
    const HWND window = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                        nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    const UINT systemDpi = kestrova::SystemDpi();
    const UINT windowDpi = kestrova::WindowDpi(window);
    RECT frame{0, 0, 346, 67};
    kestrova::AdjustWindowRectForDpi(frame, WS_OVERLAPPEDWINDOW, 0, systemDpi);
    {
        const TWindows7Calls windows7;
        EXPECT_EQ(kestrova::SystemDpi(), systemDpi);
        EXPECT_EQ(kestrova::WindowDpi(window), windowDpi);
        RECT olderFrame{0, 0, 346, 67};
        kestrova::AdjustWindowRectForDpi(olderFrame, WS_OVERLAPPEDWINDOW, 0, systemDpi);
        EXPECT_TRUE(EqualRect(&olderFrame, &frame))
            << olderFrame.left << " " << olderFrame.top << " " << olderFrame.right << " "
            << olderFrame.bottom;
    }
    DestroyWindow(window);
}

// The message font at the screen's DPI and at others: the older call's, scaled, is within a
// pixel of what Windows 10 answers for that DPI.
TEST(DpiScalingTest, MessageFontScalesToEveryDpi) {
    for (const UINT dpi : {kestrova::SystemDpi(), 96u, 120u, 144u, 192u}) {
        const LOGFONTW newer = kestrova::MessageFontForDpi(dpi);
        const TWindows7Calls windows7;
        const LOGFONTW older = kestrova::MessageFontForDpi(dpi);
        EXPECT_NEAR(older.lfHeight, newer.lfHeight, 1) << dpi << " DPI";
        EXPECT_STREQ(older.lfFaceName, newer.lfFaceName);
    }
}

}  // namespace
