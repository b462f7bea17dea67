#pragma once
// The saver's frames, for the form and the hack alike: where one is painted,
// and their count for measuring the frame rate from outside.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "platform/form.h"

// Paints the next frame straight into the memory the picture is shown from,
// in the screen's own 32-bit form, where the platform offers that; else into
// the picture's 24-bit rows, which drawing then converts. Either way only
// the pixels that changed since the frame painted there before are written,
// and only those parts are shown again.
//
// Paints the next frame over the one the animation painted into picture
// before (the first frame after InitAnimation in full); returns what changed.
const engine::FrameChanges& RenderFrameInto(engine::Animation& animation, forms::TBitmap& picture);

// The changed parts as a canvas takes them; kept from frame to frame, so
// that showing a frame allocates nothing.
class TChangedParts {
public:
    // Null when the whole picture changed; else this, holding its parts.
    const TChangedParts* From(const engine::FrameChanges& changes);
    // A few rectangles around the changes.
    const std::vector<forms::TRect>& Rects() const { return parts_; }
    // Each row's changed columns, the picture's height of them.
    const forms::TRowSpan* Rows() const { return rows_; }

private:
    std::vector<forms::TRect> parts_;
    const forms::TRowSpan* rows_ = nullptr;
};

// Shows the frame picture holds at (0, 0): whole (null), or only its changed parts.
void ShowFrame(forms::TCanvas& canvas, forms::TBitmap& picture, const TChangedParts* changes);

// When VELTRANE_FRAME_COUNT_FILE names a file, the saver writes the number of
// frames it has shown there after every kFrameCountEvery frames and when it
// closes, so that a measure can start and stop on known frames.
//
// Writes `frames` and a line break to the file named by the variable, if set.
// Returns false when the variable is unset or the file cannot be written.
bool WriteFrameCount(std::uint32_t frames);

// One turn of c round its ellipse.
constexpr std::uint32_t kFrameCountEvery = 80;

// The variable's name.
inline const char* const kFrameCountVariable = "VELTRANE_FRAME_COUNT_FILE";

// VELTRANE_MEASURE_WHOLE=1 is a measuring aid for
// tools/bench/measure-partial-draw.sh, off unless set: every frame is then
// painted and shown whole instead of only its changes.
inline const char* const kMeasureWholeVariable = "VELTRANE_MEASURE_WHOLE";
// VELTRANE_MEASURE_BOUNDS=1, the same kind of aid: the changed parts are
// shown as the one rectangle around them, to weigh one put against several.
inline const char* const kMeasureBoundsVariable = "VELTRANE_MEASURE_BOUNDS";
