#pragma once
// Stand-ins for the form layer, so that a form's handlers run natively in
// tests: a form built from its description the way the platform layers build
// one (components, Attach, handlers resolved by name, OnCreate), with timers,
// labels, images, a canvas, bitmaps and a system whose effects are recorded.
//
// The fake form runs the platform's own form core: the same binding, lookup
// by name, close sequence and error policy. An error a handler raises is
// "shown" by landing in FakeForm::shownErrors, and the form goes on.
// Failures can be injected by filling the *Error strings.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/RowLayout.h"
#include "platform/ComponentMap.h"
#include "platform/ErrorPolicy.h"
#include "platform/FormCore.h"
#include "platform/form.h"

namespace fakes {

// What the fakes did, in order: "timer MTimer off", "draw 0,0 64x48", ...
using TLog = std::vector<std::string>;

inline int CountOf(const TLog& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

// ------------------------------------------------------------- bitmap

// Counts of bitmaps alive and released, shared by the bitmaps of one system.
struct BitmapCounts {
    int created = 0;
    int released = 0;
    int Live() const { return created - released; }
};

class FakeBitmap : public forms::TBitmap {
public:
    FakeBitmap(int width, int height, BitmapCounts* counts = nullptr)
        : width_(width), height_(height), stride_(base::PaddedStride(width)),
          pixels_(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height > 0 ? height : 0), 0xCD),
          counts_(counts) {
        if (counts_) ++counts_->created;
    }
    ~FakeBitmap() override {
        if (counts_) ++counts_->released;
    }

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    std::ptrdiff_t Stride() const override { return stride_; }
    std::uint8_t* ScanLine(int row) override {
        if (row < 0 || row >= height_) throw std::out_of_range("scan line index out of range");
        return pixels_.data() + row * stride_;
    }
    void FillRect(int left, int top, int right, int bottom, forms::TColor color) override {
        left = std::max(left, 0), top = std::max(top, 0);
        right = std::min(right, width_), bottom = std::min(bottom, height_);
        for (int r = top; r < bottom; ++r)
            for (int c = left; c < right; ++c) {
                std::uint8_t* px = ScanLine(r) + 3 * c;
                px[0] = static_cast<std::uint8_t>(color >> 16);
                px[1] = static_cast<std::uint8_t>(color >> 8);
                px[2] = static_cast<std::uint8_t>(color);
            }
    }
    // The pixel bytes of one row without its padding.
    std::vector<std::uint8_t> Row(int row) {
        const std::uint8_t* p = ScanLine(row);
        return std::vector<std::uint8_t>(p, p + 3 * width_);
    }
    // The padding bytes after the pixels of one row.
    std::vector<std::uint8_t> Padding(int row) {
        const std::uint8_t* p = ScanLine(row);
        return std::vector<std::uint8_t>(p + 3 * width_, p + stride_);
    }

private:
    int width_, height_;
    std::ptrdiff_t stride_;
    std::vector<std::uint8_t> pixels_;
    BitmapCounts* counts_;
};

// ------------------------------------------------------------- canvas

class FakeCanvas : public forms::TCanvas {
public:
    explicit FakeCanvas(TLog& log) : log_(log) {}

    struct DrawCall {
        int x, y;
        const forms::TBitmap* bitmap;
        int width, height;
        bool whole = true;
        std::vector<forms::TRect> parts;  // of a DrawParts
    };
    std::vector<DrawCall> draws;
    forms::TColor brushColor = forms::clWhite;
    std::string brushError;  // non-empty: SetBrushColor throws this
    std::string drawError;   // non-empty: Draw throws this

    void SetBrushColor(forms::TColor color) override {
        if (!brushError.empty()) throw std::runtime_error(brushError);
        brushColor = color;
        log_.push_back("brush " + std::to_string(color));
    }
    void Draw(int x, int y, forms::TBitmap& bitmap) override {
        if (!drawError.empty()) throw std::runtime_error(drawError);
        draws.push_back({x, y, &bitmap, bitmap.Width(), bitmap.Height(), true, {}});
        log_.push_back("draw " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(bitmap.Width()) +
                       "x" + std::to_string(bitmap.Height()));
        Show(x, y, bitmap, {forms::TRect{0, 0, bitmap.Width(), bitmap.Height()}});
    }
    void DrawParts(int x, int y, forms::TBitmap& bitmap, const std::vector<forms::TRect>& parts,
                   const forms::TRowSpan*) override {
        if (!drawError.empty()) throw std::runtime_error(drawError);
        draws.push_back({x, y, &bitmap, bitmap.Width(), bitmap.Height(), false, parts});
        log_.push_back("draw parts " + std::to_string(x) + "," + std::to_string(y) + " " +
                       std::to_string(bitmap.Width()) + "x" + std::to_string(bitmap.Height()));
        Show(x, y, bitmap, parts);
    }

