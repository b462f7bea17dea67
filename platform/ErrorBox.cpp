/*
 * Wraps a message into lines that fit and describes a form with one label per line above a centred
 * OK button. BreakIntoLines does the wrapping and uses FittingPart for words too long for a line.
 * The constructor works from top to bottom, because the form's width and the button's place are
 * known only once the lines are measured. The button's handler closes the form through form_, so
 * Attach has to come before the first click.
 */
#include "platform/ErrorBox.h"

#include <algorithm>

namespace forms {

namespace {

// The design's measures, in pixels at 96 pixels per inch.
constexpr int kMargin = 12;
constexpr int kTextWidth = 360;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;

bool Fits(const std::string& text, const TFontDesc& font, int width, TTextMeasurer& measurer) {
    return measurer.TextExtent(font, text).width <= width;
}

// The longest start of `word` that fits, cut between characters (never
// inside one of UTF-8's), and at least one character.
std::size_t FittingPart(const std::string& word, const TFontDesc& font, int width, TTextMeasurer& measurer) {
    std::size_t best = 0;
    // Stops at the first start that is too wide, taking it that longer ones are no narrower. The
    // first character is accepted unmeasured, so a non-empty word gives at least 1 and the
    // caller's loop moves on.
    for (std::size_t end = 1; end <= word.size(); ++end) {
        // A byte of the form 10xxxxxx continues a character: for the bytes C3 A9, end = 1 is
        // passed over and end = 2 is taken.
        if (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) continue;
        if (best > 0 && !Fits(word.substr(0, end), font, width, measurer)) break;
        best = end;
    }
    return best;
}

}  // namespace

std::vector<std::string> BreakIntoLines(const std::string& text, const TFontDesc& font, int width,
                                        TTextMeasurer& measurer) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The body runs once even for an empty text, which gives one empty line; "a\n" gives "a" and
    // an empty line.
    do {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line;
        std::size_t at = start;
        while (at < end) {
            std::size_t next = text.find(' ', at);
            // A space found beyond this line's end belongs to a later line.
            if (next == std::string::npos || next > end) next = end;
            std::string word = text.substr(at, next - at);
            // Two spaces in a row make an empty word, so the joined line keeps both; spaces at the
            // start of a line are dropped.
            const std::string joined = line.empty() ? word : line + " " + word;
            if (Fits(joined, font, width, measurer)) {
                line = joined;
            } else {
                if (!line.empty()) lines.push_back(line);
                // A word too long for a line of its own goes on in pieces.
                while (!Fits(word, font, width, measurer)) {
                    const std::size_t part = FittingPart(word, font, width, measurer);
                    if (part >= word.size()) break;  // a character wider than a line stands alone
                    lines.push_back(word.substr(0, part));
                    word.erase(0, part);
                }
                // The last piece stays open, so the words after it can still join its line.
                line = word;
            }
            at = next + 1;
        }
        lines.push_back(line);
        start = end + 1;
    } while (start <= text.size());
    return lines;
}

TErrorBox::TErrorBox(const std::string& title, const std::string& message, TTextMeasurer& measurer) {
    desc_.name = "ErrorBox";
    desc_.className = "TErrorBox";
    desc_.caption = title;
    desc_.borderStyle = TBorderStyle::bsSingle;
    desc_.borderIcons = {/*systemMenu=*/true, /*minimize=*/false, /*maximize=*/false};
    desc_.color = clBtnFace;
    desc_.position = TPosition::poScreenCenter;
    desc_.font.name = "MS Sans Serif";
    desc_.font.height = -11;

    const std::vector<std::string> lines = BreakIntoLines(message, desc_.font, kTextWidth, measurer);
    // Starting from the button's width keeps the form wide enough for the button when the text is
    // shorter.
    int textWidth = kButtonWidth, top = kMargin;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TTextExtent extent = measurer.TextExtent(desc_.font, lines[i]);
        TComponentDesc line;
        line.kind = TComponentKind::Label;
        line.name = "Line" + std::to_string(i + 1);
        line.left = kMargin, line.top = top;
        line.width = extent.width, line.height = extent.height;
        line.caption = lines[i];
        line.autoSize = true;
        desc_.components.push_back(line);
        textWidth = std::max(textWidth, extent.width);
        top += std::max(extent.height, 1);
    }
    desc_.clientWidth = textWidth + 2 * kMargin;

    TComponentDesc ok;
    ok.kind = TComponentKind::Button;
    ok.name = "OkButton";
    ok.caption = "OK";
    ok.left = (desc_.clientWidth - kButtonWidth) / 2, ok.top = top + kMargin;
    ok.width = kButtonWidth, ok.height = kButtonHeight;
    ok.defaultButton = ok.cancelButton = true;
    ok.events = {{TEvent::OnClick, "OkButtonClick"}};
    desc_.components.push_back(ok);
    desc_.clientHeight = ok.top + kButtonHeight + kMargin;
}

THandlerTable TErrorBox::Handlers() {
    return {{"OkButtonClick", [this](TEventArgs&) { form_->Close(); }}};
}

}  // namespace forms
