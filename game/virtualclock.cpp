/*
 * Plays a form's timers without waiting. tick() jumps to the earliest due time and runs that
 * handler, then sync() compares each timer's state with what it last saw. Switches made outside
 * tick() take effect here only once sync() is called.
 */
#include "game/virtualclock.h"

namespace game {

VirtualClock::VirtualClock(Form1& form)
    : form_(form)
{
    // Timers the form already has on count as started at time 0.
    sync();
}

std::optional<VirtualClock::Due> VirtualClock::next() const
{
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < running_.size(); ++i) {
        const Running& timer = running_[i];
        if (timer.on
            && (!first || timer.due < running_[*first].due
                || (timer.due == running_[*first].due && timer.startedAs < running_[*first].startedAs)))
            first = i;
    }
    if (!first)
        return std::nullopt;
    return Due { &kTimers[*first], running_[*first].due };
}

bool VirtualClock::tick()
{
    const std::optional<Due> due = next();
    if (!due)
        return false;
    now_ = due->milliseconds;
    Running& timer = running_[static_cast<std::size_t>(due->timer - kTimers.data())];
    // Set before the handler, so that a restart inside it wins in sync(): due at 300 with interval
    // 100 becomes 400, but restarted with 50 it becomes 350.
    timer.due += (form_.*due->timer->timer).Interval();
    (form_.*due->timer->handler)();
    sync();
    return true;
}

void VirtualClock::sync()
{
    for (std::size_t i = 0; i < kTimers.size(); ++i) {
        const Timer& timer = form_.*kTimers[i].timer;
        Running& running = running_[i];
        if (!timer.Enabled()) {
            running.on = false;
        } else if (!running.on || timer.starts() != running.shownStarts) {
            running.on = true;
            running.shownStarts = timer.starts();
            running.due = now_ + timer.Interval();
            // Numbers are unique, so next() has no ties; timers started in one sync() rank in
            // kTimers order.
            running.startedAs = ++starts_;
        }
    }
}

} // namespace game
