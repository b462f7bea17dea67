#include "platform/posix/Timers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using forms::posix::Clock;
using forms::posix::PollTimeout;
using forms::posix::TPollTimer;
using forms::posix::TimerQueue;

TEST(PollTimeout, NeverWakesBeforeTheDeadline) {
    const Clock::time_point now = Clock::now();
    EXPECT_EQ(-1, PollTimeout(std::nullopt, now));
    EXPECT_EQ(0, PollTimeout(now, now));
    EXPECT_EQ(0, PollTimeout(now - 5ms, now));
    EXPECT_EQ(1, PollTimeout(now + 1ns, now));
    EXPECT_EQ(20, PollTimeout(now + 20ms, now));
    EXPECT_EQ(21, PollTimeout(now + 20ms + 1us, now));
}

TEST(TimerQueue, ATimerIsDueAFullIntervalAfterBeingSwitchedOn) {
    TimerQueue queue;
    int ticks = 0;
    TPollTimer timer(queue, 20, false, [&] { ++ticks; });
    EXPECT_FALSE(queue.NextDue());

    const Clock::time_point before = Clock::now();
    timer.SetEnabled(true);
    const Clock::time_point due = *queue.NextDue();
    EXPECT_GE(due, before + 20ms);
    EXPECT_LE(due, Clock::now() + 20ms);

    EXPECT_EQ(0, queue.FireDue(due - 1ns));
    EXPECT_EQ(1, queue.FireDue(due));
    EXPECT_EQ(1, ticks);
    // It repeats, an interval after the tick.
    EXPECT_EQ(due + 20ms, *queue.NextDue());
    timer.SetEnabled(false);
    EXPECT_EQ(0, queue.FireDue(due + 1h));
    EXPECT_EQ(1, ticks);
}

// The saver's tick: off, a long frame, on again; the next tick is a full
// interval after the frame, so ticks never pile up.
TEST(TimerQueue, SwitchingOffAndOnInsideTheTickRestartsTheInterval) {
    TimerQueue queue;
    std::unique_ptr<TPollTimer> timer;
    Clock::time_point restarted;
    timer = std::make_unique<TPollTimer>(queue, 20, true, [&] {
        timer->SetEnabled(false);
        restarted = Clock::now();
        timer->SetEnabled(true);
    });
    const Clock::time_point due = *queue.NextDue();
    ASSERT_EQ(1, queue.FireDue(due + 1h));  // however late the tick came
    EXPECT_GE(*queue.NextDue(), restarted + 20ms);
    EXPECT_LT(*queue.NextDue(), due + 1h);
}

TEST(TimerQueue, ATimerSwitchedOffOrDestroyedByAnotherTickDoesNotTick) {
    TimerQueue queue;
    std::vector<std::string> ticks;
    auto second = std::make_unique<TPollTimer>(queue, 10, true, [&] { ticks.push_back("second"); });
    auto third = std::make_unique<TPollTimer>(queue, 10, true, [&] { ticks.push_back("third"); });
    TPollTimer first(queue, 10, true, [&] {
        ticks.push_back("first");
        second->SetEnabled(false);
        third.reset();
    });
    const Clock::time_point late = Clock::now() + 1h;
    queue.FireDue(late);
    // Whichever order they were kept in, neither of the others ticks after
    // the first one has run.
    const auto firstAt = std::find(ticks.begin(), ticks.end(), "first");
    ASSERT_NE(ticks.end(), firstAt);
    EXPECT_EQ(ticks.end(), firstAt + 1);
}

}  // namespace
