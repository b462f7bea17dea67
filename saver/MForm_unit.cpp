// The saver form's handlers. They see only the form layer's interfaces and
// the engine, so the same code runs on every platform and under the fakes.
#include "saver/MForm_unit.h"

#include <cstdlib>
#include <iterator>
#include <map>

// A window that appears under a pointer at rest gets moves of its own; the
// first ten are taken for those, so that only a real movement ends the saver.
std::int32_t MoveEventsToIgnore = 10;
std::unique_ptr<forms::TBitmap> FrameBitmap;
engine::Animation Animation;
std::uint32_t FramesShown = 0;
std::vector<std::unique_ptr<TMonitorAnimation>> MonitorAnimations;

namespace {

// True once FormCreate has run to its end. When it failed part-way the picture
// or the animation state may be missing, and a tick must not touch them.
bool AnimationReady = false;

// The primary's changed parts of its last frame.
TChangedParts PrimaryParts;

// Ticks that made a frame since the form was created.
std::uint32_t FrameTicks = 0;

// What a window (by its canvas) was given last: the picture, at which tick.
struct TShown {
    const forms::TBitmap* picture;
    std::uint32_t tick;
};
std::map<const forms::TCanvas*, TShown> Shown;

// Shows picture's frame on a window: only the parts that changed (the
// platform adds what the window lost since) where the window shows that
// picture's last frame, because it got it on the tick before; whole
// otherwise: a window new to the saver, one that rested while others were
// drawn, one that shows another size's picture.
void ShowOn(forms::TCanvas& canvas, forms::TBitmap& picture, const TChangedParts* parts) {
    const auto last = Shown.find(&canvas);
    const bool current = last != Shown.end() && last->second.picture == &picture && last->second.tick + 1 == FrameTicks;
    ShowFrame(canvas, picture, current ? parts : nullptr);
    Shown[&canvas] = TShown{&picture, FrameTicks};
}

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

// The animation of the other monitors whose picture that is; none for the primary's.
const TMonitorAnimation* AnimationShowing(const forms::TBitmap* picture) {
    for (const auto& m : MonitorAnimations)
        if (m->FrameBitmap.get() == picture) return m.get();
    return nullptr;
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

TMForm::TMForm(forms::TSystem& system, const forms::TSaverSettings& settings, std::size_t cacheBudget)
    : system_(system), animateEveryMonitor_(settings.animateEveryMonitor), cacheBudget_(cacheBudget) {}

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
    Shown.clear();
    FrameTicks = 0;
    Animation.CacheBudget = cacheBudget_;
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
    // The last window that could be seen went (its monitor was unplugged).
    if (NothingSeen()) return Rest();
    try {
        // Every frame of the tick is made before any is shown, so that the
        // monitors change pictures together. A frame serves every monitor of
        // its size, and is made only when one of them can be seen; a window
        // nobody can see is not drawn.
        const std::vector<forms::TMonitorCover*> covers =
            animateEveryMonitor_ ? form_->Covers() : std::vector<forms::TMonitorCover*>{};
        FollowMonitorSizes(system_, covers);
        const bool formSeen = !form_->Resting();
        auto wanted = [&](const forms::TBitmap& picture) {
            for (const forms::TMonitorCover* c : covers)
                if (!c->Resting() && SameSize(picture, *c)) return true;
            return false;
        };

        const std::int32_t phase = Animation.FramePhase;
        const TChangedParts* primaryParts = nullptr;
        if (formSeen || wanted(*FrameBitmap))
            primaryParts = PrimaryParts.From(RenderFrameInto(Animation, *FrameBitmap));
        else
            Animation.FramePhase = (phase + 1) % engine::kPhaseCount;  // the others keep in step
        for (const auto& m : MonitorAnimations) {
            m->Changed = nullptr;
            if (!wanted(*m->FrameBitmap)) continue;
            m->Animation.FramePhase = phase;
            m->Changed = m->Parts.From(RenderFrameInto(m->Animation, *m->FrameBitmap));
        }

        ++FrameTicks;
        if (formSeen) ShowOn(form_->Canvas(), *FrameBitmap, primaryParts);
        for (forms::TMonitorCover* c : covers) {
            if (c->Resting()) continue;
            forms::TBitmap* picture = PictureFor(*c);
            const TMonitorAnimation* m = AnimationShowing(picture);
            ShowOn(c->Canvas(), *picture, m ? m->Changed : primaryParts);
        }
        // Windows not drawn this tick get their whole picture when next drawn.
        for (auto it = Shown.begin(); it != Shown.end();)
            it = it->second.tick == FrameTicks ? std::next(it) : Shown.erase(it);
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
    Shown.clear();
    WriteFrameCount(FramesShown);
}

bool TMForm::NothingSeen() const {
    if (!form_->Resting()) return false;
    if (animateEveryMonitor_)
        for (const forms::TMonitorCover* c : form_->Covers())
            if (!c->Resting()) return false;
    return true;
}

// No frame is made, and the loop sleeps until the platform tells of a change.
// The count says where the animation stopped.
void TMForm::Rest() {
    form_->Timer("MTimer").SetEnabled(false);
    if (FrameBitmap) WriteFrameCount(FramesShown);
}

// The form or one of its covers came to rest: the saver rests once nobody
// can see any of them.
void TMForm::FormRest(forms::TEventArgs&) {
    if (NothingSeen()) Rest();
}

// The form or a cover can be seen again (or a new cover came): the next frame
// comes one interval from now, with the phase after the last one made; no
// frame is made up for the time at rest. A running timer is left as it is.
void TMForm::FormWake(forms::TEventArgs&) {
    if (!FrameBitmap || !AnimationReady || NothingSeen()) return;
    forms::TTimer& timer = form_->Timer("MTimer");
    if (!timer.Enabled()) timer.SetEnabled(true);
}
