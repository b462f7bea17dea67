// When a window rests: each reason on its own, reasons that overlap, and
// reports that change nothing.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/Rest.h"

using forms::TRestChange;
using forms::TRestReason;

namespace {

struct Step {
    TRestReason reason;
    bool holds;
    TRestChange change;  // what the report starts or ends
    bool resting;        // after it
};

struct RestCase {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }

constexpr auto kOff = TRestReason::DisplayOff;
constexpr auto kUnmapped = TRestReason::Unmapped;
constexpr auto kObscured = TRestReason::Obscured;
constexpr auto kSame = TRestChange::Same;
constexpr auto kRest = TRestChange::Rest;
constexpr auto kWake = TRestChange::Wake;

const RestCase kCases[] = {
    {"DisplayOffThenOn", {{kOff, true, kRest, true}, {kOff, false, kWake, false}}},
    {"UnmappedThenMapped", {{kUnmapped, true, kRest, true}, {kUnmapped, false, kWake, false}}},
    {"ObscuredThenVisible", {{kObscured, true, kRest, true}, {kObscured, false, kWake, false}}},
    // The display comes back on while a window still covers the saver.
    {"DisplayOffWhileObscured",
     {{kObscured, true, kRest, true},
      {kOff, true, kSame, true},
      {kOff, false, kSame, true},
      {kObscured, false, kWake, false}}},
    {"UncoveredWhileTheDisplayIsOff",
     {{kOff, true, kRest, true}, {kObscured, true, kSame, true}, {kObscured, false, kSame, true}, {kOff, false, kWake, false}}},
    {"AllThreeGoInTurn",
     {{kUnmapped, true, kRest, true},
      {kObscured, true, kSame, true},
      {kOff, true, kSame, true},
      {kUnmapped, false, kSame, true},
      {kOff, false, kSame, true},
      {kObscured, false, kWake, false}}},
    // The same report twice, and the end of a reason that never held.
    {"RepeatsChangeNothing",
     {{kOff, false, kSame, false},
      {kObscured, true, kRest, true},
      {kObscured, true, kSame, true},
      {kUnmapped, false, kSame, true},
      {kObscured, false, kWake, false},
      {kObscured, false, kSame, false}}},
};

class RestCases : public ::testing::TestWithParam<RestCase> {};

TEST_P(RestCases, RestsWhileAnyReasonHolds) {
    forms::TRestState state;
    EXPECT_FALSE(state.Resting());
    int i = 0;
    for (const Step& s : GetParam().steps) {
        EXPECT_EQ(state.Report(s.reason, s.holds), s.change) << "step " << i;
        EXPECT_EQ(state.Resting(), s.resting) << "step " << i;
        EXPECT_EQ(state.Holds(s.reason), s.holds) << "step " << i;
        ++i;
    }
}

INSTANTIATE_TEST_SUITE_P(Reasons, RestCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
