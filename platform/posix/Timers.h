#pragma once
// TTimer for a loop that waits in poll(): a deadline the loop waits for. Like a window
// system's timer it repeats every interval, and switching it on starts a
// fresh full interval.
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "platform/form.h"

namespace forms::posix {

using Clock = std::chrono::steady_clock;

class TimerQueue;

class TPollTimer final : public TTimer {
public:
    TPollTimer(TimerQueue& queue, int interval, bool enabled, std::function<void()> onTick);
    ~TPollTimer() override;

    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override;
    int Interval() const override { return interval_; }

private:
    friend class TimerQueue;
    TimerQueue& queue_;
    int interval_;
    bool enabled_ = false;
    Clock::time_point due_{};
    std::function<void()> onTick_;
};

class TimerQueue {
public:
    // The earliest moment a timer is due; none when every timer is off.
    std::optional<Clock::time_point> NextDue() const;
    // Ticks every timer that is due at `now` once; returns how many ticked.
    int FireDue(Clock::time_point now);

private:
    friend class TPollTimer;
    std::vector<TPollTimer*> timers_;
};

// Milliseconds to wait for `due` in poll(), rounded up so that the wait
// never ends before the deadline; -1 for no deadline.
int PollTimeout(std::optional<Clock::time_point> due, Clock::time_point now);

}  // namespace forms::posix
