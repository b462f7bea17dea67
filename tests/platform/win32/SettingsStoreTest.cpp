// The settings in the registry, HKCU\Software\Veltrane: runs under Wine in
// the test prefix, which it leaves without the key.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/SettingsStore.h"
#include "tests/platform/win32/SettingsKeyAccess.h"

namespace {

const wchar_t* const kKey = L"Software\\Veltrane";

class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, kKey); }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kKey); }

    // The raw value as another program sees it.
    static bool Raw(DWORD& type, DWORD& value) {
        DWORD size = sizeof value;
        return RegGetValueW(HKEY_CURRENT_USER, kKey, L"AnimateEveryMonitor", RRF_RT_ANY, &type, &value, &size) ==
                   ERROR_SUCCESS &&
               size == sizeof value;
    }
    static void Put(DWORD type, const void* data, DWORD size) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExW(key, L"AnimateEveryMonitor", 0, type, static_cast<const BYTE*>(data), size),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
};

TEST_F(SettingsStore, MissingKeyReadsAsOff) { EXPECT_FALSE(forms::win32::TRegistrySettingsStore().Load().animateEveryMonitor); }

TEST_F(SettingsStore, StoresADwordOfOneOrZeroAndReadsItBack) {
    for (bool on : {true, false}) {
        forms::TSaverSettings settings;
        settings.animateEveryMonitor = on;
        ASSERT_EQ(forms::win32::TRegistrySettingsStore().Store(settings), "");
        DWORD type = 0, value = 7;
        ASSERT_TRUE(Raw(type, value));
        EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
        EXPECT_EQ(value, on ? 1u : 0u);
        EXPECT_EQ(forms::win32::TRegistrySettingsStore().Load().animateEveryMonitor, on);
    }
}

TEST_F(SettingsStore, ValueSetByHandCounts) {
    const DWORD one = 1;
    Put(REG_DWORD, &one, sizeof one);
    EXPECT_TRUE(forms::win32::TRegistrySettingsStore().Load().animateEveryMonitor);
}

TEST_F(SettingsStore, ValueOfAnotherKindOrNumberReadsAsOff) {
    const DWORD two = 2;
    Put(REG_DWORD, &two, sizeof two);
    EXPECT_FALSE(forms::win32::TRegistrySettingsStore().Load().animateEveryMonitor);
    const wchar_t text[] = L"1";
    Put(REG_SZ, text, sizeof text);
    EXPECT_FALSE(forms::win32::TRegistrySettingsStore().Load().animateEveryMonitor);
    const ULONGLONG wide = 1;
    Put(REG_QWORD, &wide, sizeof wide);
    EXPECT_FALSE(forms::win32::TRegistrySettingsStore().Load().animateEveryMonitor);
}

// A key the user may not write (its access list denies it): the store says
// where and the system's reason, and the value stays as it was.
TEST_F(SettingsStore, AFailedStoreSaysWhereAndWhy) {
    const DWORD zero = 0;
    Put(REG_DWORD, &zero, sizeof zero);
    ASSERT_TRUE(DenySettingsWrites(true));
    forms::TSaverSettings on;
    on.animateEveryMonitor = true;
    const std::string why = forms::win32::TRegistrySettingsStore().Store(on);
    EXPECT_TRUE(DenySettingsWrites(false));
    // The key (opened for writing) or its value, then the system's text.
    const std::string key = "HKCU\\Software\\Veltrane";
    EXPECT_EQ(why.rfind(key, 0), 0u) << why;
    const auto colon = why.find(": ");
    ASSERT_NE(colon, std::string::npos) << why;
    EXPECT_TRUE(colon == key.size() || why.substr(key.size(), colon - key.size()) == "\\AnimateEveryMonitor") << why;
    EXPECT_GT(why.size(), colon + 2) << "no reason: " << why;
    EXPECT_FALSE(forms::win32::TRegistrySettingsStore().Load().animateEveryMonitor);
}

}  // namespace
