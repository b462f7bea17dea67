#pragma once
// Our small stand-in for a form-based class library.
//
// A form is described as plain data (TFormDesc): caption, border, colour,
// font, size, its components, and which handler each event calls, by name.
// A backend (platform/Backend.h) builds a native window from a description and routes its events to the handlers that the form's
// code registers (TFormClass::Handlers). The handlers see only the small
// interfaces below, so they are the same on every platform and are tested
// natively against fakes.
//
// Nothing here names a window-system type.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Rect.h"
#include "platform/PixelRows.h"

namespace forms {

// ---------------------------------------------------------------- values

// 0x00BBGGRR; a value with the top bit set names a system colour by index.
using TColor = std::uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSystemColor = 0x80000000;
constexpr TColor clWindowText = clSystemColor | 8;  // the system's window-text colour
constexpr TColor clBtnFace = clSystemColor | 15;    // the system's button-face colour

enum class TBorderStyle { bsNone, bsSingle, bsSizeable };
enum class TWindowState { wsNormal, wsMaximized };
enum class TPosition { poDesigned, poDefault, poScreenCenter };
enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TCursor { crDefault, crHandPoint };
enum class TMouseButton { mbLeft, mbRight, mbMiddle };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

struct TBorderIcons {
    bool systemMenu = true;
    bool minimize = true;
    bool maximize = true;
};

struct TShiftState {
    bool shift = false, alt = false, ctrl = false;
    bool left = false, right = false, middle = false;
};

struct TFontDesc {
    std::string name = "MS Sans Serif";
    int height = -11;  // negative: character height in pixels at design resolution
    bool bold = false;
    bool fixedPitch = false;
    TColor color = clWindowText;
};

// Events a description can bind; the handler's arguments travel in TEventArgs.
// OnRest: nobody can see the form any more (display off, window unmapped or
// wholly covered), or one of its covers (TMonitorCover) came to rest; OnWake:
// the form or a cover can be seen again, or a new cover came. Either asks the
// form's code to look again at what can be seen (TForm::Resting,
// TMonitorCover::Resting).
enum class TEvent { OnCreate, OnActivate, OnClick, OnClose, OnKeyPress, OnMouseDown, OnMouseMove, OnTimer, OnRest, OnWake };

struct TEventBinding {
    TEvent event;
    std::string handler;  // e.g. "FormMouseMove"
};

enum class TComponentKind { Timer, Image, Label, CheckBox, Button };

struct TComponentDesc {
    TComponentKind kind = TComponentKind::Label;
    std::string name;
    int left = 0, top = 0, width = 0, height = 0;
    std::string caption;  // labels, check boxes, buttons
    std::string picture;  // images: name of an embedded picture ("MINIBMP")
    bool autoSize = false;
    bool parentFont = true;  // false: `font` below applies
    TFontDesc font;
    TCursor cursor = TCursor::crDefault;
    int interval = 1000;  // timers, milliseconds
    bool enabled = true;  // timers
    bool checked = false;  // check boxes: ticked when built
    // Buttons: Enter in the form clicks the default button (unless another
    // button has the focus), Escape clicks the cancel button.
    bool defaultButton = false;
    bool cancelButton = false;
    std::vector<TEventBinding> events;
};

struct TFormDesc {
    std::string name;       // "MForm"
    std::string className;  // "TMForm"
    std::string caption;
    TBorderStyle borderStyle = TBorderStyle::bsSizeable;
    TBorderIcons borderIcons;
    TWindowState windowState = TWindowState::wsNormal;
    TColor color = clBtnFace;
    TPosition position = TPosition::poDesigned;
    TFormStyle formStyle = TFormStyle::fsNormal;
    bool keyPreview = false;
    std::string icon = "MAINICON";
    TFontDesc font;
    int left = 0, top = 0;
    int clientWidth = 0, clientHeight = 0;
    // The layout above is for this resolution and dialog text height; the
    // platform scales positions, sizes and fonts by textHeight' / textHeight.
    int pixelsPerInch = 96;
    int textHeight = 13;
    // The text height of the design the layout was scaled from (ScaleFormDesc
    // keeps it); 0 in a design itself, whose own textHeight it is.
    int designTextHeight = 0;
    std::vector<TComponentDesc> components;
    std::vector<TEventBinding> events;

