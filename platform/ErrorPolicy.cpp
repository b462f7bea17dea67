/*
 * Decides which handler failures reach the reporter, with showing_ barring a report from within
 * another.
 */
#include "platform/ErrorPolicy.h"

#include <cstdio>
#include <cstdlib>

namespace forms {

void TErrorPolicy::Failed(THandlerRecord& handler, const std::string& message, bool usersAct) {
    if (showing_) {
        handler.failing = false;
        return;
    }
    const bool repetition = !usersAct && (handler.failing || message == handler.lastTold);
    handler.failing = true;
    if (repetition) return;
    handler.lastTold = message;
    Report(message);
}

void TErrorPolicy::Report(const std::string& message) {
    if (showing_) return;
    // Set before Tell, since an error box's own loop can run handlers that fail and come back
    // here.
    showing_ = true;
    try {
        reporter_.Tell(message);
    } catch (...) {
        // A report that cannot be shown is lost; the loop goes on.
    }
    showing_ = false;
}

void TErrorPolicy::Fatal(const std::string& message) {
    try {
        reporter_.Tell(message);
    } catch (...) {
    }
    // _Exit runs no destructors and may leave streams unflushed, so they are flushed first.
    std::fflush(nullptr);
    std::_Exit(1);
}

}  // namespace forms
