// What the Windows program embeds from the build: Form1's stored layout as written from Unit1.ui,
// and MAINICON as the icon program drew it, in every size.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

unsigned Word(const std::string& bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

unsigned DoubleWord(const std::string& bytes, std::size_t at) {
    return Word(bytes, at) | Word(bytes, at + 2) << 16;
}

// An icon file is a 6-byte header, one 16-byte entry per image, then the images; the program
// keeps the entries as its icon group (14 bytes each, the image's resource number last) and
// each image as an icon of its own. Every size Windows asks for is there, as drawn; the
// 32 x 32 one in 256 colours.
TEST(EmbeddedResourcesTest, MainIconIsTheDrawnIconAtEverySize) {
    const std::string drawn = FileBytes(KESTROVA_ICON_DIR "/MainIcon.ico");
    ASSERT_GT(drawn.size(), 6u);
    const std::string group = Embedded("MAINICON", RT_GROUP_ICON);
    ASSERT_GE(group.size(), 6u);
    const unsigned count = Word(group, 4);
    ASSERT_EQ(count, Word(drawn, 4));
    ASSERT_EQ(group.size(), 6u + 14u * count);
    std::vector<int> sizes;
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 14 * i;
        const std::size_t drawnEntry = 6 + 16 * i;
        const int width = static_cast<unsigned char>(group[entry]);
        sizes.push_back(width == 0 ? 256 : width);
        EXPECT_EQ(group.substr(entry, 12), drawn.substr(drawnEntry, 12));
        if (width == 32) {
            EXPECT_EQ(Word(group, entry + 6), 8u);  // bits per pixel: 256 colours
        }
        const WORD imageId = static_cast<WORD>(Word(group, entry + 12));
        EXPECT_EQ(
            Embedded(MAKEINTRESOURCEA(imageId), RT_ICON),
            drawn.substr(DoubleWord(drawn, drawnEntry + 12), DoubleWord(drawn, drawnEntry + 8)));
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48, 64, 256}));
}

// Windows picks each size's own image from the group, and reads every image at its own size:
// the bitmaps and the 256-pixel PNG.
TEST(EmbeddedResourcesTest, WindowsReadsTheMainIconAtEverySize) {
    std::string group = Embedded("MAINICON", RT_GROUP_ICON);
    ASSERT_GE(group.size(), 6u);
    const auto directory = reinterpret_cast<PBYTE>(group.data());
    for (int size : {16, 20, 24, 32, 40, 48, 64, 256}) {
        SCOPED_TRACE(size);
        int expectedId = 0;
        for (unsigned i = 0; i < Word(group, 4); ++i) {
            if (static_cast<unsigned char>(group[6 + 14 * i]) == size % 256) {
                expectedId = static_cast<int>(Word(group, 6 + 14 * i + 12));
            }
        }
        const int imageId =
            LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
        EXPECT_EQ(imageId, expectedId);
        std::string image = Embedded(MAKEINTRESOURCEA(imageId), RT_ICON);
        ASSERT_FALSE(image.empty());
        // Width and height 0: the image as it is, not stretched to a size asked for.
        const HICON icon = CreateIconFromResourceEx(reinterpret_cast<PBYTE>(image.data()),
                                                    static_cast<DWORD>(image.size()), TRUE,
                                                    0x00030000, 0, 0, LR_DEFAULTCOLOR);
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap{};
        GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        EXPECT_EQ(bitmap.bmHeight, size);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

}  // namespace
