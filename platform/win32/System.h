#pragma once
// The program-wide services on Win32: the primary screen, pictures, the
// pointer's display count, the shell's opener, and this thread's message
// loop, which serves the application's forms and the preview's child window
// with the same code.
#include <windows.h>

#include <functional>

#include "platform/form.h"

namespace forms::win32 {

class TWinSystem : public TSystem {
public:
    // Physical pixels: the program is DPI aware (see Dpi.h).
    int ScreenWidth() const override;
    int ScreenHeight() const override;
    std::unique_ptr<TBitmap> CreateBitmap(int width, int height) override;
    int ShowCursor(bool show) override;
    void ShellExecute(TForm& owner, const std::string& verb, const std::string& file, int showCommand) override;
};

// Hands one message from the queue to its window. Tab (with or without
// Shift, without Ctrl or Alt) moves the focus between controls and is never
// turned into a character.
void DispatchQueued(MSG& msg);

// Handles the messages that arrive for about `milliseconds`, sleeping in
// between; returns early once `done` holds after a message. False when
// WM_QUIT was taken from the queue.
bool HandleMessagesFor(int milliseconds, const std::function<bool()>& done);

}  // namespace forms::win32