    // What the window shows: 24-bit rows, grown to whatever was drawn.
    std::vector<std::vector<std::uint8_t>> screen;

private:
    void Show(int x, int y, forms::TBitmap& bitmap, const std::vector<forms::TRect>& parts) {
        for (const forms::TRect& p : parts)
            for (int r = p.top; r < p.bottom; ++r) {
                const auto row = static_cast<std::size_t>(y + r);
                if (screen.size() <= row) screen.resize(row + 1);
                std::vector<std::uint8_t>& line = screen[row];
                const auto end = static_cast<std::size_t>(3 * (x + p.right));
                if (line.size() < end) line.resize(end);
                const std::uint8_t* src = bitmap.ScanLine(r);
                std::copy(src + 3 * p.left, src + 3 * p.right, line.begin() + 3 * (x + p.left));
            }
    }

public:

private:
    TLog& log_;
};

// A cover of another monitor, as the platform hands it to the form's code.
class FakeCover : public forms::TMonitorCover {
public:
    FakeCover(int width, int height, TLog& log) : canvas(log), width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    forms::TCanvas& Canvas() override { return canvas; }
    bool Resting() const override { return rest.Resting(); }

    FakeCanvas canvas;
    forms::TRestState rest;  // what the platform sees of it

private:
    int width_, height_;
};

// -------------------------------------------------------- components

class FakeTimer : public forms::TTimer {
public:
    FakeTimer(const forms::TComponentDesc& desc, TLog& log)
        : name_(desc.name), interval_(desc.interval), enabled_(desc.enabled), log_(log) {}

    std::string enableError;  // non-empty: switching on throws this (and the timer stays off)

    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override {
        if (enabled && !enableError.empty()) {
            enabled_ = false;
            throw std::runtime_error(enableError);
        }
        enabled_ = enabled;
        log_.push_back("timer " + name_ + (enabled ? " on" : " off"));
    }
    int Interval() const override { return interval_; }

private:
    std::string name_;
    int interval_;
    bool enabled_;
    TLog& log_;
};

// Width and height of a caption in a font, as the platform would measure it.
using TTextMeasurer = std::function<std::pair<int, int>(const std::string& caption, const forms::TFontDesc& font)>;

class FakeLabel : public forms::TLabel {
public:
    FakeLabel(const forms::TComponentDesc& desc, const forms::TFontDesc& font, TTextMeasurer measurer, TLog& log)
        : desc_(desc), font_(font), measurer_(std::move(measurer)), caption_(desc.caption), left_(desc.left),
          top_(desc.top), width_(desc.width), height_(desc.height), log_(log) {
        Fit();
    }

    std::string Caption() const override { return caption_; }
    void SetCaption(const std::string& caption) override {
        caption_ = caption;
        Fit();
        log_.push_back("label " + desc_.name + " caption " + caption);
    }
    int Left() const override { return left_; }
    void SetLeft(int left) override {
        left_ = left;
        log_.push_back("label " + desc_.name + " left " + std::to_string(left));
    }
    int Top() const override { return top_; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    const forms::TFontDesc& Font() const { return font_; }

private:
    void Fit() {
        if (!desc_.autoSize || !measurer_) return;
        const auto size = measurer_(caption_, font_);
        width_ = size.first;
        height_ = size.second;
    }

    forms::TComponentDesc desc_;
    forms::TFontDesc font_;
    TTextMeasurer measurer_;
    std::string caption_;
    int left_, top_, width_, height_;
    TLog& log_;
};

class FakeImage : public forms::TImage {
public:
    explicit FakeImage(const forms::TComponentDesc& desc)
        : left_(desc.left), top_(desc.top), width_(desc.width), height_(desc.height) {}
    int Left() const override { return left_; }
    int Top() const override { return top_; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }

private:
    int left_, top_, width_, height_;
};

// A check box or a button: what the component map keeps of the controls.
class FakeControl {
public:
    virtual ~FakeControl() = default;
};

// Ticked or cleared by the form's Click, as the platform does before OnClick.
class FakeCheckBox : public FakeControl, public forms::TCheckBox {
public:
    FakeCheckBox(const forms::TComponentDesc& desc, TLog& log)
        : name_(desc.name), caption_(desc.caption), checked_(desc.checked), log_(log) {}
    std::string Caption() const override { return caption_; }
    bool Checked() const override { return checked_; }
    void SetChecked(bool checked) override {
        checked_ = checked;
        log_.push_back("check box " + name_ + (checked ? " ticked" : " cleared"));
    }

private:
    std::string name_, caption_;
    bool checked_;
    TLog& log_;
};

// Nothing to hold but its bindings, which the core keeps.
class FakeButton : public FakeControl {};

// ------------------------------------------------------------- system

class FakeSystem : public forms::TSystem {
public:
    FakeSystem(int screenWidth = 64, int screenHeight = 48) : screenWidth(screenWidth), screenHeight(screenHeight) {}

