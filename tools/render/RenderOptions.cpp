/*
 * Turns the argument strings into a RenderOptions value or throws a UsageError that quotes the
 * faulty text. ParseRenderOptions looks for a help request first, then walks the arguments once,
 * giving each value to the parser of its option, and checks last which options were present. The
 * number parsers share ParseDigits, which tells malformed text from a number that is too large, so
 * that the callers can word the two cases differently.
 */
#include "tools/render/RenderOptions.h"

#include <cctype>
#include <stdexcept>

#include "engine/FrameCache.h"
#include "tools/render/PictureWriters.h"

namespace render {

namespace {

// A whole text of decimal digits, no sign, no spaces; values above limit are
// rejected before they can overflow.
bool ParseDigits(const std::string& text, std::int64_t limit, std::int64_t& value, bool& tooLarge) {
    tooLarge = false;
    if (text.empty()) return false;
    value = 0;
    for (char ch : text) {
        if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
        // After the limit is passed the digits are no longer added up, but the scan goes on, so
        // that "99999a" still counts as malformed and not as too large. The value then holds only
        // a leading part of the number and must not be used.
        if (!tooLarge) {
            value = value * 10 + (ch - '0');
            if (value > limit) tooLarge = true;
        }
    }
    return true;
}

// Takes one half of the size and the whole text for the messages. An empty half, as in "640x",
// fails in ParseDigits; "0" and "00" both reach the zero check.
int ParseSide(const std::string& whole, const std::string& side) {
    std::int64_t value;
    bool tooLarge;
    if (!ParseDigits(side, kMaxSide, value, tooLarge))
        throw UsageError("bad --size \"" + whole + "\": expected WIDTHxHEIGHT in pixels, such as 1024x768");
    if (tooLarge)
        throw UsageError("bad --size \"" + whole + "\": a side may be at most " + std::to_string(kMaxSide) + " pixels");
    if (value == 0) throw UsageError("bad --size \"" + whole + "\": a side must be at least 1 pixel");
    return static_cast<int>(value);
}

std::int64_t ParseFrame(const std::string& whole, const std::string& number) {
    std::int64_t value;
    bool tooLarge;
    if (!ParseDigits(number, kMaxFrame, value, tooLarge))
        throw UsageError("bad --frames \"" + whole + "\": expected FIRST-LAST or one frame number, such as 1-80");
    if (tooLarge) throw UsageError("bad --frames \"" + whole + "\": frame numbers go up to " + std::to_string(kMaxFrame));
    if (value == 0)
        throw UsageError("bad --frames \"" + whole +
                         "\": frames are numbered from 1 (frame K is the picture after K steps; frame 160 has phase 0)");
    return value;
}

}  // namespace

FrameSize ParseFrameSize(const std::string& text) {
    // The first x divides the text. A second one lands in the height and is refused there as a
    // non-digit: "10x20x30" leaves "20x30".
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        throw UsageError("bad --size \"" + text + "\": expected WIDTHxHEIGHT in pixels, such as 1024x768");
    return FrameSize{ParseSide(text, text.substr(0, x)), ParseSide(text, text.substr(x + 1))};
}

FrameRange ParseFrameRange(const std::string& text) {
    // Without this check "-5" would split into an empty first number and get the general message
    // about the form.
    if (!text.empty() && text[0] == '-')
        throw UsageError("bad --frames \"" + text + "\": frame numbers cannot be negative");
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) {
        const std::int64_t k = ParseFrame(text, text);
        return FrameRange{k, k};
    }
    // Braces evaluate from left to right, so a fault in the first number is reported before one in
    // the last. "1-2-3" fails on "2-3".
    const FrameRange range{ParseFrame(text, text.substr(0, dash)), ParseFrame(text, text.substr(dash + 1))};
    if (range.last < range.first)
        throw UsageError("bad --frames \"" + text + "\": the last frame comes before the first");
    return range;
}

int ParseThreadCount(const std::string& text) {
    std::int64_t value;
    bool tooLarge;
    if (!ParseDigits(text, kMaxThreads, value, tooLarge) || tooLarge)
        throw UsageError("bad --threads \"" + text + "\": expected a number from 0 (one per processor) to " +
                         std::to_string(kMaxThreads));
    return static_cast<int>(value);
}

std::size_t ParseCacheBudget(const std::string& text) {
    try {
        return engine::CacheBudgetFromText(text);
    } catch (const std::invalid_argument& e) {
        // Rethrown as a UsageError so that main ends with code 2, as for the other command line
        // mistakes, instead of 1.
        throw UsageError("bad --cache \"" + text + "\": " + e.what());
    }
}

RenderOptions ParseRenderOptions(const std::vector<std::string>& args) {
    RenderOptions options;
    // --help answers whatever else the line holds.
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") {
            // This also matches a --help that stands where another option's value belongs. Size
            // and frames are still zero here, so the caller must test help before it uses them.
            options.help = true;
            return options;
        }
    bool haveSize = false, haveFrames = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        // Only the first '=' divides, so a value may hold more of them: "--output=a=b.ppm" names
        // the file "a=b.ppm".
        const std::size_t eq = name.find('=');
        if (name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        if (name == "--bench") {
            if (inlineValue) throw UsageError("--bench takes no value");
            options.bench = true;
            continue;
        }
        // Checked before a value is fetched, so a mistyped last option is called unknown and not
        // short of a value.
        if (name != "--size" && name != "--frames" && name != "--output" && name != "--engine" &&
            name != "--threads" && name != "--cache")
            throw UsageError("unknown option \"" + args[i] + "\" (see --help)");
        if (!inlineValue) {
            if (i + 1 >= args.size()) throw UsageError(name + " needs a value (see --help)");
            // The next argument is taken even if it looks like an option: "--size --bench" fails
            // as a bad size.
            value = args[++i];
        }
        if (name == "--size") {
            options.size = ParseFrameSize(value);
            haveSize = true;
        } else if (name == "--frames") {
            options.frames = ParseFrameRange(value);
            haveFrames = true;
        } else if (name == "--output") {
            options.output = OutputPattern::Parse(value);
            // Tested while parsing, so a format this build lacks is refused before any frame is
            // rendered.
            if (options.output.Format() == PictureFormat::Png && !PngAvailable())
                throw UsageError("bad --output \"" + value + "\": this build writes .ppm and .bmp only, not .png");
            options.hasOutput = true;
        } else if (name == "--engine") {
            // An empty name means the engine's own choice in RenderOptions, so it cannot be
            // accepted as an explicit one.
            if (value.empty()) throw UsageError("--engine needs a name (see --help)");
            options.engine = value;
        } else if (name == "--cache") {
            options.cacheBudget = ParseCacheBudget(value);
            options.hasCache = true;
        } else {
            // Only --threads is left, thanks to the name check above; a new option must be added
            // to both places.
            options.threads = ParseThreadCount(value);
        }
    }
    if (!haveSize) throw UsageError("missing --size WIDTHxHEIGHT (see --help)");
    if (!haveFrames) throw UsageError("missing --frames FIRST-LAST (see --help)");
    // These checks wait until the loop is over, so the order of the options does not matter.
    // Exactly one of --bench and --output gets through.
    if (options.bench && options.hasOutput)
        throw UsageError("--bench renders without writing: leave out --output");
    if (!options.bench && !options.hasOutput) throw UsageError("nothing to do: give --output PATTERN or --bench");
    return options;
}

}  // namespace render
