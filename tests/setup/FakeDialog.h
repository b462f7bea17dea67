/*
 * Stands in for the window, its controls and the system, so that code working on a vcl::TForm can
 * be tested without a screen. FakeDialog builds its labels and images from the form description,
 * and each label passes its text and font to a layout that asks the measurer for extents. Tests
 * set the measurer's widths first, then read positions from the controls and requests from the
 * counters and lists. Calls a dialog has no business making throw, so they cannot pass unnoticed.
 */
#pragma once
// A dialog built from its description without a window: labels are the real
// TLabelLayout over a measurer whose extents the test chooses, the system
// records what it is asked to open.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/LabelLayout.h"
#include "platform/form.h"

namespace setup_test {

// Extents by text; a text the test did not name is 7 pixels a character, 19 high.
class FakeMeasurer : public vcl::TTextMeasurer {
public:
    std::map<std::string, int> widths;
    std::vector<std::pair<vcl::TFontDesc, std::string>> asked;

    // The request is recorded before the lookup, so texts without a chosen width appear in the
    // list too. An unnamed "abcd" measures 4 * 7 = 28 wide; the height is 19 for named texts as
    // well.
    vcl::TTextExtent TextExtent(const vcl::TFontDesc& font, const std::string& text) override {
        asked.emplace_back(font, text);
        auto it = widths.find(text);
        return {it != widths.end() ? it->second : 7 * static_cast<int>(text.size()), 19};
    }
};

// Holds no geometry of its own: captions and positions go straight to the layout, so what a test
// reads is what the real layout code worked out.
class FakeLabel : public vcl::TLabel {
public:
    FakeLabel(const vcl::TComponentDesc& desc, const vcl::TFontDesc& font, vcl::TTextMeasurer& m)
        : layout(desc, font, m) {}
    std::string Caption() const override { return layout.Caption(); }
    void SetCaption(const std::string& caption) override { layout.SetCaption(caption); }
    int Left() const override { return layout.Left(); }
    void SetLeft(int left) override { layout.SetLeft(left); }
    int Top() const override { return layout.Top(); }
    int Width() const override { return layout.Width(); }
    int Height() const override { return layout.Height(); }

    vcl::TLabelLayout layout;
};

// Reports the bounds exactly as described; nothing here moves or resizes an image.
class FakeImage : public vcl::TImage {
public:
    explicit FakeImage(const vcl::TComponentDesc& d) : desc(d) {}
    int Left() const override { return desc.left; }
    int Top() const override { return desc.top; }
    int Width() const override { return desc.width; }
    int Height() const override { return desc.height; }
    vcl::TComponentDesc desc;
};

class NoCanvas : public vcl::TCanvas {
public:
    void SetBrushColor(vcl::TColor) override { throw std::logic_error("the dialog does not paint"); }
    void Draw(int, int, vcl::TBitmap&) override { throw std::logic_error("the dialog does not paint"); }
};

class FakeDialog : public vcl::TForm {
public:
    // outerWidth: the window's width with its frame; the client stays as designed.
    FakeDialog(const vcl::TFormDesc& desc, int outerWidth, vcl::TTextMeasurer& measurer)
        : desc_(desc), outerWidth_(outerWidth) {
        // Components of other kinds are skipped and get no object. The name is the key, so a
        // second label of the same name would replace the first.
        for (const auto& c : desc.components) {
            if (c.kind == vcl::TComponentKind::Label)
                labels_[c.name] = std::make_unique<FakeLabel>(c, vcl::ComponentFont(desc, c), measurer);
            else if (c.kind == vcl::TComponentKind::Image)
                images_[c.name] = std::make_unique<FakeImage>(c);
        }
    }

    const vcl::TFormDesc& Description() const override { return desc_; }
    int Width() const override { return outerWidth_; }
    // Only the outer width is the test's choice; the outer height follows the client, so a client
    // 200 high gives a window of 225.
    int Height() const override { return desc_.clientHeight + 25; }
    int ClientWidth() const override { return desc_.clientWidth; }
    int ClientHeight() const override { return desc_.clientHeight; }
    vcl::TCanvas& Canvas() override { return canvas_; }
    // Only counts the request; the dialog and its controls stay usable for checks afterwards.
    void Close() override { ++closeRequests; }
    // Throws for every name, with the same exception type that at() gives for an unknown label or
    // image.
    vcl::TTimer& Timer(const std::string& name) override { throw std::out_of_range(name); }
    vcl::TLabel& Label(const std::string& name) override { return *labels_.at(name); }
    vcl::TImage& Image(const std::string& name) override { return *images_.at(name); }

    // Gives the concrete type, so a test can reach the layout behind the label.
    FakeLabel& label(const std::string& name) { return *labels_.at(name); }
    int closeRequests = 0;

private:
    vcl::TFormDesc desc_;
    int outerWidth_;
    NoCanvas canvas_;
    std::map<std::string, std::unique_ptr<FakeLabel>> labels_;
    std::map<std::string, std::unique_ptr<FakeImage>> images_;
};

struct ShellCall {
    // Kept as an address to compare with the form under test, so it is valid only as long as that
    // form lives.
    const vcl::TForm* owner;
    std::string verb, file;
    int show;
};

class FakeSystem : public vcl::TSystem {
public:
    int ScreenWidth() const override { return 1024; }
    int ScreenHeight() const override { return 768; }
    std::unique_ptr<vcl::TBitmap> CreateBitmap(int, int) override {
        throw std::logic_error("the dialog makes no pictures");
    }
    int ShowCursor(bool) override { throw std::logic_error("the dialog leaves the pointer alone"); }
    // Opens nothing and returns normally; calls are kept in the order they were made.
    void ShellExecute(vcl::TForm& owner, const std::string& verb, const std::string& file, int show) override {
        shellCalls.push_back({&owner, verb, file, show});
    }
    std::vector<ShellCall> shellCalls;
};

}  // namespace setup_test