    int screenWidth, screenHeight;
    int cursorCount = 0;  // the pointer's display count; shown while >= 0
    int showCursorCalls = 0;
    BitmapCounts bitmaps;
    std::string bitmapError;  // non-empty: CreateBitmap throws this
    struct ShellCall {
        const forms::TForm* owner;
        std::string verb, file;
        int showCommand;
    };
    std::vector<ShellCall> shellCalls;
    TLog log;

    int ScreenWidth() const override { return screenWidth; }
    int ScreenHeight() const override { return screenHeight; }
    std::unique_ptr<forms::TBitmap> CreateBitmap(int width, int height) override {
        if (!bitmapError.empty()) throw std::runtime_error(bitmapError);
        log.push_back("bitmap " + std::to_string(width) + "x" + std::to_string(height));
        return std::make_unique<FakeBitmap>(width, height, &bitmaps);
    }
    int ShowCursor(bool show) override {
        ++showCursorCalls;
        cursorCount += show ? 1 : -1;
        return cursorCount;
    }
    void ShellExecute(forms::TForm& owner, const std::string& verb, const std::string& file, int showCommand) override {
        shellCalls.push_back({&owner, verb, file, showCommand});
        log.push_back("shell " + verb + " " + file);
    }
};

// --------------------------------------------------------------- form

class FakeForm : public forms::TForm {
public:
    // Builds the form as the platform does: components from the description,
    // Attach, the bindings resolved (an unknown handler name throws
    // std::logic_error here), then OnCreate. The log is shared with `log` if
    // given (e.g. the FakeSystem's), so effects of both appear in one order.
    explicit FakeForm(forms::TFormClass& formClass, TLog* log = nullptr, TTextMeasurer measurer = {})
        : desc_(formClass.Description()), log_(log ? *log : ownLog_), canvas_(log_), reporter_(shownErrors),
          errors_(reporter_), core_(desc_.name, errors_) {
        clientWidth = desc_.clientWidth;
        clientHeight = desc_.clientHeight;
        if (desc_.borderStyle != forms::TBorderStyle::bsNone) frameWidth = 6, frameHeight = 29;
        components_.Build(
            desc_, core_, [&](const forms::TComponentDesc& c) { return std::make_unique<FakeTimer>(c, log_); },
            [&](const forms::TComponentDesc& c) {
                return std::make_unique<FakeLabel>(c, c.parentFont ? desc_.font : c.font, measurer, log_);
            },
            [&](const forms::TComponentDesc& c) { return std::make_unique<FakeImage>(c); },
            [&](const forms::TComponentDesc& c) { return std::make_unique<FakeCheckBox>(c, log_); },
            [&](const forms::TComponentDesc&) { return std::make_unique<FakeButton>(); });
        formClass.Attach(*this);
        core_.Bind(desc_, formClass.Handlers());
        Raise(forms::TEvent::OnCreate);
    }

    // Geometry; the outer size is the client size plus the frame.
    int clientWidth = 0, clientHeight = 0;
    int frameWidth = 0, frameHeight = 0;
    int closeRequests = 0;
    bool quitRequested = false;
    std::vector<std::string> shownErrors;

    // Raises an event of the form (sender: the form) or of one component.
    // Returns false when nothing is bound to it.
    bool Raise(forms::TEvent event, forms::TEventArgs args = {}) { return RaiseOn(desc_.name, event, args); }
    bool RaiseOn(const std::string& sender, forms::TEvent event, forms::TEventArgs& args) {
        if (!core_.Bound(sender, event)) return false;
        core_.Fire(sender, event, args);
        return true;
    }

