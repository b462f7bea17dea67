// display_power [SECONDS | every]: the saver's form, made in this process, told by
// WM_POWERBROADCAST that the console display goes dimmed, off and on again,
// as the system tells a window that asked for the display's state:
// dimmed keeps the frames coming; off stops the timer and the frames; on
// brings the next frame, with the phase after the last one shown, within one
// interval (allowing a busy machine 10 s). Exit code 0 when all holds.
//
// With SECONDS, also prints figures: the processor share over SECONDS
// drawing and SECONDS at rest (from a second after the display went off),
// each stretch between two lines "mark", and the time from "on" to the next
// frame.
//
// With "every", "Animate every monitor" is on, on a desk of more than one
// monitor: the display's state holds for the covers of the other monitors
// as for the form's window, so off rests every window and stops the frames,
// and on wakes them all.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/win32/Win32Backend.h"
#include "saver/MForm_unit.h"

namespace {

std::unique_ptr<forms::TApplication> app;
forms::TForm* form = nullptr;
HWND window = nullptr;
int failures = 0;
int measureSeconds = 0;
bool everyMonitor = false;
UINT_PTR courseTimer = 0;

void Check(bool ok, const char* what) {
    if (ok) return;
    std::printf("FAIL: %s\n", what);
    std::fflush(stdout);
    ++failures;
}

// A notice of the console display's state, as the system sends it.
void SendDisplayState(DWORD state) {
    std::vector<unsigned char> buffer(sizeof(POWERBROADCAST_SETTING) + sizeof(DWORD));
    auto* setting = reinterpret_cast<POWERBROADCAST_SETTING*>(buffer.data());
    setting->PowerSetting = {0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};
    setting->DataLength = sizeof(DWORD);
    std::memcpy(setting->Data, &state, sizeof state);
    SendMessageA(window, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, reinterpret_cast<LPARAM>(setting));
}

bool TimerOn() { return form->Timer("MTimer").Enabled(); }

// Every cover of the other monitors at rest (true) or seen (false).
bool CoversResting(bool resting) {
    for (const forms::TMonitorCover* c : form->Covers())
        if (c->Resting() != resting) return false;
    return true;
}

// Processor time of the whole process, in 100 ns units.
std::uint64_t ProcessorTime() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto v = [](FILETIME f) { return (std::uint64_t{f.dwHighDateTime} << 32) | f.dwLowDateTime; };
    return v(kernel) + v(user);
}

// A line "mark" when figures start or end, for the script to take its own
// (the process's context switches, which Linux counts).
struct Sample {
    ULONGLONG at;
    std::uint64_t cpu;
    std::uint32_t frames;
};
Sample Take() {
    if (measureSeconds) {
        std::printf("mark\n");
        std::fflush(stdout);
    }
    return {GetTickCount64(), ProcessorTime(), FramesShown};
}

void Print(const char* what, const Sample& a, const Sample& b) {
    const double seconds = (b.at - a.at) / 1000.0;
    std::printf("%s: %.1f s, processor %.2f %% of a core, %u frames\n", what, seconds, (b.cpu - a.cpu) / 1e5 / seconds,
                static_cast<unsigned>(b.frames - a.frames));
    std::fflush(stdout);
}

VOID CALLBACK Course(HWND, UINT, UINT_PTR, DWORD);

// The course of the test, one step per tick of its own thread timer.
int step = 0;
Sample mark;
std::uint32_t restFrames = 0;
int restPhase = 0;
ULONGLONG wokeAt = 0;
bool settled = false;

void Finish() {
    KillTimer(nullptr, courseTimer);
    form->Close();
}

// The course looks every 5 ms; while figures are taken it looks once at the
// end of the stretch instead, so that its own wake-ups are not counted.
void LookAfter(UINT milliseconds) {
    KillTimer(nullptr, courseTimer);
    courseTimer = SetTimer(nullptr, 0, milliseconds, Course);
}

VOID CALLBACK Course(HWND, UINT, UINT_PTR, DWORD) {
    const ULONGLONG now = GetTickCount64();
    switch (step) {
    case 0:  // frames are coming; a dimmed display is still seen
        if (FramesShown < 3) return;
        if (everyMonitor) Check(!form->Covers().empty(), "no cover of another monitor");
        SendDisplayState(2);
        Check(TimerOn(), "the timer stopped for a dimmed display");
        mark = Take();
        step = 1;
        if (measureSeconds) LookAfter(1000u * measureSeconds);
        return;
    case 1:  // drawing goes on; measured, then the display goes off
        if (FramesShown < mark.frames + 3 || now < mark.at + 1000u * measureSeconds) return;
        if (measureSeconds) Print("drawing", mark, Take());
        SendDisplayState(0);
        Check(!TimerOn(), "the timer still runs with the display off");
        Check(CoversResting(true), "a cover is not at rest with the display off");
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
            LookAfter(1000u * measureSeconds);
            return;
        }
        if (now < mark.at + 1000u * (measureSeconds ? measureSeconds : 1)) return;
        Check(FramesShown == restFrames, "frames were drawn with the display off");
        Check(!TimerOn(), "the timer came back on with the display off");
        if (measureSeconds) {
            Print("display off", mark, Take());
            LookAfter(5);
        }
        SendDisplayState(1);
        Check(TimerOn(), "the timer stays off with the display on");
        Check(CoversResting(false), "a cover rests with the display on");
        wokeAt = GetTickCount64();
        step = 3;
        return;
    case 3:  // the next frame, the one after the last shown
        if (FramesShown == restFrames) {
            if (now > wokeAt + 10000) {
                Check(false, "no frame within 10 s of the display coming on");
                Finish();
            }
            return;
        }
        Check(Animation.FramePhase == (restPhase + 1) % engine::kPhaseCount, "the phase jumped over the rest");
        std::printf("display on: frame %u with phase %d after phase %d, %llu ms after the notice\n",
                    static_cast<unsigned>(FramesShown), Animation.FramePhase, restPhase,
                    static_cast<unsigned long long>(now - wokeAt));
        Finish();
        return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    everyMonitor = argc > 1 && std::strcmp(argv[1], "every") == 0;
    if (argc > 1 && !everyMonitor) measureSeconds = std::atoi(argv[1]);
    forms::TSaverSettings settings;
    settings.animateEveryMonitor = everyMonitor;
    app = forms::win32::Backend().NewApplication();
    form = &app->CreateForm(std::make_unique<TMForm>(app->System(), settings));
    window = FindWindowA(nullptr, MFormDescription().caption.c_str());
    if (!window) {
        std::printf("FAIL: no saver window\n");
        return 1;
    }
    // Its own course in the same loop: a thread timer, every 5 ms.
    courseTimer = SetTimer(nullptr, 0, 5, Course);
    app->Run();
    if (step != 3) Check(false, "the course did not end");
    std::printf(failures ? "FAILED\n" : "PASS\n");
    return failures ? 1 : 0;
}
