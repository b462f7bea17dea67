// What the resource compiler put into the programs: MINIBMP byte for byte as a
// bitmap resource, the icon group MAINICON, string 1, the version
// information and the manifest, both in a program that links
// veltrane_resources and in Veltrane.scr itself.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win32/PreviewPainter.h"
#include "resources/EmbeddedPicture.h"

namespace {

// The name only labels failures through SCOPED_TRACE; the handle is what the resource calls read
// from.
struct Module {
    std::string name;
    HMODULE handle = nullptr;
};

// This test program, and Veltrane.scr loaded as data (a Unix path names a
// file on Wine's drive Z:).
std::vector<Module> Modules() {
    // The running program comes first, so each test's loop has a module to check even when no
    // saver path was given.
    std::vector<Module> modules{{"test program", GetModuleHandleW(nullptr)}};
    std::string scr = VELTRANE_SCR_PATH;
    if (!scr.empty()) {
        if (scr[0] == '/') scr = "Z:" + scr;
        // Loaded as data and image resource, the saver is mapped for its resources only: none of
        // its code runs and its imports are not resolved.
        HMODULE m = LoadLibraryExA(scr.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and would not compile
        // in a function returning a vector. A failed load fails the calling test, which still goes
        // on to check the test program.
        EXPECT_NE(m, nullptr) << "cannot load " << scr;
        if (m) modules.push_back({"Veltrane.scr", m});
    }
    return modules;
}

// Copies the resource's bytes, zeros included, since the length comes from SizeofResource and not
// from a terminator. A resource that is not found gives an empty string, so callers check the size
// before reading through the pointer.
std::string Resource(HMODULE module, LPCWSTR name, LPCWSTR type) {
    HRSRC r = FindResourceW(module, name, type);
    if (r == nullptr) return {};
    const void* data = LockResource(LoadResource(module, r));
    return std::string(static_cast<const char*>(data), SizeofResource(module, r));
}

TEST(ResourceSection, MiniPictureIsStoredByteForByte) {
    const resources::ByteView expected = resources::MiniPictureDib();
    for (const Module& m : Modules()) {
        SCOPED_TRACE(m.name);
        // Types are written as MAKEINTRESOURCEW numbers here because the RT_ macros are narrow
        // pointers unless UNICODE is defined; 2 is the bitmap type.
        const std::string stored = Resource(m.handle, L"MINIBMP", MAKEINTRESOURCEW(2));
        // A 40-byte header plus 112 rows of 152 * 3 = 456 bytes, already a multiple of 4: 40 +
        // 51072 = 51112. A bitmap resource carries no 14-byte file header.
        ASSERT_EQ(stored.size(), 51112u);
        EXPECT_EQ(std::memcmp(stored.data(), expected.data, expected.size), 0);
    }
    // The painter finds it in its own module, with the pixels right after the header.
    const auto picture = forms::win32::LoadMiniPicture(GetModuleHandleW(nullptr));
    EXPECT_EQ(picture.width, 152);
    EXPECT_EQ(picture.height, 112);
    EXPECT_EQ(static_cast<const BYTE*>(picture.bits) - reinterpret_cast<const BYTE*>(picture.info), 40);
}

TEST(ResourceSection, IconGroupHoldsEightThirtyTwoBitImages) {
    // Listed in the order of the group's entries, as entry k is compared with sizes[k].
    const int sizes[] = {256, 64, 48, 40, 32, 24, 20, 16};
    constexpr int kImages = 8;
    for (const Module& m : Modules()) {
        SCOPED_TRACE(m.name);
        const std::string group = Resource(m.handle, L"MAINICON", MAKEINTRESOURCEW(14) /* group icon */);
        // A 6-byte header and 14 bytes per entry, 6 + 8 * 14 = 118 in all. This check keeps the
        // raw byte reads below inside the string.
        ASSERT_GE(group.size(), 6u + kImages * 14);
        const auto* g = reinterpret_cast<const BYTE*>(group.data());
        EXPECT_EQ(g[2] | g[3] << 8, 1);  // icons
        ASSERT_EQ(g[4] | g[5] << 8, kImages);
        for (int k = 0; k < kImages; ++k) {
            const BYTE* e = g + 6 + 14 * k;
            EXPECT_EQ(e[0], sizes[k] & 0xFF);  // 256 is written as 0
            EXPECT_EQ(e[1], sizes[k] & 0xFF);
            EXPECT_EQ(e[6] | e[7] << 8, 32);  // bits per pixel
            // The top byte is widened before the shift: as a promoted int, a value of 0x80 or more
            // would be shifted into the sign bit.
            const DWORD bytes = e[8] | e[9] << 8 | e[10] << 16 | static_cast<DWORD>(e[11]) << 24;
            const WORD id = static_cast<WORD>(e[12] | e[13] << 8);
            // An entry holds no pixels, only the id of a separate icon resource. If that id is
            // missing, the image comes back empty and the size comparison fails.
            const std::string image = Resource(m.handle, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3) /* icon */);
            EXPECT_EQ(image.size(), bytes) << "image " << sizes[k];
            if (sizes[k] == 256) {
                EXPECT_EQ(image.compare(0, 4, "\x89PNG"), 0) << "the 256-pixel image is a PNG";
            }
        }
    }
    // The system reads the group: it picks the 48-pixel image for a 48-pixel icon.
    HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, 48, 48, 0));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    // GetIconInfo makes new bitmaps for the caller, so both are deleted below, apart from the icon
    // itself.
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, 48);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
}

