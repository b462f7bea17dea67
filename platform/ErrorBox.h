#pragma once
// The error box of a window system that has none of its own to offer (X11):
// a small dialog titled with the application's title, the message in lines
// that fit, and an OK button that a click, Enter, Escape or the close box
// answer. It is a form like any other, described as data and laid out at the
// design's resolution; the backend shows it over its dialog and keeps the
// dialog from taking input until it is closed.
#include <string>
#include <vector>

#include "platform/LabelLayout.h"
#include "platform/form.h"

namespace forms {

// `text` in lines no wider than `width` pixels in `font`: broken at spaces
// where it can be, inside a word that is too long on its own, and at every
// line end of its own. Never an empty list.
std::vector<std::string> BreakIntoLines(const std::string& text, const TFontDesc& font, int width,
                                        TTextMeasurer& measurer);

class TErrorBox final : public TFormClass {
public:
    // `measurer` measures in the design's pixels (96 pixels per inch).
    TErrorBox(const std::string& title, const std::string& message, TTextMeasurer& measurer);

    const TFormDesc& Description() const override { return desc_; }
    void Attach(TForm& form) override { form_ = &form; }
    THandlerTable Handlers() override;

private:
    TFormDesc desc_;
    TForm* form_ = nullptr;
};

}  // namespace forms
