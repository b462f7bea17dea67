/*
 * Puts a form on the screen as an X window and turns the server's events into the form's own.
 * Create scales the design, builds the window and its components, binds the handlers and fires
 * OnCreate; Show maps the window, and from then on HandleEvent drives the rest. Clicks are told
 * apart by the input window they arrive on, while focus_ and pressed_ hold component names that
 * are looked up when needed. Controls change their look by having their area cleared, which brings
 * an Expose event and through it Paint.
 */
#include "platform/x11/Form.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "platform/DesignScaling.h"
#include "platform/x11/Connection.h"
#include "platform/x11/Input.h"
#include "platform/x11/MonitorList.h"
#include "platform/x11/WindowManagerHints.h"
#include "platform/x11/X11Application.h"

namespace forms::x11 {

namespace {

// The resolution fonts are laid out for: the desktop's Xft.dpi, else 96.
double DisplayDpi(Display* display) {
    if (const char* dpi = XGetDefault(display, "Xft", "dpi")) {
        const double value = std::atof(dpi);
        // Text that is no number reads as 0 and so ends at 96 as well, like a resolution outside
        // this range.
        if (value >= 24 && value <= 960) return value;
    }
    return 96.0;
}

}  // namespace

// The base class is initialised first, so the name is read from formClass before it is moved into
// class_. There is no window until Create.
TX11Form::TX11Form(TX11Application& app, std::unique_ptr<TFormClass> formClass)
    : TCoreForm(formClass->Description().name, app.Errors()), app_(app), class_(std::move(formClass)) {}

TX11Form::~TX11Form() {
    covers_.reset();
    // Components refer back to this form, so they go while it is still whole, and even when Create
    // never got as far as a window. Their input windows are children of window_ and vanish with
    // it.
    components_.Clear();
    if (!window_) return;
    Display* d = display();
    // Whatever draws on the window is released before the window itself.
    canvas_.reset();
    fonts_.clear();
    if (draw_) XftDrawDestroy(draw_);
    if (gc_) XFreeGC(d, gc_);
    if (hiddenCursor_) XFreeCursor(d, hiddenCursor_);
    if (handCursor_) XFreeCursor(d, handCursor_);
    XDestroyWindow(d, window_);
    // Sends the requests now; otherwise they could wait in Xlib's buffer and leave the window on
    // screen.
    XFlush(d);
}

Display* TX11Form::display() const { return Connection::Get().display(); }

TTextExtent TX11Form::TextExtent(const TFontDesc& font, const std::string& text) {
    TX11Font& f = FontFor(font);
    return {f.TextWidth(text), f.LineHeight()};
}

// Fonts are opened once per name, height and weight. The colour is not compared because Draw is
// given it separately. Each font sits behind a unique_ptr, so a reference returned earlier
// survives the growth of the list.
TX11Font& TX11Form::FontFor(const TFontDesc& font) {
    for (auto& [desc, f] : fonts_)
        if (desc.name == font.name && desc.height == font.height && desc.bold == font.bold) return *f;
    Connection& c = Connection::Get();
    fonts_.emplace_back(font, std::make_unique<TX11Font>(c.display(), c.screen(), font, fontScale_));
    return *fonts_.back().second;
}

// The order matters: the scaled description decides the window's size, components need the window
// and its cursors, and handlers are bound before OnCreate fires. The window is not mapped here.
void TX11Form::Create() {
    Connection& c = Connection::Get();
    const TFormDesc& design = class_->Description();
    // Lay the form out again where the dialog font is not as tall as the
    // design's: fonts open at the display's resolution, and the height of
    // the dialog font decides the ratio.
    {
        // A design made at 96 pixels per inch on a desktop at 120 opens its font at a scale of
        // 1.25, so a height of -11 asks for 13.75 pixels. This font serves the measurement and is
        // closed at the end of the block.
        const TX11Font dialog(c.display(), c.screen(), design.font, DisplayDpi(c.display()) / design.pixelsPerInch);
        desc_ = ScaleFormDesc(design, dialog.LineHeight());
    }
    fontScale_ = 1.0;  // the scaled description's heights are device pixels

    const TRect monitor = PrimaryMonitor(c.display(), c.screen());
    if (desc_.windowState == TWindowState::wsMaximized) {
        left_ = monitor.left, top_ = monitor.top, clientWidth_ = monitor.Width(), clientHeight_ = monitor.Height();
    } else {
        // The server refuses a window without width or height, hence at least one pixel.
        clientWidth_ = std::max(desc_.clientWidth, 1), clientHeight_ = std::max(desc_.clientHeight, 1);
        // A form 400 wide on a monitor that starts at 1920 and is 1920 wide gets left = 1920 + 760
        // = 2680. With poDefault left_ and top_ stay as they were, and the hints claim no
        // position, which leaves the choice to the window manager.
        if (desc_.position == TPosition::poScreenCenter)
            left_ = monitor.left + (monitor.Width() - clientWidth_) / 2, top_ = monitor.top + (monitor.Height() - clientHeight_) / 2;
        else if (desc_.position == TPosition::poDesigned)
            left_ = desc_.left, top_ = desc_.top;
    }
    BuildWindow();

    components_.Build(
        desc_, core_,
        [this](const TComponentDesc& comp) {
            // The callback runs long after this call, so it holds its own copy of the name.
            const std::string name = comp.name;
            return std::make_unique<posix::TPollTimer>(app_.Timers(), comp.interval, comp.enabled, [this, name] {
                TEventArgs args;
                Fire(name, TEvent::OnTimer, args);
            });
        },
        [this](const TComponentDesc& comp) { return std::make_unique<TX11Label>(*this, comp, ComponentFont(desc_, comp)); },
        [this](const TComponentDesc& comp) { return std::make_unique<TX11Image>(*this, comp); },
        [this](const TComponentDesc& comp) { return std::make_unique<TX11CheckBox>(*this, comp); },
        [this](const TComponentDesc& comp) { return std::make_unique<TX11Button>(*this, comp); });

    class_->Attach(*this);
    core_.Bind(desc_, class_->Handlers());  // an unknown handler name throws here

    // OnCreate runs with the components in place and the window still hidden, so a handler can
    // change them before anything is seen.
    TEventArgs args;
    Fire(desc_.name, TEvent::OnCreate, args);
}

void TX11Form::BuildWindow() {
    Connection& c = Connection::Get();
    Display* d = c.display();
    // The server itself fills cleared and newly exposed areas with this pixel, before Paint draws
    // the components.
    background_ = c.PixelOf(RgbOf(desc_.color));
    XSetWindowAttributes attrs{};
    attrs.background_pixel = background_;
    attrs.border_pixel = 0;
    // Input windows do not select motion, so while no button is held the server passes motion over
    // a component up to this window, in the form's coordinates.
    attrs.event_mask = ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                       StructureNotifyMask | FocusChangeMask | VisibilityChangeMask;
    // Depth and visual are taken from the root window; they have to agree with the visual and
    // depth that draw_ and canvas_ are given below.
    window_ = XCreateWindow(d, c.root(), left_, top_, static_cast<unsigned>(clientWidth_),
                            static_cast<unsigned>(clientHeight_), 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWBackPixel | CWBorderPixel | CWEventMask, &attrs);
    gc_ = XCreateGC(d, window_, 0, nullptr);
    // Without this, copies made with gc_ would send GraphicsExpose or NoExpose events back.
    XSetGraphicsExposures(d, gc_, False);
    XSetForeground(d, gc_, background_);  // labels fill their box with it
    draw_ = XftDrawCreate(d, window_, c.visual(), c.colormap());
    canvas_ = std::make_unique<TX11Canvas>(d, window_, c.visual(), c.depth());

    // An invisible pointer: a one-pixel cursor whose mask is empty.
    const char empty = 0;
    Pixmap blank = XCreateBitmapFromData(d, window_, &empty, 1, 1);
    XColor black{};
    hiddenCursor_ = XCreatePixmapCursor(d, blank, blank, &black, &black, 0, 0);
    // The cursor keeps what it needs, so the pixmap can go at once.
    XFreePixmap(d, blank);
    handCursor_ = XCreateFontCursor(d, XC_hand2);

    SetWindowManagerHints();
}

// Runs before the window is first mapped, since that is when a window manager reads most of these
// properties.
void TX11Form::SetWindowManagerHints() {
    Connection& c = Connection::Get();
    Display* d = c.display();
    const bool maximised = desc_.windowState == TWindowState::wsMaximized;

    XSizeHints* size = XAllocSizeHints();
    size->x = left_, size->y = top_, size->width = clientWidth_, size->height = clientHeight_;
    size->flags = PSize;
    // Window managers tend to place a window themselves when the program alone asks for a
    // position; USPosition presents it as the user's choice.
    if (maximised || desc_.position != TPosition::poDefault) size->flags |= PPosition | USPosition;
    if (maximised) size->flags |= USSize;
    // Equal minimum and maximum sizes tell the window manager that the form cannot be resized. A
    // maximised form gets no such limits, as they could keep it from filling the monitor.
    if (!maximised && desc_.borderStyle != TBorderStyle::bsSizeable) {
        size->flags |= PMinSize | PMaxSize;
        size->min_width = size->max_width = clientWidth_;
        size->min_height = size->max_height = clientHeight_;
    }
    XWMHints* wm = XAllocWMHints();
    wm->flags = InputHint | StateHint;
    wm->input = True;
    wm->initial_state = NormalState;
    XClassHint* cls = XAllocClassHint();
    // Xlib wants writable strings here, so these are locals that live until XSetWMProperties has
    // sent them.
    std::string resName = "veltrane", resClass = "Veltrane";
    cls->res_name = resName.data();
    cls->res_class = resClass.data();
    char* caption = const_cast<char*>(desc_.caption.c_str());
    XTextProperty name{};
    XStringListToTextProperty(&caption, 1, &name);
    XSetWMProperties(d, window_, &name, &name, nullptr, 0, size, wm, cls);
    XFree(name.value);
    XFree(size);
    XFree(wm);
    XFree(cls);

    // The caption set above travels as the old Latin-1 text; this property carries it in UTF-8 for
    // window managers that know it.
    const Atom utf8 = c.Intern("UTF8_STRING");
    XChangeProperty(d, window_, c.Intern("_NET_WM_NAME"), utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(desc_.caption.data()), static_cast<int>(desc_.caption.size()));
    // Having announced this protocol, the form gets a message when the user closes it; without it
    // the window manager may cut the whole connection.
    Atom deleteWindow = c.Intern("WM_DELETE_WINDOW");
    XSetWMProtocols(d, window_, &deleteWindow, 1);
    // Xlib reads properties of format 32 as an array of long, even where a long has 64 bits, so an
    // int would not do here.
    const long pid = getpid();
    XChangeProperty(d, window_, c.Intern("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    const Atom normal = c.Intern("_NET_WM_WINDOW_TYPE_NORMAL");
    XChangeProperty(d, window_, c.Intern("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&normal), 1);

    const WindowManagerHints hints = HintsFor(desc_);
    const Atom motifAtom = c.Intern("_MOTIF_WM_HINTS");
    XChangeProperty(d, window_, motifAtom, motifAtom, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&hints.motif), 5);
    // The state may be written directly like this while the window is unmapped; once it is mapped,
    // the window manager owns the property and has to be asked by message.
    std::vector<Atom> states;
    for (const std::string& name : hints.states) states.push_back(c.Intern(name.c_str()));
    if (!states.empty())
        XChangeProperty(d, window_, c.Intern("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
}

void TX11Form::SetIconTitle(const std::string& title) {
    // An empty title leaves the icon name as it was, at first the caption.
    if (!window_ || title.empty()) return;
    Connection& c = Connection::Get();
    XSetIconName(c.display(), window_, title.c_str());
    XChangeProperty(c.display(), window_, c.Intern("_NET_WM_ICON_NAME"), c.Intern("UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
}

// An input-only window takes clicks without hiding what the form draws beneath it. It must have no
// border and a depth of 0. It is mapped at once, but it takes effect when the form itself is
// mapped.
Window TX11Form::InputWindow(const TComponentDesc& desc, int left, int top, int width, int height) {
    Display* d = display();
    XSetWindowAttributes attrs{};
    attrs.event_mask = ButtonPressMask | ButtonReleaseMask;
    // None means the parent's cursor, so a pointer hidden on the form is hidden over such a
    // component too.
    attrs.cursor = desc.cursor == TCursor::crHandPoint ? handCursor_ : None;
    Window w = XCreateWindow(d, window_, left, top, static_cast<unsigned>(std::max(width, 1)),
                             static_cast<unsigned>(std::max(height, 1)), 0, 0, InputOnly, CopyFromParent,
                             CWEventMask | CWCursor, &attrs);
    XMapWindow(d, w);
    return w;
}

void TX11Form::Invalidate(int left, int top, int width, int height) {
    // XClearArea reads a width or height of 0 as "up to the window's edge", so an empty component
    // would clear far more than itself.
    if (width <= 0 || height <= 0) return;
    // The last argument asks for Expose events on the cleared area, which is what leads to Paint.
    // While the window is unmapped nothing happens, and mapping it brings the exposure instead.
    XClearArea(display(), window_, left, top, static_cast<unsigned>(width), static_cast<unsigned>(height), True);
}

void TX11Form::Show() {
    // The other monitors are covered first, so the form ends up above them.
    if (CoversOtherMonitors(desc_)) {
        covers_ = std::make_unique<OtherMonitors>(window_, TRect::FromSize(left_, top_, clientWidth_, clientHeight_));
        covers_->Cover();
        covers_->TakeRestChanges();  // nothing rests yet: the frames have not started
    }
    if (core_.WantsRest()) app_.WatchDisplayPower();
    XMapRaised(display(), window_);
    XFlush(display());
    shown_ = true;
}

void TX11Form::SetOwner(Window owner) { XSetTransientForHint(display(), window_, owner); }

void TX11Form::TakeFocus() {
    // Focus can be given to a viewable window alone. If this one has been unmapped again in the
    // meantime, the request fails with BadMatch, which the trap collects.
    ErrorTrap trap(display());
    XSetInputFocus(display(), window_, RevertToParent, CurrentTime);
}

bool TX11Form::Owns(Window window) const {
    return window == window_ || (covers_ && covers_->Owns(window)) || ComponentWith(window);
}

// Null means that no component has this input window. The pointer leads into the component lists,
// so it holds as long as the components do.
const std::string* TX11Form::ComponentWith(Window window) const {
    for (const auto& [name, label] : components_.Labels())
        if (label->input() == window) return &name;
    for (const auto& [name, image] : components_.Images())
        if (image->input() == window) return &name;
    for (const auto& [name, control] : components_.ControlsInOrder())
        if (control->input() == window) return &name;
    return nullptr;
}

// A window that belongs to no component counts as the form, whose name is then the target of the
// event.
std::string TX11Form::ComponentAt(Window window) const {
    const std::string* name = ComponentWith(window);
    return name ? *name : desc_.name;
}

TX11Control* TX11Form::ControlNamed(const std::string& name) const { return components_.FindControl(name); }

// The default button looks the part unless another button has the focus,
// which Enter then clicks instead.
TX11Control::TState TX11Form::StateOf(const TX11Control& control) const {
    TX11Control::TState state;
    state.focused = control.Name() == focus_;
    state.pressed = control.Name() == pressed_;
    const TComponentDesc* focused = desc_.Find(focus_);
    const bool buttonFocused = focused && focused->kind == TComponentKind::Button;
    const TComponentDesc* self = desc_.Find(control.Name());
    // With OK as the default button and the focus on Cancel, Cancel gets the black frame and OK
    // loses it; once a check box has the focus, OK has it again.
    if (self && self->kind == TComponentKind::Button)
        state.isDefault = buttonFocused ? state.focused : self->defaultButton;
    return state;
}

void TX11Form::SetFocus(const std::string& name) {
    if (name == focus_) return;
    // Every button, for the default button's frame moves with the focus.
    focus_ = name;
    for (const auto& [name, control] : components_.ControlsInOrder()) control->Invalidate();
}

void TX11Form::ClickControl(TX11Control& control) {
    // The tick changes first, so an OnClick handler that asks Checked sees the new value. Mouse
    // and keyboard clicks both come through here.
    control.Clicked();
    TEventArgs args;
    Fire(control.Name(), TEvent::OnClick, args);
}

// True means the key is used up and raises no OnKeyPress. Without controls, or with Ctrl or Alt
// held, every key is left to the form.
bool TX11Form::DialogKey(KeySym keysym, unsigned state) {
    const auto& controls = components_.ControlsInOrder();
    if (controls.empty() || (state & (ControlMask | Mod1Mask))) return false;
    switch (keysym) {
    case XK_Tab:
    case XK_ISO_Left_Tab: {
        // Many keyboard layouts report Shift+Tab as a key of its own, others as Tab with the Shift
        // bit.
        const bool back = keysym == XK_ISO_Left_Tab || (state & ShiftMask);
        const int n = static_cast<int>(controls.size());
        // These starting values serve when nothing has the focus. With three controls, Tab gives
        // (-1 + 1) % 3 = 0, the first, and Shift+Tab gives (0 + 2) % 3 = 2, the last.
        int at = back ? 0 : -1;
        for (int i = 0; i < n; ++i)
            if (controls[static_cast<std::size_t>(i)].first == focus_) at = i;
        // Going back adds n - 1 instead of subtracting 1, because % of a negative number would
        // give a negative index.
        SetFocus(controls[static_cast<std::size_t>((at + (back ? n - 1 : 1)) % n)].first);
        return true;
    }
    case XK_space:
        if (TX11Control* focused = ControlNamed(focus_)) ClickControl(*focused);
        // The space bar is used up even when no control has the focus.
        return true;
    case XK_Return:
    case XK_KP_Enter:
    case XK_Escape: {
        const bool enter = keysym != XK_Escape;
        const TComponentDesc* focused = desc_.Find(focus_);
        // Enter prefers the focused button over the form's default one; Escape ignores the focus.
        // When no button answers to the key, it goes on to OnKeyPress.
        const TComponentDesc* button =
            enter && focused && focused->kind == TComponentKind::Button ? focused : desc_.DialogKeyButton(enter);
        if (!button) return false;
        if (TX11Control* control = ControlNamed(button->name)) ClickControl(*control);
        return true;
    }
    default: return false;
    }
}

void TX11Form::Report(TRestReason reason, bool holds) {
    core_.Report(reason, holds);
    // The covers are told of the display's power as well, and what they answer goes on to core_.
    if (covers_ && reason == TRestReason::DisplayOff) core_.ReportCovers(covers_->ReportDisplayOff(holds));
}

void TX11Form::SetPointerHidden(bool hidden) {
    // None removes the window's own cursor, so the pointer shows as its parent has it.
    if (window_) XDefineCursor(display(), window_, hidden ? hiddenCursor_ : None);
    if (covers_) covers_->SetPointerHidden(hidden);
}

void TX11Form::Close() {
    // core_ decides what closing means, and this method carries it out. A minimised form keeps
    // shown_ true; hiding clears it.
    switch (core_.Close(app_.IsMainForm(*this))) {
    case TCloseOutcome::Keep: return;
    case TCloseOutcome::Minimize:
        XIconifyWindow(display(), window_, Connection::Get().screen());
        return;
    case TCloseOutcome::EndProgram: app_.Terminate(); return;  // the window stays on screen until the program ends
    case TCloseOutcome::Hide:
        XUnmapWindow(display(), window_);
        shown_ = false;
        return;
    }
}

// What the server cleared shows the form's colour; the components are drawn
// again over it. A form without components (the saver) has nothing to paint:
// an uncovered part stays black until the next frame.
void TX11Form::Paint() {
    // Images come first, labels over them and controls on top. Everything is drawn again whatever
    // part was exposed.
    for (auto& [name, image] : components_.Images()) image->Paint(window_, gc_);
    for (auto& [name, label] : components_.Labels()) label->Paint(draw_, gc_);
    for (auto& [name, control] : components_.ControlsInOrder()) control->Paint(draw_, gc_, StateOf(*control));
    XSetForeground(display(), gc_, background_);  // labels fill their box with it
}

void TX11Form::KeyPressed(XKeyEvent& event) {
    char text[32];
    KeySym keysym = NoSymbol;
    // The text comes as Latin-1 without a closing zero, so `length` alone tells whether there is a
    // character.
    const int length = XLookupString(&event, text, sizeof text, &keysym, nullptr);
    // Dialog keys come first: a Tab that moves the focus must not reach OnKeyPress as well.
    if (DialogKey(keysym, event.state)) return;
    if (!KeyRaisesKeyPress(keysym, event.state, length)) return;
    TEventArgs args;
    args.key = length > 0 ? text[0] : '?';  // a character beyond 8 bits, as an 8-bit system shows it
    args.shift = ShiftStateOf(event.state);
    Fire(desc_.name, TEvent::OnKeyPress, args);
}

void TX11Form::ButtonPressed(XButtonEvent& event) {
    const auto button = MouseButtonOf(event.button);
    if (!button) return;  // the wheel and the extra buttons
    const std::string target = ComponentAt(event.window);
    // Remembered for ButtonReleased, and set before Invalidate so that the repaint shows the
    // control pressed. Other buttons raise OnMouseDown below but can never become a click.
    if (*button == TMouseButton::mbLeft) pressed_ = target;
    if (TX11Control* control = ControlNamed(target); control && *button == TMouseButton::mbLeft) {
        SetFocus(target);  // a control takes the focus when pressed, and shows the press
        control->Invalidate();
    }
    TEventArgs args;
    // Relative to the window that took the press, so for a component they count from its own
    // corner.
    args.x = event.x, args.y = event.y;
    args.button = *button;
    args.shift = ShiftStateOf(event.state);
    Fire(target, TEvent::OnMouseDown, args);
}

// The click: the left button released over the form or component it went
// down on. The press grabbed the pointer for that window, so the release
// comes to it with coordinates relative to it.
void TX11Form::ButtonReleased(XButtonEvent& event) {
    if (event.button != Button1 || pressed_.empty()) return;
    const std::string target = pressed_;
    // Forgotten before a handler runs, and even when the release turns out to be no click, so the
    // repaint shows the control raised again.
    pressed_.clear();
    TX11Control* control = ControlNamed(target);
    if (control) control->Invalidate();
    if (target != ComponentAt(event.window)) return;
    int width = clientWidth_, height = clientHeight_;
    if (const TX11Label* l = components_.FindLabel(target)) width = l->Width(), height = l->Height();
    if (const TX11Image* i = components_.FindImage(target)) width = i->Width(), height = i->Height();
    if (control) width = control->Width(), height = control->Height();
    // Because of the grab, a release outside still arrives here, with coordinates beyond the
    // window. For a width of 75, x from 0 to 74 is a click; -1 and 75 are not.
    if (event.x < 0 || event.y < 0 || event.x >= width || event.y >= height) return;
    if (control) return ClickControl(*control);
    TEventArgs args;
    Fire(target, TEvent::OnClick, args);
}

void TX11Form::HandleEvent(XEvent& event) {
    // Input on a cover of another monitor counts as input on the form; what
    // the server tells of a cover itself goes no further than its rest.
    if (covers_ && event.xany.window != window_ && covers_->Owns(event.xany.window) && !covers_->Route(event)) {
        // The screen's layout changed (the covers follow it), which may have
        // wiped what the window showed: its next frame goes whole.
        if (event.xany.window == Connection::Get().root() && canvas_) canvas_->LostAll();
        core_.ReportCovers(covers_->TakeRestChanges());
        return;
    }
    switch (event.type) {
        case Expose:
            if (event.xexpose.window != window_) break;
            // One exposure may come as several rectangles. The canvas hears of each, but the
            // components are painted once, at the last one, where count is 0.
            if (canvas_) canvas_->Lost(event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height);
            if (event.xexpose.count == 0) Paint();
            break;
        case ConfigureNotify:
            // Keeps the size current after the user or the window manager resizes the form;
            // ButtonReleased measures clicks on the form against it.
            if (event.xconfigure.window == window_)
                clientWidth_ = event.xconfigure.width, clientHeight_ = event.xconfigure.height;
            break;
        case UnmapNotify:
            if (event.xunmap.window == window_) core_.Report(TRestReason::Unmapped, true);
            break;
        case VisibilityNotify:
            // Servers without a compositor tell when a window is wholly covered.
            if (event.xvisibility.window == window_)
                core_.Report(TRestReason::Obscured, event.xvisibility.state == VisibilityFullyObscured);
            break;
        case MapNotify:
            if (event.xmap.window != window_) break;
            core_.Report(TRestReason::Unmapped, false);
            // Take the focus whenever shown, as a newly shown main window
            // does: another client (a daemon, a window manager) may unmap
            // and map the window again, and keys must still reach it. The
            // activation is raised once all the same (FocusIn below).
            TakeFocus();
            break;
        case FocusIn:
            // NotifyPointer means the pointer merely lies inside while the focus is elsewhere.
            // Focus that returns when a keyboard grab ends has another mode and is passed over
            // too, so neither raises OnActivate.
            if (event.xfocus.window == window_ && event.xfocus.detail != NotifyPointer &&
                (event.xfocus.mode == NotifyNormal || event.xfocus.mode == NotifyWhileGrabbed) &&
                app_.ActiveForm() != this) {
                // Set before the handler runs, so a further FocusIn finds the form active already
                // and does not fire again.
                app_.SetActiveForm(this);
                TEventArgs args;
                Fire(desc_.name, TEvent::OnActivate, args);
            }
            break;
        case KeyPress: KeyPressed(event.xkey); break;
        case ButtonPress: ButtonPressed(event.xbutton); break;
        case ButtonRelease: ButtonReleased(event.xbutton); break;
        case MotionNotify:
            if (event.xmotion.window == window_) {
                TEventArgs args;
                args.x = event.xmotion.x, args.y = event.xmotion.y;
                args.shift = ShiftStateOf(event.xmotion.state);
                Fire(desc_.name, TEvent::OnMouseMove, args);
            }
            break;
        case ClientMessage:
            // The message type says that a window manager protocol is meant, and the first data
            // item says which. Close may still decide to keep the form open.
            if (event.xclient.message_type == Connection::Get().Intern("WM_PROTOCOLS") &&
                static_cast<Atom>(event.xclient.data.l[0]) == Connection::Get().Intern("WM_DELETE_WINDOW"))
                Close();
            break;
        default: break;
    }
}

}  // namespace forms::x11
