// The error report names the code that threw: each throw is recorded with its
// return address, and found again by the thrown object.
#include <gtest/gtest.h>

#include <cstdint>

#include "main/ErrorReport.h"
#include "main/StrToInt.h"
#include "main/ThrowSite.h"

namespace {

// Generous: each thrower is a few dozen bytes of code.
constexpr std::uintptr_t kFunctionSpan = 512;

bool Within(const void* site, void (*function)()) {
    const auto s = reinterpret_cast<std::uintptr_t>(site);
    const auto f = reinterpret_cast<std::uintptr_t>(function);
    return s > f && s < f + kFunctionSpan;
}

__attribute__((noinline)) void ThrowConvertError() { throw EConvertError("outer"); }

struct CatchesItsOwnError {
    ~CatchesItsOwnError() {
        try {
            throw std::runtime_error("inner");
        } catch (const std::exception&) {
        }
    }
};

// While this one unwinds, another error is thrown and caught.
__attribute__((noinline)) void ThrowWhileAnotherIsCaught() {
    CatchesItsOwnError guard;
    throw EConvertError("outer");
}

__attribute__((noinline)) void ThrowAndRethrow() {
    try {
        throw EConvertError("first");
    } catch (...) {
        throw;
    }
}

TEST(ThrowSite, FindsTheCodeThatThrewTheReportedError) {
    void (*const throwers[])() = {ThrowConvertError, ThrowWhileAnotherIsCaught, ThrowAndRethrow};
    for (auto thrower : throwers) {
        try {
            thrower();
            ADD_FAILURE() << "nothing thrown";
        } catch (...) {
            const TUnhandledError error = DescribeCurrentException();
            EXPECT_EQ(error.className, "EConvertError");
            EXPECT_TRUE(Within(ThrowSite(error.object), thrower))
                << "site " << ThrowSite(error.object) << ", function " << reinterpret_cast<const void*>(thrower);
        }
    }
}

TEST(ThrowSite, UnknownObjectGivesTheLatestThrow) {
    try {
        ThrowConvertError();
    } catch (...) {
    }
    int notThrown = 0;
    EXPECT_TRUE(Within(ThrowSite(&notThrown), ThrowConvertError));
    EXPECT_TRUE(Within(ThrowSite(nullptr), ThrowConvertError));
}

}  // namespace
