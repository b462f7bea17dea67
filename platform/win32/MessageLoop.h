#pragma once
// This thread's message loop: the application's forms and the preview's
// child window are served by the same code.
#include <windows.h>

#include <functional>

namespace forms::win32 {

// Hands one message from the queue to its window. Tab (with or without
// Shift, without Ctrl or Alt) moves the focus between controls and is never
// turned into a character.
void DispatchQueued(MSG& msg);

// Handles the messages that arrive for about `milliseconds`, sleeping in
// between; returns early once `done` holds after a message. False when
// WM_QUIT was taken from the queue.
bool HandleMessagesFor(int milliseconds, const std::function<bool()>& done);

}  // namespace forms::win32
