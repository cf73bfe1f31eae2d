// The version information of kestrova.exe, read back from the built file as Windows' file
// properties read it: the fixed part, and the texts of the language the file names; and the
// manifest that Windows' loader reads from it.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

class VersionInfoTest : public testing::Test {
protected:
    void SetUp() override {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeA(KESTROVA_EXE, &ignored);
        ASSERT_NE(size, 0u) << "no version information in " << KESTROVA_EXE;
        FData.resize(size);
        ASSERT_TRUE(GetFileVersionInfoA(KESTROVA_EXE, 0, size, FData.data()));
    }

    // The text `name` in the first language of the file's translation table.
    std::string Text(const char* name) {
        struct TTranslation {
            WORD Language;
            WORD CodePage;
        }* translations = nullptr;
        UINT length = 0;
        if (!VerQueryValueA(FData.data(), "\\VarFileInfo\\Translation",
                            reinterpret_cast<void**>(&translations), &length) ||
            length < sizeof *translations) {
            return "(no translation table)";
        }
        char path[64];
        std::snprintf(path, sizeof path, "\\StringFileInfo\\%04x%04x\\%s", translations->Language,
                      translations->CodePage, name);
        char* text = nullptr;
        if (!VerQueryValueA(FData.data(), path, reinterpret_cast<void**>(&text), &length)) {
            return "(missing)";
        }
        return std::string(text, length > 0 ? length - 1 : 0);  // without the closing NUL
    }

    std::vector<char> FData;
};

TEST_F(VersionInfoTest, FixedPartIsTheProjectVersion) {
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(FData.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_EQ(length, sizeof *fixed);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(KESTROVA_VERSION_MINOR, KESTROVA_VERSION_MAJOR));
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, KESTROVA_VERSION_PATCH));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST_F(VersionInfoTest, TextsNameTheProductItsVersionAndItsCopyright) {
    EXPECT_EQ(Text("ProductName"), "Kestrova");
    EXPECT_EQ(Text("FileVersion"), KESTROVA_VERSION);
    EXPECT_EQ(Text("ProductVersion"), KESTROVA_VERSION);
    EXPECT_EQ(Text("OriginalFilename"), "kestrova.exe");
    EXPECT_EQ(Text("LegalCopyright"), KESTROVA_COPYRIGHT);
    EXPECT_EQ(Text("FileDescription"), "Kestrova: Unix timestamp to regional date and time");
}

// The manifest names the program's processor (the test is built for the same one) and Windows
// 7, 8, 8.1 and 10/11 as the versions it was made for, and asks for the starting user's rights
// alone (no elevation prompt).
TEST(ManifestTest, NamesTheProcessorAndWindows7To11) {
    const HMODULE exe = LoadLibraryExA(KESTROVA_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_TRUE(exe) << KESTROVA_EXE;
    const HRSRC resource = FindResourceA(exe, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    ASSERT_TRUE(resource) << "no manifest";
    const std::string manifest(static_cast<const char*>(LockResource(LoadResource(exe, resource))),
                               SizeofResource(exe, resource));
    FreeLibrary(exe);
    const std::string processor = sizeof(void*) == 8 ? "amd64" : "x86";
    EXPECT_NE(manifest.find("processorArchitecture=\"" + processor + "\""), std::string::npos);
    for (const std::string_view id : {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",     // 7
                                      "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",     // 8
                                      "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",     // 8.1
                                      "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {  // 10, 11
        EXPECT_NE(manifest.find("<supportedOS Id=\"" + std::string(id) + "\"/>"), std::string::npos)
            << id;
    }
    EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"),
              std::string::npos);
}

}  // namespace