    const TComponentDesc* Find(const std::string& componentName) const {
        for (const auto& c : components)
            if (c.name == componentName) return &c;
        return nullptr;
    }
    // The button that Enter (true) or Escape (false) clicks, or nullptr.
    const TComponentDesc* DialogKeyButton(bool enter) const {
        for (const auto& c : components)
            if (c.kind == TComponentKind::Button && (enter ? c.defaultButton : c.cancelButton)) return &c;
        return nullptr;
    }
};

// --------------------------------------------------------- handler side

struct TEventArgs {
    std::string sender;  // name of the form or component that raised it
    int x = 0, y = 0;    // pointer position, window pixels
    TMouseButton button = TMouseButton::mbLeft;
    TShiftState shift;
    char key = 0;  // OnKeyPress: the character
    TCloseAction action = TCloseAction::caHide;  // OnClose: may be changed
};

using THandler = std::function<void(TEventArgs&)>;
using THandlerTable = std::map<std::string, THandler>;

// A 24-bit picture, rows from the top, pixels blue, green, red; rows padded
// to a multiple of four bytes.
class TBitmap {
public:
    virtual ~TBitmap() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual std::ptrdiff_t Stride() const = 0;
    virtual std::uint8_t* ScanLine(int row) = 0;
    // Solid fill of (left, top)-(right, bottom), right and bottom exclusive.
    virtual void FillRect(int left, int top, int right, int bottom, TColor color) = 0;
    // The picture as 32-bit rows in the very memory that drawing the bitmap
    // shows, where the platform keeps it so; empty where it does not. A caller
    // that paints whole pictures there saves a conversion on every frame.
    // The rows and the 24-bit ones hold one picture: this call carries it
    // here, and the next ScanLine or FillRect carries it back (rows taken
    // from ScanLine before are not current in between).
    virtual TPixelRows ShownRows() { return {}; }
};

// Pixels [left, right) x [top, bottom): the program's one rectangle.
using base::TRect;
using base::TRowSpan;

class TCanvas {
public:
    virtual ~TCanvas() = default;
    virtual void SetBrushColor(TColor color) = 0;
    // Draws the bitmap at its own size with its top-left corner at (x, y).
    virtual void Draw(int x, int y, TBitmap& bitmap) = 0;
    // Draws only these parts of the bitmap (in the bitmap's coordinates)
    // where Draw(x, y, bitmap) would put them: the rest of the window shows
    // the same bitmap from an earlier draw and keeps it. What the window lost
    // since (a part another window uncovered) is drawn again as well. A
    // platform that cannot draw parts draws the whole bitmap. `rows`, where
    // the caller knows them, tells the same changes finer, each row's changed
    // columns (Height() entries, within the parts), for a canvas that copies
    // the picture before it can show it.
    virtual void DrawParts(int x, int y, TBitmap& bitmap, const std::vector<TRect>& parts,
                           const TRowSpan* rows = nullptr) {
        (void)parts;
        (void)rows;
        Draw(x, y, bitmap);
    }
};

class TTimer {
public:
    virtual ~TTimer() = default;
    virtual bool Enabled() const = 0;
    // Switching off stops the pending tick; switching on starts a full interval.
    virtual void SetEnabled(bool enabled) = 0;
    virtual int Interval() const = 0;
};

class TLabel {
public:
    virtual ~TLabel() = default;
    virtual std::string Caption() const = 0;
    // An auto-sized label measures its new caption and takes that size.
    virtual void SetCaption(const std::string& caption) = 0;
    virtual int Left() const = 0;
    virtual void SetLeft(int left) = 0;
    virtual int Top() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

// A check box: a box that a click (or Space while it has the focus) ticks
// or clears, then its OnClick runs; its caption beside the box.
class TCheckBox {
public:
    virtual ~TCheckBox() = default;
    virtual std::string Caption() const = 0;
    virtual bool Checked() const = 0;
    virtual void SetChecked(bool checked) = 0;
};

class TImage {
public:
    virtual ~TImage() = default;
    virtual int Left() const = 0;
    virtual int Top() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

// Another monitor beside the one a full-screen form takes: while the form is
// shown the platform keeps it covered, black until the form's code draws on it.
class TMonitorCover {
public:
    virtual ~TMonitorCover() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Draws at the monitor's top-left corner.
    virtual TCanvas& Canvas() = 0;
    // Nobody can see the cover: the display is off, or it is unmapped or
    // wholly covered. Kept apart from the form's own window.
    virtual bool Resting() const { return false; }
};

// A built form as its handlers see it.
class TForm {
public:
    virtual ~TForm() = default;
    virtual const TFormDesc& Description() const = 0;
    // Outer size, frame included.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    virtual TCanvas& Canvas() = 0;
    // Asks the form to close: runs OnClose, then (main form) ends the loop.
    virtual void Close() = 0;
    // Components by name; throw std::out_of_range for an unknown name.
    virtual TTimer& Timer(const std::string& name) = 0;
    virtual TLabel& Label(const std::string& name) = 0;
    virtual TImage& Image(const std::string& name) = 0;
    virtual TCheckBox& CheckBox(const std::string& name) = 0;
    // The covers of the other monitors while a full-screen form is shown, as
    // the monitors are now; none for other forms. Covers come and go with
    // their monitors between events, so the list is asked for at each use.
    virtual std::vector<TMonitorCover*> Covers() { return {}; }
    // Nobody can see the form's own window (display off, unmapped, wholly
    // covered); its covers keep a state of their own.
    virtual bool Resting() const { return false; }
};

// Program-wide services the handlers use (the screen object and the few
// system calls). One per process; the fakes in the tests stand in for it.
class TSystem {
public:
    virtual ~TSystem() = default;
    virtual int ScreenWidth() const = 0;   // primary screen, physical pixels
    virtual int ScreenHeight() const = 0;
    virtual std::unique_ptr<TBitmap> CreateBitmap(int width, int height) = 0;  // 24-bit, contents undefined
    // Lowers (false) or raises (true) the pointer's display count; returns the new count.
    virtual int ShowCursor(bool show) = 0;
    // Opens a document or address with the system's opener; the result is not examined.
    virtual void ShellExecute(TForm& owner, const std::string& verb, const std::string& file, int showCommand) = 0;
};

constexpr int kShowMaximized = 3;  // show command: maximised window

// What a form's code provides: its description and its handlers.
class TFormClass {
public:
    virtual ~TFormClass() = default;
    virtual const TFormDesc& Description() const = 0;
    // Called once the form and its components are built, before OnCreate.
    virtual void Attach(TForm& form) = 0;
    virtual THandlerTable Handlers() = 0;
};

// The application object: one per process, made by the platform layer.
class TApplication {
public:
    virtual ~TApplication() = default;
    // Empty until set; start-up sets it before the first form, to the
    // program file's name where a mode keeps the default (main/ApplicationTitle.h).
    virtual std::string Title() const = 0;
    virtual void SetTitle(const std::string& title) = 0;
    // Builds the form from its description and runs OnCreate; the first form
    // created becomes the main form.
    virtual TForm& CreateForm(std::unique_ptr<TFormClass> formClass) = 0;
    // The message loop; returns when the main form has closed.
    virtual void Run() = 0;
    virtual void Terminate() = 0;
    virtual TSystem& System() = 0;
};

}  // namespace forms
