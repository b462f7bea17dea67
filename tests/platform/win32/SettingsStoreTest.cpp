// The settings in the registry, HKCU\Software\Veltrane: runs under Wine in
// the test prefix, which it leaves without the key.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/SettingsStore.h"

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

}  // namespace
