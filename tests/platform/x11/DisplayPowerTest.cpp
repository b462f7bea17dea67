// Reading DPMSInfo's answer: the display counts as powered down only in
// standby, suspend or off with DPMS enabled. (No server here offers DPMS, so
// the rest of that road is the state machine's, tested in tests/platform.)
#include <gtest/gtest.h>

#include "platform/x11/DisplayPower.h"

namespace {

struct DpmsAnswer {
    bool answered;
    CARD16 level;
    BOOL enabled;
    bool off;
};

class DpmsAnswers : public ::testing::TestWithParam<DpmsAnswer> {};

TEST_P(DpmsAnswers, PoweredDownOnlyWhenEnabledAndNotOn) {
    const DpmsAnswer& a = GetParam();
    EXPECT_EQ(forms::x11::PoweredDown(a.answered, a.level, a.enabled), a.off)
        << "answered " << a.answered << " level " << a.level << " enabled " << int(a.enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, DpmsAnswers,
    ::testing::Values(DpmsAnswer{true, DPMSModeOn, True, false}, DpmsAnswer{true, DPMSModeStandby, True, true},
                      DpmsAnswer{true, DPMSModeSuspend, True, true}, DpmsAnswer{true, DPMSModeOff, True, true},
                      // DPMS switched off: the level is stale, the display is on.
                      DpmsAnswer{true, DPMSModeOff, False, false}, DpmsAnswer{true, DPMSModeStandby, False, false},
                      // No answer: never rest for it.
                      DpmsAnswer{false, DPMSModeOff, True, false}));

}  // namespace
