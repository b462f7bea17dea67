#pragma once
// A form built from its description on X11: one top-level window, its
// components (timers; labels, images, check boxes and buttons drawn into it,
// each with an input-only child window for its cursor and clicks), and the
// mapping of X events onto the description's bindings. A form with check
// boxes or buttons answers the dialog keys: Tab moves the focus among them,
// Space clicks the focused one, Enter the default button (or the focused
// button), Escape the cancel button.
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ComponentMap.h"
#include "platform/FormCore.h"
#include "platform/LabelLayout.h"
#include "platform/form.h"
#include "platform/x11/Bitmap.h"
#include "platform/x11/Controls.h"
#include "platform/x11/Fonts.h"
#include "platform/x11/Image.h"
#include "platform/x11/Label.h"
#include "platform/x11/OtherMonitors.h"
#include "platform/posix/Timers.h"

namespace forms::x11 {

class TX11Application;

class TX11Form final : public TCoreForm, private TTextMeasurer {
public:
    TX11Form(TX11Application& app, std::unique_ptr<TFormClass> formClass);
    ~TX11Form() override;

    // Builds the window and components, attaches the form class, resolves
    // its handlers and runs OnCreate (whose errors are reported, not thrown).
    void Create();
    void Show();
    // Shown and not hidden since (a closed form that is not the main form hides).
    bool Shown() const { return shown_; }
    // A form that takes the whole monitor (the saver), not a dialog.
    bool FullScreen() const {
        return desc_.windowState == TWindowState::wsMaximized || desc_.borderStyle == TBorderStyle::bsNone;
    }
    // A dialog over `owner` (an error box): the window manager keeps it above.
    void SetOwner(Window owner);
    void TakeFocus();
    bool Owns(Window window) const;
    void HandleEvent(XEvent& event);
    void SetPointerHidden(bool hidden);
    void SetIconTitle(const std::string& title);
    // What the platform sees of the window; the form rests while nobody can
    // see it. The display's power holds for the covers as well.
    void Report(TRestReason reason, bool holds);
    Window window() const { return window_; }
    Display* display() const;

    // TForm
    const TFormDesc& Description() const override { return desc_; }
    int Width() const override { return clientWidth_; }  // no frame of ours: the window manager's is outside
    int Height() const override { return clientHeight_; }
    int ClientWidth() const override { return clientWidth_; }
    int ClientHeight() const override { return clientHeight_; }
    TCanvas& Canvas() override { return *canvas_; }
    void Close() override;
    std::vector<TMonitorCover*> Covers() override { return covers_ ? covers_->Covers() : std::vector<TMonitorCover*>{}; }

    // For the components.
    Window InputWindow(const TComponentDesc& desc, int left, int top, int width, int height);
    void Invalidate(int left, int top, int width, int height);
    TX11Font& FontFor(const TFontDesc& font);
    TTextMeasurer& Measurer() { return *this; }

private:
    TTextExtent TextExtent(const TFontDesc& font, const std::string& text) override;
    void BuildWindow();
    void SetWindowManagerHints();
    bool Fire(const std::string& sender, TEvent event, TEventArgs& args) { return core_.Fire(sender, event, args); }
    void Paint();
    void KeyPressed(XKeyEvent& event);
    void ButtonPressed(XButtonEvent& event);
    void ButtonReleased(XButtonEvent& event);
    // The component whose input window that is, or null.
    const std::string* ComponentWith(Window window) const;
    // That component's name, else the form's.
    std::string ComponentAt(Window window) const;
    bool DialogKey(KeySym keysym, unsigned state);
    TX11Control* ControlNamed(const std::string& name) const;
    TX11Control::TState StateOf(const TX11Control& control) const;
    // A click on a check box or button: the box changes its tick, then OnClick.
    void ClickControl(TX11Control& control);
    void SetFocus(const std::string& name);

    TX11Application& app_;
    std::unique_ptr<TFormClass> class_;
    TFormDesc desc_;  // as laid out for this display
    double fontScale_ = 1.0;
    int left_ = 0, top_ = 0, clientWidth_ = 0, clientHeight_ = 0;
    Window window_ = 0;
    GC gc_ = nullptr;
    unsigned long background_ = 0;
    XftDraw* draw_ = nullptr;
    Cursor hiddenCursor_ = 0, handCursor_ = 0;
    std::unique_ptr<TX11Canvas> canvas_;
    // Check boxes and buttons among the controls, in the description's order, the order of Tab.
    TComponentMap<posix::TPollTimer, TX11Label, TX11Image, TX11Control> components_;
    std::string focus_;  // the control with the keyboard focus, if any
    std::vector<std::pair<TFontDesc, std::unique_ptr<TX11Font>>> fonts_;
    std::unique_ptr<OtherMonitors> covers_;  // the other monitors, while a full-screen form is shown
    std::string pressed_;  // the form or component a left button went down on
    bool shown_ = false;
};

}  // namespace forms::x11
