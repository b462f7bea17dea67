#include "platform/wayland/Form.h"

#include <cmath>
#include <stdexcept>

#include "platform/wayland/Application.h"
#include "platform/wayland/Display.h"

namespace forms::wayland {

// The covers: a surface on every output but the form's, mirrors included
// (each output shows only surfaces of its own).
class TWlForm::TCovers final : public TCoverList<TWlCover> {
public:
    TCovers(TWlForm& form) : form_(form) {}

    bool Cover() override {
        std::vector<std::uint32_t> wanted;
        for (const auto& o : form_.app_.Display().Outputs())
            if (o->ready && o.get() != form_.primary_->Output()) wanted.push_back(o->id);
        auto make = [this](std::uint32_t id) -> std::unique_ptr<TWlCover> {
            for (const auto& o : form_.app_.Display().Outputs()) {
                if (o->id != id) continue;
                auto cover = std::make_unique<TWlCover>(
                    *o, std::make_unique<TWlSurface>(form_.app_.Display(), o.get(), form_.Owner(),
                                                     form_.app_.Timers(), form_.desc_.caption));
                cover->rest.Report(TRestReason::Unmapped, true);  // until it shows
                cover->rest.Report(TRestReason::DisplayOff, o->off);
                return cover;
            }
            return nullptr;
        };
        const auto came = FollowBy(wanted, [](TWlCover&) {}, make, [](const TWlCover& c) { return c.output->id; });
        // The covers on outputs whose description changed follow it.
        for (const auto& c : covers_) c->surface->OutputChanged();
        return !came.empty();
    }
    void SetPointerHidden(bool) override {}  // the seats hide it over every surface
    const std::vector<std::unique_ptr<TWlCover>>& All() const { return covers_; }
    // The cover is gone with its surface (its output went).
    void Drop(const TWlCover& cover) {
        for (auto it = covers_.begin(); it != covers_.end(); ++it)
            if (it->get() == &cover) {
                covers_.erase(it);
                return;
            }
    }

private:
    TWlForm& form_;
};

TWlForm::TWlForm(TWlApplication& app, std::unique_ptr<TFormClass> formClass)
    : TCoreForm(formClass->Description().name, app.Errors()), app_(app), class_(std::move(formClass)),
      desc_(class_->Description()) {}

TWlForm::~TWlForm() {
    covers_.reset();
    primary_.reset();
    timers_.clear();
}

void TWlForm::Create() {
    primary_ = std::make_unique<TWlSurface>(app_.Display(), nullptr, Owner(), app_.Timers(), desc_.caption);
    primary_->WaitUntilPlaced();
    core_.Report(TRestReason::Unmapped, !primary_->Shown());
    if (primary_->Output()) core_.Report(TRestReason::DisplayOff, primary_->Output()->off);

    for (const TComponentDesc& c : desc_.components) {
        if (c.kind != TComponentKind::Timer)
            throw std::logic_error("the Wayland backend builds no " + c.name + ": only timers on a full-screen form");
        const std::string name = c.name;
        auto timer = std::make_unique<posix::TPollTimer>(app_.Timers(), c.interval, c.enabled, [this, name] {
            TEventArgs args;
            core_.Fire(name, TEvent::OnTimer, args);
        });
        core_.Add(name, *timer);
        timers_[name] = std::move(timer);
    }
    class_->Attach(*this);
    core_.Bind(desc_, class_->Handlers());  // an unknown handler name throws here
    TEventArgs args;
    core_.Fire(TEvent::OnCreate, args);
}

void TWlForm::Show() {
    // Each cover rests until it shows, and then wakes the form.
    covers_ = std::make_unique<TCovers>(*this);
    covers_->Cover();
    // A full-screen overlay with the keyboard its own has the focus as soon
    // as it shows: it is activated once, here.
    TEventArgs args;
    core_.Fire(TEvent::OnActivate, args);
}

// Only the covers that show: one not yet told its size has none.
std::vector<TMonitorCover*> TWlForm::Covers() {
    std::vector<TMonitorCover*> shown;
    if (covers_)
        for (const auto& c : covers_->All())
            if (c->surface->Shown()) shown.push_back(c.get());
    return shown;
}

bool TWlForm::Owns(wl_surface* surface) const {
    if (primary_ && primary_->Surface() == surface) return true;
    if (covers_)
        for (const auto& c : covers_->All())
            if (c->surface->Surface() == surface) return true;
    return false;
}

TWlCover* TWlForm::CoverOf(const TWlSurface& surface) const {
    if (covers_)
        for (const auto& c : covers_->All())
            if (c->surface.get() == &surface) return c.get();
    return nullptr;
}

// The form's pixels are its output's; a cover's position is carried over
// through the compositor's space, where the outputs lie side by side.
void TWlForm::ToForm(wl_surface* surface, double x, double y, int& formX, int& formY) const {
    const TWlOutput* home = primary_->Output();
    const int scale = primary_->Scale();
    double at[2] = {x, y};
    if (surface != primary_->Surface() && covers_)
        for (const auto& c : covers_->All())
            if (c->surface->Surface() == surface) {
                at[0] += c->output->x - (home ? home->x : 0);
                at[1] += c->output->y - (home ? home->y : 0);
            }
    formX = static_cast<int>(std::floor(at[0] * scale));
    formY = static_cast<int>(std::floor(at[1] * scale));
}

void TWlForm::Motion(wl_surface* surface, double x, double y) {
    TEventArgs args;
    ToForm(surface, x, y, args.x, args.y);
    core_.Fire(TEvent::OnMouseMove, args);
}

// The press raises OnMouseDown; the left button released on the form after
// a press on it is a click.
void TWlForm::Button(wl_surface* surface, TMouseButton button, bool pressed, double x, double y) {
    TEventArgs args;
    ToForm(surface, x, y, args.x, args.y);
    args.button = button;
    if (pressed) {
        if (button == TMouseButton::mbLeft) leftPressed_ = true;
        core_.Fire(TEvent::OnMouseDown, args);
        return;
    }
    if (button != TMouseButton::mbLeft || !leftPressed_) return;
    leftPressed_ = false;
    core_.Fire(TEvent::OnClick, args);
}

void TWlForm::Key(char key, const TShiftState& shift) {
    TEventArgs args;
    args.key = key;
    args.shift = shift;
    core_.Fire(TEvent::OnKeyPress, args);
}

void TWlForm::FollowOutputs() {
    if (!primary_) return;
    if (TWlOutput* home = primary_->Output()) {
        bool there = false;
        for (const auto& o : app_.Display().Outputs()) there = there || o.get() == home;
        if (!there) {
            primary_->Unplace();
            core_.Report(TRestReason::Unmapped, true);
        } else {
            primary_->OutputChanged();
        }
    }
    if (covers_) covers_->Cover();
}

void TWlForm::OutputPower(TWlOutput& output) {
    if (primary_ && primary_->Output() == &output) core_.Report(TRestReason::DisplayOff, output.off);
    if (!covers_) return;
    TRestChanges changes;
    for (const auto& c : covers_->All())
        if (c->output == &output) changes.Add(c->rest.Report(TRestReason::DisplayOff, output.off));
    core_.ReportCovers(changes);
}

void TWlForm::SurfaceShown(TWlSurface& surface) {
    if (&surface == primary_.get()) return core_.Report(TRestReason::Unmapped, false);
    if (TWlCover* cover = CoverOf(surface)) {
        TRestChanges changes;
        changes.Add(cover->rest.Report(TRestReason::Unmapped, false));
        core_.ReportCovers(changes);
    }
}

void TWlForm::SurfaceClosed(TWlSurface& surface, bool asked) {
    // Asked to close (an xdg toplevel's close): as a window manager's close
    // request, the form closes.
    if (asked) return Close();
    if (&surface == primary_.get()) {
        primary_->Unplace();
        return core_.Report(TRestReason::Unmapped, true);
    }
    if (TWlCover* cover = CoverOf(surface)) covers_->Drop(*cover);
}

void TWlForm::SurfaceSeen(TWlSurface& surface, bool seen) {
    if (&surface == primary_.get()) return core_.Report(TRestReason::Obscured, !seen);
    if (TWlCover* cover = CoverOf(surface)) {
        TRestChanges changes;
        changes.Add(cover->rest.Report(TRestReason::Obscured, !seen));
        core_.ReportCovers(changes);
    }
}

void TWlForm::Close() {
    switch (core_.Close(app_.IsMainForm(*this))) {
    case TCloseOutcome::EndProgram: app_.Terminate(); return;  // the surfaces stay until the program ends
    case TCloseOutcome::Keep:
    case TCloseOutcome::Minimize:
    case TCloseOutcome::Hide: return;  // the one form here is the main form
    }
}

}  // namespace forms::wayland
