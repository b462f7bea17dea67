#pragma once
// Hack mode: drawing into a window that a screen-saver daemon owns, the way
// the daemon's hacks are written. The mode supplies the drawing in four
// steps; the platform owns the window, the loop, the signals and showing
// each picture. No window of our own, no grab, no pointer hiding and no
// input: the daemon does all that, and ends us with SIGTERM.
#include "platform/form.h"

namespace forms {

class THackClass {
public:
    virtual ~THackClass() = default;
    // Before the first frame, with the window's size.
    virtual void Init(int width, int height) = 0;
    // Draws the next frame into `picture`, which has the window's size;
    // returns the pause after it is shown, in milliseconds.
    virtual int Draw(TBitmap& picture) = 0;
    // The parts of the picture the last Draw changed, in its coordinates;
    // null: all of it. The picture shows the frame before everywhere else.
    virtual const std::vector<TRect>* Changed() const { return nullptr; }
    // The window has taken a new size; the next picture has it too.
    virtual void Reshape(int width, int height) = 0;
    // After the last frame.
    virtual void Free() = 0;
};

// HackModeRequested and RunHackMode, which run it, are in Backend.h.

}  // namespace forms