    // Input as the platform maps it.
    void MouseMove(int x, int y) {
        forms::TEventArgs a;
        a.x = x, a.y = y;
        Raise(forms::TEvent::OnMouseMove, a);
    }
    void KeyPress(char key) {
        forms::TEventArgs a;
        a.key = key;
        Raise(forms::TEvent::OnKeyPress, a);
    }
    void MouseDown(forms::TMouseButton button, int x = 0, int y = 0) {
        forms::TEventArgs a;
        a.button = button, a.x = x, a.y = y;
        Raise(forms::TEvent::OnMouseDown, a);
    }
    void Click(const std::string& sender = "") {
        if (auto* box = dynamic_cast<FakeCheckBox*>(components_.FindControl(sender)))
            box->SetChecked(!box->Checked());
        forms::TEventArgs a;
        RaiseOn(sender.empty() ? desc_.name : sender, forms::TEvent::OnClick, a);
    }
    // Enter (true) or Escape in the form: the platform clicks the default or
    // the cancel button. False when the form has none.
    bool DialogKey(bool enter) {
        const forms::TComponentDesc* button = desc_.DialogKeyButton(enter);
        if (!button) return false;
        Click(button->name);
        return true;
    }

    void Activate() { Raise(forms::TEvent::OnActivate); }
    // What the platform sees of the window (display off, unmapped, covered).
    void Report(forms::TRestReason reason, bool holds) { core_.Report(reason, holds); }
    bool Resting() const override { return core_.Resting(); }
    // The same of a cover, which the platform tells the form of.
    void ReportCover(FakeCover& cover, forms::TRestReason reason, bool holds) {
        forms::TRestChanges changes;
        changes.Add(cover.rest.Report(reason, holds));
        core_.ReportCovers(changes);
    }
    // A tick of a timer; like the platform's, a timer that is off delivers none.
    bool Tick(const std::string& timer) {
        if (!Timer(timer).Enabled()) return false;
        forms::TEventArgs a;
        return RaiseOn(timer, forms::TEvent::OnTimer, a);
    }

    // The other monitors' covers; monitors come and go between events. A
    // new cover can be seen, and the platform tells the form so.
    FakeCover& AddCover(int width, int height) {
        covers_.push_back(std::make_unique<FakeCover>(width, height, log_));
        forms::TRestChanges changes;
        changes.woke = true;
        core_.ReportCovers(changes);
        return *covers_.back();
    }
    void RemoveCover(const FakeCover& cover) {
        covers_.erase(std::remove_if(covers_.begin(), covers_.end(), [&](const auto& c) { return c.get() == &cover; }),
                      covers_.end());
    }

    FakeCanvas& FakeCanvasOf() { return canvas_; }
    FakeTimer& FakeTimerOf(const std::string& name) { return *Found(components_.FindTimer(name), name); }
    FakeLabel& FakeLabelOf(const std::string& name) { return *Found(components_.FindLabel(name), name); }
    TLog& Log() { return log_; }

    // forms::TForm
    const forms::TFormDesc& Description() const override { return desc_; }
    int Width() const override { return clientWidth + frameWidth; }
    int Height() const override { return clientHeight + frameHeight; }
    int ClientWidth() const override { return clientWidth; }
    int ClientHeight() const override { return clientHeight; }
    forms::TCanvas& Canvas() override { return canvas_; }
    // The platform's close sequence for the main form: unless OnClose set
    // caNone or failed, the loop is asked to end (it would still handle what
    // is already queued).
    void Close() override {
        ++closeRequests;
        log_.push_back("close");
        if (core_.Close(true) == forms::TCloseOutcome::EndProgram) quitRequested = true;
    }
    forms::TTimer& Timer(const std::string& name) override { return core_.Timer(name); }
    forms::TLabel& Label(const std::string& name) override { return core_.Label(name); }
    forms::TImage& Image(const std::string& name) override { return core_.Image(name); }
    forms::TCheckBox& CheckBox(const std::string& name) override { return core_.CheckBox(name); }
    std::vector<forms::TMonitorCover*> Covers() override {
        std::vector<forms::TMonitorCover*> covers;
        for (const auto& c : covers_) covers.push_back(c.get());
        return covers;
    }

private:
    template <typename T>
    static T* Found(T* component, const std::string& name) {
        if (!component) throw std::out_of_range("no component " + name);
        return component;
    }

    // Shows an error by recording it.
    struct Recorder : forms::TErrorReporter {
        explicit Recorder(std::vector<std::string>& shown) : shown_(shown) {}
        void Tell(const std::string& message) override { shown_.push_back(message); }
        std::vector<std::string>& shown_;
    };

    forms::TFormDesc desc_;
    TLog ownLog_;
    TLog& log_;
    FakeCanvas canvas_;
    std::vector<std::unique_ptr<FakeCover>> covers_;
    forms::TComponentMap<FakeTimer, FakeLabel, FakeImage, FakeControl> components_;
    Recorder reporter_;
    forms::TErrorPolicy errors_;
    forms::TFormCore core_;
};

}  // namespace fakes
