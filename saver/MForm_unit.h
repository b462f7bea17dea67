#pragma once
// The full-screen saver form: shows a new frame of the animation 20 ms after
// the last one was shown, hides the pointer, and closes on user input. While
// nobody can see it (display off, window hidden or covered) it rests: no
// frame is made until it can be seen again, and then the animation goes on
// from where it stopped. With every monitor animated the same holds for each
// cover: one nobody can see is not drawn, and the saver rests only while
// neither its window nor any cover can be seen.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Animation.h"
#include "platform/Settings.h"
#include "platform/form.h"
#include "saver/Frames.h"

// The pause after a frame is shown before the next is drawn.
constexpr int kFrameMilliseconds = 20;

class TMForm : public forms::TFormClass {
public:
    // The user's settings and the frame cache's budget, as start-up read them.
    // With "animate every monitor" off the other monitors stay black; on,
    // each shows the animation at its own size, at the phase of the
    // primary's, monitors of one size sharing one frame.
    explicit TMForm(forms::TSystem& system, const forms::TSaverSettings& settings = {},
                    std::size_t cacheBudget = engine::FrameCache::kDefaultBudget);

    const forms::TFormDesc& Description() const override;
    void Attach(forms::TForm& form) override;
    forms::THandlerTable Handlers() override;

    void FormCreate(forms::TEventArgs& args);
    void FormActivate(forms::TEventArgs& args);
    void MTimerTimer(forms::TEventArgs& args);
    void FormMouseMove(forms::TEventArgs& args);
    void FormKeyPress(forms::TEventArgs& args);
    void FormMouseDown(forms::TEventArgs& args);
    void FormClick(forms::TEventArgs& args);
    void FormClose(forms::TEventArgs& args);
    void FormRest(forms::TEventArgs& args);
    void FormWake(forms::TEventArgs& args);

    // The pointer anchor in window coordinates, when HasAnchor. Any pair is a
    // position (a cover left of or above the primary monitor lies at
    // negative ones), so none is told apart by the flag, not by a value.
    std::int32_t MouseX = -1;
    std::int32_t MouseY = -1;
    bool HasAnchor = false;
    bool FirstActivation = true;

private:
    // Neither the form's window nor (with every monitor animated) any cover
    // can be seen: no frame is made.
    bool NothingSeen() const;
    // Stops the frames until something can be seen again.
    void Rest();

    forms::TSystem& system_;
    const bool animateEveryMonitor_;
    const std::size_t cacheBudget_;
    forms::TForm* form_ = nullptr;
};

// The form's description, as data.
const forms::TFormDesc& MFormDescription();

// The animation of the other monitors of one size (other than the primary's).
struct TMonitorAnimation {
    engine::Animation Animation;
    std::unique_ptr<forms::TBitmap> FrameBitmap;
    TChangedParts Parts;
    // What its frame of this tick changed; null when it changed the whole
    // picture, or no frame was made.
    const TChangedParts* Changed = nullptr;
};

// Unit state, shared by the process.
extern std::int32_t MoveEventsToIgnore;  // the first pointer moves never count
extern std::unique_ptr<forms::TBitmap> FrameBitmap;
extern engine::Animation Animation;  // the process's animation, on the primary monitor
extern std::uint32_t FramesShown;  // frames drawn since the start
// One per size of the other monitors that differs from the primary's, while
// every monitor is animated; each keeps its maps in Animation's cache.
extern std::vector<std::unique_ptr<TMonitorAnimation>> MonitorAnimations;
