// A stand-in for the screen-saver host: shows a window of the given size,
// starts "Veltrane.scr /p <handle>" with the handle written in the chosen
// form, and reports what the preview does, one "key=value" per line:
//
//   preview_test_host SCR WIDTH HEIGHT FORM ACTION [PAINT_MS]
//
// FORM: dec, dollar ($1F4), zerox (0X1F4), x (X1F4), lowerzerox (0x1f4), or
// gone (the decimal handle of a window already destroyed). ACTION, done after
// PAINT_MS (default 300) of painting: hide (the host hides its window),
// close-child (the host closes our child), destroy (the host destroys its
// window), or none (just wait for the end).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Handles this thread's messages (the preview's child is a child of our
// window) until the process ends or the time is up; true if it ended.
bool WaitForEnd(HANDLE process, DWORD milliseconds) {
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    for (;;) {
        Pump();
        if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) return true;
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) return false;
        MsgWaitForMultipleObjects(1, &process, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
    }
}

struct EndWatch {
    HANDLE process;
    volatile ULONGLONG endedAt;
};

DWORD WINAPI WatchForEnd(LPVOID parameter) {
    auto* watch = static_cast<EndWatch*>(parameter);
    WaitForSingleObject(watch->process, INFINITE);
    watch->endedAt = GetTickCount64();
    return 0;
}

HWND MakeWindow(int width, int height) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    wc.lpszClassName = L"PreviewTestHost";
    RegisterClassW(&wc);
    return CreateWindowExW(0, wc.lpszClassName, L"preview test host", WS_POPUP, 100, 80, width, height, nullptr,
                           nullptr, wc.hInstance, nullptr);
}

std::string HandleText(const std::string& form, unsigned value) {
    char text[32];
    if (form == "dollar") std::snprintf(text, sizeof text, "$%X", value);
    else if (form == "zerox") std::snprintf(text, sizeof text, "0X%X", value);
    else if (form == "x") std::snprintf(text, sizeof text, "X%X", value);
    else if (form == "lowerzerox") std::snprintf(text, sizeof text, "0x%x", value);
    else std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: preview_test_host SCR WIDTH HEIGHT FORM ACTION [PAINT_MS]\n");
        return 2;
    }
    std::string scr = argv[1];
    if (!scr.empty() && scr[0] == '/') scr = "Z:" + scr;  // a Unix path, on Wine's drive Z:
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    const std::string form = argv[4], action = argv[5];
    const DWORD paintMs = argc > 6 ? static_cast<DWORD>(std::atoi(argv[6])) : 300;

    HWND host = MakeWindow(width, height);
    if (form == "gone") {
        DestroyWindow(host);  // its handle now names no window
    } else {
        // Not activated: Wine then leaves the window unmanaged and hides or
        // destroys it without waiting for a window manager.
        ShowWindow(host, SW_SHOWNOACTIVATE);
        UpdateWindow(host);
        Pump();
    }
    const unsigned handle = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(host));
    const std::string arg = HandleText(form, handle);
    std::printf("host=%u\narg=%s\n", handle, arg.c_str());
    if (form != "gone") {
        RECT client{};
        GetClientRect(host, &client);
        std::printf("host_client=%ld,%ld\n", client.right, client.bottom);
    }

    std::string commandLine = "\"" + scr + "\" /p " + arg;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        std::printf("started=0\n");
        return 1;
    }
    std::printf("started=1\n");
    const ULONGLONG started = GetTickCount64();

    if (form == "gone") {
        const bool ended = WaitForEnd(pi.hProcess, 20000);
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(pi.hProcess, &code);
        std::printf("ended=%d\nexit_code=%lu\nend_ms=%llu\n", ended, code, GetTickCount64() - started);
        if (!ended) TerminateProcess(pi.hProcess, 99);
        return 0;
    }

    // The preview shows itself as a child window of ours.
    HWND child = nullptr;
    while (child == nullptr && GetTickCount64() - started < 20000) {
        if (WaitForEnd(pi.hProcess, 10)) break;
        child = GetWindow(host, GW_CHILD);
    }
    std::printf("child_found=%d\n", child != nullptr);
    if (child != nullptr) {
        // The window may be found between its creation and its showing, both
        // inside the preview's CreateWindowEx: give it a moment to show.
        for (const ULONGLONG found = GetTickCount64(); !IsWindowVisible(child) && GetTickCount64() - found < 2000;)
            if (WaitForEnd(pi.hProcess, 10)) break;
        DWORD owner = 0;
        GetWindowThreadProcessId(child, &owner);
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&r), 2);
        std::printf("child_of_preview=%d\nchild_rect=%ld,%ld,%ld,%ld\nchild_visible=%d\n", owner == pi.dwProcessId,
                    r.left, r.top, r.right, r.bottom, IsWindowVisible(child) != FALSE);
    }

    // Painting: the preview keeps going until the host acts. (Its processor
    // time is measured from outside: Wine keeps no times of other processes.)
    std::fflush(stdout);
    const ULONGLONG paintStart = GetTickCount64();
    const bool endedEarly = WaitForEnd(pi.hProcess, paintMs);
    std::printf("running_before_action=%d\n", !endedEarly);
    std::printf("paint_ms=%llu\n", GetTickCount64() - paintStart);

    // The moment the preview ends, seen by a thread of its own: the action
    // itself may keep this thread busy for a while (Wine waits for the X
    // server when a window is hidden or destroyed).
    EndWatch watch{pi.hProcess, 0};
    HANDLE watcher = CreateThread(nullptr, 0, WatchForEnd, &watch, 0, nullptr);

    const ULONGLONG actionAt = GetTickCount64();
    if (action == "hide") ShowWindow(host, SW_HIDE);
    else if (action == "close-child" && child != nullptr) PostMessageW(child, WM_CLOSE, 0, 0);
    else if (action == "destroy") DestroyWindow(host);
    std::printf("action_ms=%llu\n", GetTickCount64() - actionAt);
    const bool ended = WaitForEnd(pi.hProcess, 10000);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(pi.hProcess, &code);
    if (!ended) TerminateProcess(pi.hProcess, 99);
    WaitForSingleObject(watcher, 5000);
    std::printf("ended=%d\nexit_code=%lu\nend_ms=%llu\n", ended, code, watch.endedAt - actionAt);
    std::fflush(stdout);
    return 0;
}
