// The saver form's handlers. They see only the form layer's interfaces and
// the engine, so the same code runs on every platform and under the fakes.
#include "saver/MForm_unit.h"

#include <cstdlib>

#include "saver/Frames.h"

// A window that appears under a pointer at rest gets moves of its own; the
// first ten are taken for those, so that only a real movement ends the saver.
std::int32_t MoveEventsToIgnore = 10;
std::unique_ptr<forms::TBitmap> FrameBitmap;
engine::Animation Animation;
std::uint32_t FramesShown = 0;

namespace {

// True once FormCreate has run to its end. When it failed part-way the picture
// or the animation state may be missing, and a tick must not touch them.
bool AnimationReady = false;

forms::TFormDesc MakeDescription() {
    using namespace forms;
    TFormDesc d;
    d.name = "MForm";
    d.className = "TMForm";
    d.caption = "Veltrane Screensaver 1.0";
    d.borderStyle = TBorderStyle::bsNone;
    d.windowState = TWindowState::wsMaximized;
    d.color = clBlack;
    d.position = TPosition::poDefault;
    d.formStyle = TFormStyle::fsNormal;
    d.keyPreview = false;
    d.icon = "MAINICON";
    d.font.name = "MS Sans Serif";
    d.font.height = -11;
    // Kept though the form is shown maximised (the platform makes its window
    // at the monitor's size): they are its size whenever it is not maximised.
    d.left = 223;
    d.top = 141;
    d.clientWidth = 632;
    d.clientHeight = 446;

    TComponentDesc timer;
    timer.kind = TComponentKind::Timer;
    timer.name = "MTimer";
    timer.interval = kFrameMilliseconds;
    timer.enabled = true;
    timer.events = {{TEvent::OnTimer, "MTimerTimer"}};
    d.components = {timer};

    // No handler for painting, losing the focus or the wheel.
    d.events = {
        {TEvent::OnActivate, "FormActivate"},   {TEvent::OnClick, "FormClick"},
        {TEvent::OnClose, "FormClose"},         {TEvent::OnCreate, "FormCreate"},
        {TEvent::OnKeyPress, "FormKeyPress"},   {TEvent::OnMouseDown, "FormMouseDown"},
        {TEvent::OnMouseMove, "FormMouseMove"},
    };
    return d;
}

}  // namespace

const forms::TFormDesc& MFormDescription() {
    static const forms::TFormDesc desc = MakeDescription();
    return desc;
}

TMForm::TMForm(forms::TSystem& system) : system_(system) {}

const forms::TFormDesc& TMForm::Description() const { return MFormDescription(); }

void TMForm::Attach(forms::TForm& form) { form_ = &form; }

forms::THandlerTable TMForm::Handlers() {
    auto bind = [this](void (TMForm::*handler)(forms::TEventArgs&)) {
        return [this, handler](forms::TEventArgs& args) { (this->*handler)(args); };
    };
    return {
        {"FormCreate", bind(&TMForm::FormCreate)},       {"FormActivate", bind(&TMForm::FormActivate)},
        {"MTimerTimer", bind(&TMForm::MTimerTimer)},     {"FormMouseMove", bind(&TMForm::FormMouseMove)},
        {"FormKeyPress", bind(&TMForm::FormKeyPress)},   {"FormMouseDown", bind(&TMForm::FormMouseDown)},
        {"FormClick", bind(&TMForm::FormClick)},         {"FormClose", bind(&TMForm::FormClose)},
    };
}

void TMForm::FormCreate(forms::TEventArgs&) {
    AnimationReady = false;
    const int width = system_.ScreenWidth(), height = system_.ScreenHeight();
    FrameBitmap = system_.CreateBitmap(width, height);
    FrameBitmap->FillRect(0, 0, width, height, forms::clBlack);
    form_->Canvas().SetBrushColor(forms::clBlack);
    FirstActivation = true;
    Animation.InitAnimation(width, height);
    AnimationReady = true;
}

void TMForm::FormActivate(forms::TEventArgs&) {
    // Only the first activation counts: coming back from another program
    // neither drops the anchor nor lowers the pointer's count again.
    if (!FirstActivation) return;
    FirstActivation = false;
    MouseX = -1;
    MouseY = -1;
    while (system_.ShowCursor(false) >= 0) {
    }
}

void TMForm::MTimerTimer(forms::TEventArgs&) {
    forms::TTimer& timer = form_->Timer("MTimer");
    timer.SetEnabled(false);
    // Closed already, or FormCreate failed part-way: nothing to draw, and no
    // reason to wake up again.
    if (!FrameBitmap || !AnimationReady) return;
    try {
        static TChangedParts parts;
        ShowFrame(form_->Canvas(), *FrameBitmap, parts.From(RenderFrameInto(Animation, *FrameBitmap)));
        ++FramesShown;
        if (FramesShown % kFrameCountEvery == 0) WriteFrameCount(FramesShown);
    } catch (...) {
        // The next frame still comes; the error goes on to the error box.
        timer.SetEnabled(true);
        throw;
    }
    timer.SetEnabled(true);
}

void TMForm::FormMouseMove(forms::TEventArgs& args) {
    if (MoveEventsToIgnore > 0) {
        --MoveEventsToIgnore;
        return;
    }
    if (MouseX == -1 && MouseY == -1) {
        MouseX = args.x;
        MouseY = args.y;
        return;
    }
    // Closing needs more than 2 pixels on both axes; the anchor stays put, so
    // small movements add up.
    if (std::abs(args.x - MouseX) <= 2) return;
    if (std::abs(args.y - MouseY) <= 2) return;
    form_->Close();
}

void TMForm::FormKeyPress(forms::TEventArgs&) { form_->Close(); }

void TMForm::FormMouseDown(forms::TEventArgs&) { form_->Close(); }

void TMForm::FormClick(forms::TEventArgs&) { form_->Close(); }

void TMForm::FormClose(forms::TEventArgs&) {
    // Later close requests find the picture gone and change nothing.
    if (!FrameBitmap) return;
    FrameBitmap.reset();
    WriteFrameCount(FramesShown);
}
