/*
 * Keeps timers as deadlines on a monotonic clock. A timer enters its queue when built and leaves
 * it when destroyed, so the queue must outlive its timers. Handlers run inside FireDue, on the
 * caller's thread.
 */
#include "platform/posix/Timers.h"

#include <algorithm>
#include <climits>

namespace forms::posix {

TPollTimer::TPollTimer(TimerQueue& queue, int interval, bool enabled, std::function<void()> onTick)
    : queue_(queue), interval_(std::max(interval, 1)), onTick_(std::move(onTick)) {
    queue_.timers_.push_back(this);
    SetEnabled(enabled);
}

TPollTimer::~TPollTimer() {
    auto& t = queue_.timers_;
    t.erase(std::remove(t.begin(), t.end(), this), t.end());
}

void TPollTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (enabled_) due_ = Clock::now() + std::chrono::milliseconds(interval_);
}

std::optional<Clock::time_point> TimerQueue::NextDue() const {
    std::optional<Clock::time_point> next;
    for (const TPollTimer* t : timers_)
        if (t->enabled_ && (!next || t->due_ < *next)) next = t->due_;
    return next;
}

int TimerQueue::FireDue(Clock::time_point now) {
    // Handlers may add or remove timers, which would upset a walk over timers_ itself, so the due
    // ones are gathered first.
    std::vector<TPollTimer*> due;
    for (TPollTimer* t : timers_)
        if (t->enabled_ && t->due_ <= now) due.push_back(t);
    int fired = 0;
    for (TPollTimer* t : due) {
        // A handler may have switched it off, or removed it, meanwhile.
        if (std::find(timers_.begin(), timers_.end(), t) == timers_.end() || !t->enabled_ || t->due_ > now) continue;
        // Set before the handler runs, so that its own changes stand. Counting from now drops
        // missed ticks: due at 1000, interval 100, fired at 1350, next at 1450.
        t->due_ = now + std::chrono::milliseconds(t->interval_);
        ++fired;
        if (t->onTick_) t->onTick_();
    }
    return fired;
}

int PollTimeout(std::optional<Clock::time_point> due, Clock::time_point now) {
    if (!due) return -1;
    if (*due <= now) return 0;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(*due - now).count();
    // One nanosecond left gives 1 ms, and 1500000 ns give 2.
    const long long ms = (ns + 999999) / 1000000;
    return static_cast<int>(std::min<long long>(ms, INT_MAX));
}

}  // namespace forms::posix
