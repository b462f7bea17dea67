#pragma once
// When an error raised by a handler is told to the program's user. The same
// rule on every platform; only the telling differs (an error box on Windows,
// a line on standard error under X11).
#include <new>
#include <stdexcept>
#include <string>

namespace forms {

// Memory the platform needs and cannot have, saying what at which size ("not
// enough memory for a 3840x2160 picture"). Like every std::bad_alloc a handler
// raises, it ends the program (see TErrorPolicy::Fatal).
class EOutOfMemory : public std::bad_alloc {
public:
    explicit EOutOfMemory(const std::string& message) : message_(message) {}
    const char* what() const noexcept override { return message_.what(); }

private:
    std::runtime_error message_;  // copied without throwing
};

// Tells the user one error; returns when the report is no longer shown (an
// error box: when it is closed, and its own loop keeps handling ticks and
// input meanwhile; a line of text: at once).
class TErrorReporter {
public:
    virtual ~TErrorReporter() = default;
    virtual void Tell(const std::string& message) = 0;
};

// What the policy remembers of one bound handler.
struct THandlerRecord {
    bool failing = false;  // its last failure was told or passed over as a repetition
    std::string lastTold;
};

// One per application: a report at a time, never stacked on an open one.
// A handler's failure is told when no report is being shown and it is not a
// repetition: neither a further failure of a handler that kept failing since
// its failure was told, nor the very message last told for that handler. A
// success ends the run of failures; a failure that came while a report was
// open is dropped and ends it too, so that the next one is news again. The
// failure of a handler the user's own act ran (a click) is no repetition:
// the user asked, and is told the answer each time.
class TErrorPolicy {
public:
    explicit TErrorPolicy(TErrorReporter& reporter) : reporter_(reporter) {}

    void Succeeded(THandlerRecord& handler) const { handler.failing = false; }
    void Failed(THandlerRecord& handler, const std::string& message, bool usersAct = false);
    // An error outside any handler: told unless a report is being shown.
    void Report(const std::string& message);
    // An error the program cannot go on after (memory a frame needs cannot be
    // had): told, whatever is shown, then the program ends with exit code 1
    // at once, leaving its windows and connections to the system: a saver
    // that stayed would show a black screen for good.
    [[noreturn]] void Fatal(const std::string& message);
    bool Showing() const { return showing_; }

private:
    TErrorReporter& reporter_;
    bool showing_ = false;
};

}  // namespace forms
