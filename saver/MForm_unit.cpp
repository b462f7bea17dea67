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
bool AnimateEveryMonitor = false;
std::vector<std::unique_ptr<TMonitorAnimation>> MonitorAnimations;

namespace {

// True once FormCreate has run to its end. When it failed part-way the picture
// or the animation state may be missing, and a tick must not touch them.
bool AnimationReady = false;

bool SameSize(const forms::TBitmap& picture, const forms::TMonitorCover& cover) {
    return picture.Width() == cover.Width() && picture.Height() == cover.Height();
}

// The picture a cover shows: the primary's when the sizes agree, else its size's.
forms::TBitmap* PictureFor(const forms::TMonitorCover& cover) {
    if (SameSize(*FrameBitmap, cover)) return FrameBitmap.get();
    for (const auto& m : MonitorAnimations)
        if (SameSize(*m->FrameBitmap, cover)) return m->FrameBitmap.get();
    return nullptr;
}

// One animation for each size among the covers that the primary's frame does
// not fit: a size whose last monitor went is dropped, a new one joins. The
// phase is taken from the primary's before each frame, so a newcomer is in
// step from its first frame on.
void FollowMonitorSizes(forms::TSystem& system, const std::vector<forms::TMonitorCover*>& covers) {
    auto shown = [&](const TMonitorAnimation& m) {
        for (const forms::TMonitorCover* c : covers)
            if (SameSize(*m.FrameBitmap, *c)) return true;
        return false;
    };
    for (auto it = MonitorAnimations.begin(); it != MonitorAnimations.end();)
        it = shown(**it) ? it + 1 : MonitorAnimations.erase(it);
    for (const forms::TMonitorCover* c : covers) {
        if (PictureFor(*c)) continue;
        auto m = std::make_unique<TMonitorAnimation>();
        m->FrameBitmap = system.CreateBitmap(c->Width(), c->Height());
        m->FrameBitmap->FillRect(0, 0, c->Width(), c->Height(), forms::clBlack);
        m->Animation.ShareCache(Animation.Cache);
        m->Animation.InitAnimation(c->Width(), c->Height());
        MonitorAnimations.push_back(std::move(m));
    }
}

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
        {TEvent::OnMouseMove, "FormMouseMove"}, {TEvent::OnRest, "FormRest"},
        {TEvent::OnWake, "FormWake"},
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
        {"FormRest", bind(&TMForm::FormRest)},           {"FormWake", bind(&TMForm::FormWake)},
    };
}

void TMForm::FormCreate(forms::TEventArgs&) {
    AnimationReady = false;
    const int width = system_.ScreenWidth(), height = system_.ScreenHeight();
    FrameBitmap = system_.CreateBitmap(width, height);
    FrameBitmap->FillRect(0, 0, width, height, forms::clBlack);
    form_->Canvas().SetBrushColor(forms::clBlack);
    FirstActivation = true;
    MonitorAnimations.clear();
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
    HasAnchor = false;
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
        // Every frame of the tick is made before any is shown, so that the
        // monitors change pictures together. A frame serves every monitor of
        // its size. Alone, the saver's window gets only the parts that
        // changed; with covers animated every window gets its whole picture,
        // since a cover may have just appeared and a change of layout may
        // have wiped any of them.
        const std::vector<forms::TMonitorCover*> covers =
            AnimateEveryMonitor ? form_->Covers() : std::vector<forms::TMonitorCover*>{};
        FollowMonitorSizes(system_, covers);
        const std::int32_t phase = Animation.FramePhase;
        static TChangedParts parts;
        const std::vector<forms::TRect>* changed = parts.From(RenderFrameInto(Animation, *FrameBitmap));
        if (AnimateEveryMonitor) changed = nullptr;
        for (const auto& m : MonitorAnimations) {
            m->Animation.FramePhase = phase;
            RenderFrameInto(m->Animation, *m->FrameBitmap);
        }
        ShowFrame(form_->Canvas(), *FrameBitmap, changed);
        for (forms::TMonitorCover* c : covers) c->Canvas().Draw(0, 0, *PictureFor(*c));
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
    if (!HasAnchor) {
        MouseX = args.x;
        MouseY = args.y;
        HasAnchor = true;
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
    MonitorAnimations.clear();
    WriteFrameCount(FramesShown);
}

// Nobody can see the form: no frame is made, and the loop sleeps until the
// platform tells of a change. The count says where the animation stopped.
void TMForm::FormRest(forms::TEventArgs&) {
    form_->Timer("MTimer").SetEnabled(false);
    if (FrameBitmap) WriteFrameCount(FramesShown);
}

// Seen again: the next frame comes one interval from now, with the phase after
// the last one shown; no frame is made up for the time at rest.
void TMForm::FormWake(forms::TEventArgs&) {
    if (!FrameBitmap || !AnimationReady) return;
    form_->Timer("MTimer").SetEnabled(true);
}