TEST(ResourceSection, StringOneIsTheSaversName) {
    for (const Module& m : Modules()) {
        SCOPED_TRACE(m.name);
        wchar_t text[64] = {};
        // LoadStringW returns the number of characters copied, 0 when the string does not exist.
        ASSERT_GT(LoadStringW(m.handle, 1, text, 64), 0);
        EXPECT_STREQ(text, L"Veltrane");
    }
}

TEST(ResourceSection, VersionInformationNamesTheProduct) {
    for (const Module& m : Modules()) {
        SCOPED_TRACE(m.name);
        const std::string block = Resource(m.handle, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(16) /* version */);
        ASSERT_FALSE(block.empty());
        std::string copy = block;  // VerQueryValue wants a writable block
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        // The pointers VerQueryValueW hands back lead into copy, so copy has to outlive fixed and
        // each text below.
        ASSERT_TRUE(VerQueryValueW(copy.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
        EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);  // 1.0
        EXPECT_EQ(fixed->dwProductVersionLS, 0u);           // .0.0
        EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
        struct Value {
            const wchar_t* key;
            const wchar_t* text;
        };
        // 040904B0 in the paths is language 0409 (US English) with code page 04B0 (1200, Unicode).
        // The lookup fails if the resource files its strings under another pair.
        for (const Value& v : {Value{L"\\StringFileInfo\\040904B0\\ProductName", L"Veltrane"},
                               Value{L"\\StringFileInfo\\040904B0\\ProductVersion", L"1.0.0"},
                               Value{L"\\StringFileInfo\\040904B0\\CompanyName", L"Veltrane developers"},
                               Value{L"\\StringFileInfo\\040904B0\\LegalCopyright",
                                     L"Copyright (c) 2026 Veltrane developers"},
                               Value{L"\\StringFileInfo\\040904B0\\FileVersion", L"1.0.0"}}) {
            wchar_t* text = nullptr;
            ASSERT_TRUE(VerQueryValueW(copy.data(), v.key, reinterpret_cast<void**>(&text), &length));
            EXPECT_STREQ(text, v.text);
        }
    }
}

TEST(ResourceSection, ManifestDeclaresPerMonitorDpiAwarenessAndCommonControls) {
    for (const Module& m : Modules()) {
        SCOPED_TRACE(m.name);
        const std::string manifest = Resource(m.handle, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* manifest */);
        ASSERT_FALSE(manifest.empty());
        // Plain text search, not XML parsing: a change of quoting, spacing or attribute order
        // within one of these pieces fails the test even if the meaning is the same. The dpiAware
        // piece starts at the closing bracket of its tag, so that tag's attributes do not matter.
        for (const char* needle : {"<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                                   "PerMonitorV2</dpiAwareness>",
                                   ">true/pm</dpiAware>", "name=\"Microsoft.Windows.Common-Controls\"",
                                   "version=\"6.0.0.0\"", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
                                   "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"})
            EXPECT_NE(manifest.find(needle), std::string::npos) << needle;
    }
}

}  // namespace
