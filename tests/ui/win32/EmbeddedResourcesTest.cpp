// What the Windows program embeds from the build: Form1's stored layout as written from Unit1.ui,
// and MAINICON as the icon program drew it.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Resources.h"

namespace {

std::string Embedded(const char* name, const char* type) {
    const HMODULE module = GetModuleHandleA(nullptr);
    const HRSRC resource = FindResourceA(module, name, type);
    if (!resource) {
        return {};
    }
    return {static_cast<const char*>(LockResource(LoadResource(module, resource))),
            SizeofResource(module, resource)};
}

std::string FileBytes(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

TEST(EmbeddedResourcesTest, Form1LayoutIsTheOneWrittenFromUnit1Ui) {
    const std::string written = FileBytes(KESTROVA_FORM1_LAYOUT_FILE);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(Embedded(KESTROVA_FORM1_LAYOUT, RT_RCDATA), written);
}

// An icon file is a 6-byte header, one 16-byte entry per image, then the images; the program
// keeps the entries as its icon group and each image as an icon of its own.
TEST(EmbeddedResourcesTest, MainIconIsTheDrawnIcon) {
    const std::string drawn = FileBytes(KESTROVA_ICON_DIR "/MainIcon.ico");
    ASSERT_GT(drawn.size(), 22u);
    const std::string group = Embedded("MAINICON", RT_GROUP_ICON);
    ASSERT_EQ(group.size(), 6u + 14u);                    // one image
    EXPECT_EQ(static_cast<unsigned char>(group[6]), 32);  // width
    EXPECT_EQ(static_cast<unsigned char>(group[7]), 32);  // height
    EXPECT_EQ(static_cast<unsigned char>(group[12]), 8);  // bits per pixel: 256 colours
    const WORD imageId = static_cast<WORD>(static_cast<unsigned char>(group[18]) |
                                           static_cast<unsigned char>(group[19]) << 8);
    EXPECT_EQ(Embedded(MAKEINTRESOURCEA(imageId), RT_ICON), drawn.substr(22));
}

}  // namespace
