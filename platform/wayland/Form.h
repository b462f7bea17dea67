#pragma once
// The saver's full-screen form on Wayland: a surface on the output the
// compositor gives a surface made without one (the output the user used
// last), and a cover on every other output (TMonitorCover), each a surface of
// its own. Wayland has no primary monitor: the form's output is that one.
// Input on any of them is input on the form, the pointer's position in the
// form's pixels. Each surface rests while its output is powered off, while
// the compositor sends it no frame callbacks, and before it shows.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/FormCore.h"
#include "platform/Monitors.h"
#include "platform/form.h"
#include "platform/posix/Timers.h"
#include "platform/wayland/Surface.h"

namespace forms::wayland {

class TWlApplication;

// A cover: a surface of its own on another output.
struct TWlCover final : TMonitorCover {
    TWlCover(TWlOutput& output, std::unique_ptr<TWlSurface> surface) : output(&output), surface(std::move(surface)) {}
    int Width() const override { return surface->Width(); }
    int Height() const override { return surface->Height(); }
    TCanvas& Canvas() override { return *surface; }
    bool Resting() const override { return rest.Resting(); }
    // The compositor keeps what a surface shows whatever the layout does.
    void LostAll() {}

    TWlOutput* output;
    std::unique_ptr<TWlSurface> surface;
    TRestState rest;
};

class TWlForm final : public TCoreForm, private TWlSurfaceOwner {
public:
    TWlForm(TWlApplication& app, std::unique_ptr<TFormClass> formClass);
    ~TWlForm() override;

    // Places the form's surface, builds the timers, attaches the form class,
    // resolves its handlers and runs OnCreate (whose errors are reported).
    void Create();
    // Covers the other outputs; the form is shown and takes the focus.
    void Show();
    bool Owns(wl_surface* surface) const;
    // Input on one of the form's surfaces, in that surface's pixels.
    void Motion(wl_surface* surface, double x, double y);
    void Button(wl_surface* surface, TMouseButton button, bool pressed, double x, double y);
    void Key(char key, const TShiftState& shift);
    // The outputs came, went or changed: the surfaces follow them.
    void FollowOutputs();
    void OutputPower(TWlOutput& output);
    // The output the form shows on, when known.
    TWlOutput* Output() const { return primary_ ? primary_->Output() : nullptr; }

    // TForm
    const TFormDesc& Description() const override { return desc_; }
    int Width() const override { return primary_->Width(); }
    int Height() const override { return primary_->Height(); }
    int ClientWidth() const override { return primary_->Width(); }
    int ClientHeight() const override { return primary_->Height(); }
    TCanvas& Canvas() override { return *primary_; }
    void Close() override;
    std::vector<TMonitorCover*> Covers() override;

private:
    class TCovers;
    // TWlSurfaceOwner
    void SurfaceShown(TWlSurface& surface) override;
    void SurfaceClosed(TWlSurface& surface, bool asked) override;
    void SurfaceSeen(TWlSurface& surface, bool seen) override;
    TWlSurfaceOwner& Owner() { return *this; }
    // The cover of that surface, or null (the form's own).
    TWlCover* CoverOf(const TWlSurface& surface) const;
    // A position on one of the surfaces in the form's pixels.
    void ToForm(wl_surface* surface, double x, double y, int& formX, int& formY) const;

    TWlApplication& app_;
    std::unique_ptr<TFormClass> class_;
    TFormDesc desc_;
    std::unique_ptr<TWlSurface> primary_;
    std::unique_ptr<TCovers> covers_;  // while the form is shown
    std::map<std::string, std::unique_ptr<posix::TPollTimer>> timers_;
    bool leftPressed_ = false;  // a left press on the form awaits its release
};

}  // namespace forms::wayland
