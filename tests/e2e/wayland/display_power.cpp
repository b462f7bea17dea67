// display_power [every] [SECONDS]: the saver's form on Wayland, made in this
// process, told that its outputs' power goes off and on again, as the
// compositor's output power protocol tells it (sway cannot turn a headless
// output off, so the course tells the form what that protocol would):
// off stops the timer and the frames; on brings the next frame, with the
// phase after the last one shown, within one interval (allowing a busy
// machine 10 s). Exit code 0 when all holds.
//
// With "every", "Animate every monitor" is on, on a compositor of two
// outputs or more: one output off rests its cover alone while the frames go
// on; every output off rests the saver.
//
// With SECONDS, also prints figures: the processor share and the wake-ups
// (voluntary context switches of all threads) a second over SECONDS drawing
// and SECONDS at rest (from a second after the outputs went off), and the
// time from "on" to the next frame.
#include <sys/resource.h>
#include <dirent.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "platform/wayland/Application.h"
#include "platform/wayland/Form.h"
#include "saver/MForm_unit.h"

namespace {

using Clock = std::chrono::steady_clock;
using forms::wayland::TWlDisplay;

std::unique_ptr<TWlDisplay> display;
forms::TForm* form = nullptr;
int failures = 0;
int measureSeconds = 0;
bool everyMonitor = false;

void Check(bool ok, const char* what) {
    if (ok) return;
    std::printf("FAIL: %s\n", what);
    std::fflush(stdout);
    ++failures;
}

bool TimerOn() { return form->Timer("MTimer").Enabled(); }

// Every output's power as the protocol would tell it; `all` false: every
// output but the form's.
void Power(bool off, bool all) {
    const forms::wayland::TWlOutput* own = dynamic_cast<forms::wayland::TWlForm&>(*form).Output();
    for (const auto& o : display->Outputs())
        if (all || o.get() != own) display->ReportPower(*o, off);
}

bool CoversResting(bool resting) {
    for (const forms::TMonitorCover* c : form->Covers())
        if (c->Resting() != resting) return false;
    return true;
}

// Voluntary context switches of every thread of the process.
long Switches() {
    long n = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* t = readdir(tasks)) {
            if (t->d_name[0] == '.') continue;
            std::ifstream status(std::string("/proc/self/task/") + t->d_name + "/status");
            std::string line;
            while (std::getline(status, line))
                if (line.rfind("voluntary_ctxt_switches:", 0) == 0) n += std::atol(line.c_str() + 24);
        }
        closedir(tasks);
    }
    return n;
}

struct Sample {
    Clock::time_point at;
    double cpu;  // seconds
    long switches;
    std::uint32_t frames;
};
Sample Take() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const double cpu = u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    return {Clock::now(), cpu, Switches(), FramesShown};
}

void Print(const char* what, const Sample& a, const Sample& b) {
    const double seconds = std::chrono::duration<double>(b.at - a.at).count();
    std::printf("%s: %.1f s, processor %.2f %% of a core, %.2f wake-ups a second, %u frames\n", what, seconds,
                100 * (b.cpu - a.cpu) / seconds, (b.switches - a.switches) / seconds,
                static_cast<unsigned>(b.frames - a.frames));
    std::fflush(stdout);
}

// The course, one step each time its timer ticks: every 5 ms, or once at
// the end of a stretch whose figures are taken, so that its own wake-ups
// are not counted.
std::unique_ptr<forms::posix::TPollTimer> course;
forms::posix::TimerQueue* queue = nullptr;
int step = 0;
Sample mark;
std::uint32_t restFrames = 0;
int restPhase = 0;
Clock::time_point wokeAt;
bool settled = false;
void Step();

void LookAfter(int milliseconds) {
    course = std::make_unique<forms::posix::TPollTimer>(*queue, milliseconds, true, Step);
}

void Finish() {
    course->SetEnabled(false);
    form->Close();
}

void Step() {
    const Clock::time_point now = Clock::now();
    const auto since = [&](const Sample& s) { return std::chrono::duration_cast<std::chrono::milliseconds>(now - s.at).count(); };
    switch (step) {
    case 0:  // frames are coming
        if (FramesShown < 3) return;
        if (everyMonitor) {
            Check(!form->Covers().empty(), "no cover of another output");
            // One output off: its cover rests, the frames go on elsewhere.
            Power(true, false);
            Check(CoversResting(true), "a cover is not at rest with its output off");
            Check(TimerOn(), "the timer stopped with only another output off");
        }
        mark = Take();
        step = 1;
        if (measureSeconds) LookAfter(1000 * measureSeconds);
        return;
    case 1:  // drawing goes on; measured, then every output goes off
        if (FramesShown < mark.frames + 3 || since(mark) < 1000 * measureSeconds) return;
        if (measureSeconds) Print("drawing", mark, Take());
        Power(true, true);
        Check(!TimerOn(), "the timer still runs with every output off");
        restFrames = FramesShown;
        restPhase = Animation.FramePhase;
        mark = Take();
        step = 2;
        if (measureSeconds) LookAfter(1000);  // the rest's figures start a second in
        return;
    case 2:  // at rest: not a frame
        if (measureSeconds && !settled) {
            settled = true;
            mark = Take();
            LookAfter(1000 * measureSeconds);
            return;
        }
        if (since(mark) < 1000 * (measureSeconds ? measureSeconds : 1)) return;
        Check(FramesShown == restFrames, "frames were drawn with every output off");
        Check(!TimerOn(), "the timer came back on with every output off");
        if (measureSeconds) {
            Print("outputs off", mark, Take());
            LookAfter(5);
        }
        Power(false, true);
        Check(TimerOn(), "the timer stays off with the outputs on");
        Check(CoversResting(false), "a cover rests with its output on");
        wokeAt = Clock::now();
        step = 3;
        return;
    case 3: {  // the next frame, the one after the last shown
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - wokeAt).count();
        if (FramesShown == restFrames) {
            if (waited > 10000) {
                Check(false, "no frame within 10 s of the outputs coming on");
                Finish();
            }
            return;
        }
        Check(Animation.FramePhase == (restPhase + 1) % engine::kPhaseCount, "the phase jumped over the rest");
        std::printf("outputs on: frame %u with phase %d after phase %d, %lld ms after the notice\n",
                    static_cast<unsigned>(FramesShown), Animation.FramePhase, restPhase, static_cast<long long>(waited));
        Finish();
        return;
    }
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "every") == 0)
            everyMonitor = true;
        else
            measureSeconds = std::atoi(argv[i]);
    }
    display = TWlDisplay::Connect();
    if (!display) {
        std::printf("FAIL: no Wayland compositor\n");
        return 1;
    }
    forms::TSaverSettings settings;
    settings.animateEveryMonitor = everyMonitor;
    {
        forms::wayland::TWlApplication app(*display);
        form = &app.CreateForm(std::make_unique<TMForm>(app.System(), settings));
        queue = &app.Timers();
        LookAfter(5);
        app.Run();
        course.reset();
    }
    if (step != 3) Check(false, "the course did not end");
    std::printf(failures ? "FAILED\n" : "PASS\n");
    return failures ? 1 : 0;
}
