#pragma once
// TTimer on X11: a deadline that the event loop waits for. Like a window
// system's timer it repeats every interval, and switching it on starts a
// fresh full interval.
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "platform/form.h"

namespace forms::x11 {

using Clock = std::chrono::steady_clock;

class TimerQueue;

class TX11Timer final : public TTimer {
public:
    TX11Timer(TimerQueue& queue, int interval, bool enabled, std::function<void()> onTick);
    ~TX11Timer() override;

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
    friend class TX11Timer;
    std::vector<TX11Timer*> timers_;
};

// Milliseconds to wait for `due` in poll(), rounded up so that the wait
// never ends before the deadline; -1 for no deadline.
int PollTimeout(std::optional<Clock::time_point> due, Clock::time_point now);

}  // namespace forms::x11
