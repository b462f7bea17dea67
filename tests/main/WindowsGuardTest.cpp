// The saver's guard on Windows: a named semaphore, only ever tested for existence.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "main/win32/Guard.h"

namespace {

std::string UniqueName(const char* what) {
    return std::string("VeltraneGuardTest-") + what + "-" + std::to_string(GetCurrentProcessId());
}

TEST(WindowsGuard, FirstTakesItLaterOnesFindItHeld) {
    const std::string name = UniqueName("held");
    EXPECT_EQ(TakeSemaphoreGuard(name.c_str()), TGuardResult::Taken);
    // The first handle stays open, so every later start finds the semaphore.
    EXPECT_EQ(TakeSemaphoreGuard(name.c_str()), TGuardResult::AnotherSaver);
    EXPECT_EQ(TakeSemaphoreGuard(name.c_str()), TGuardResult::AnotherSaver);

    HANDLE probe = OpenSemaphoreA(SEMAPHORE_ALL_ACCESS, FALSE, name.c_str());
    ASSERT_NE(probe, nullptr);
    // Initial count 0, maximum 1: one release fits, a second does not.
    LONG previous = -1;
    EXPECT_TRUE(ReleaseSemaphore(probe, 1, &previous));
    EXPECT_EQ(previous, 0);
    EXPECT_FALSE(ReleaseSemaphore(probe, 1, nullptr));
    CloseHandle(probe);
}

TEST(WindowsGuard, NoHandleMeansNoGuard) {
    // The name belongs to an object of another kind: no semaphore can be made.
    const std::string name = UniqueName("event");
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, name.c_str());
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(TakeSemaphoreGuard(name.c_str()), TGuardResult::Unavailable);
    CloseHandle(event);
}

}  // namespace
