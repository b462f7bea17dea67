/*
 * Turns an output pattern into file names: Parse splits the text once into a literal prefix, one
 * checked printf conversion and a literal suffix, and FileName later puts a frame number between
 * them. Only the conversion reaches snprintf, so a percent sign in the prefix or suffix is plain
 * text by then. Every bad pattern ends in a thrown UsageError, so what Parse returns has both a
 * conversion and a picture format.
 */
#include "tools/render/OutputPattern.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tools/render/UsageError.h"

namespace render {

namespace {

constexpr int kMaxField = 64;

[[noreturn]] void Reject(const std::string& pattern, const std::string& why) {
    throw UsageError("bad --output pattern \"" + pattern + "\": " + why);
}

// The ending must be given in lower case, since only the text is lowered: "A.PPM" matches ".ppm".
bool EndsWithNoCase(const std::string& text, const char* ending) {
    const std::size_t n = std::strlen(ending);
    if (text.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - n + i])) != ending[i]) return false;
    return true;
}

// Reads the digits of a field width or precision starting at pos.
int ReadField(const std::string& pattern, std::size_t& pos) {
    int value = 0;
    while (pos < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[pos]))) {
        value = value * 10 + (pattern[pos] - '0');
        // Tested after each digit, so the value never passes 649 and a long run of digits cannot
        // overflow it.
        if (value > kMaxField) Reject(pattern, "field width or precision above " + std::to_string(kMaxField));
        ++pos;
    }
    return value;
}

// Checks the conversion that starts at pattern[pos] == '%' and returns it
// with the "ll" length inserted, so that a long long frame number fits it.
std::string ReadConversion(const std::string& pattern, std::size_t& pos) {
    std::string flags;
    ++pos;
    // strchr also finds the terminating zero, so a zero byte inside the pattern has to be excluded
    // separately.
    while (pos < pattern.size() && std::strchr("-+ #0", pattern[pos]) != nullptr && pattern[pos] != '\0')
        flags += pattern[pos++];
    std::string field;
    const std::size_t widthStart = pos;
    ReadField(pattern, pos);
    field = pattern.substr(widthStart, pos - widthStart);
    if (pos < pattern.size() && pattern[pos] == '.') {
        // The start is taken before the step over the dot, so the dot is copied along; a dot
        // without digits is a valid precision of zero.
        const std::size_t precisionStart = pos++;
        ReadField(pattern, pos);
        field += pattern.substr(precisionStart, pos - precisionStart);
    }
    if (pos >= pattern.size()) Reject(pattern, "it ends inside a % conversion (write %% for a percent sign)");
    const char conversion = pattern[pos];
    // A '*' or a length modifier such as 'l' also lands here and is refused; '*' would make
    // snprintf read a second argument that FileName does not pass.
    if (std::strchr("diuoxX", conversion) == nullptr || conversion == '\0')
        Reject(pattern, std::string("'%...") + conversion +
                            "' is not an integer conversion; use one of d, i, u, o, x, X (such as %03d), "
                            "without a length modifier");
    if (flags.find('#') != std::string::npos && std::strchr("oxX", conversion) == nullptr)
        Reject(pattern, "the # flag goes only with o, x or X");
    ++pos;
    // "%03d" becomes "%03lld", and "%-8.3x" becomes "%-8.3llx".
    return "%" + flags + field + "ll" + conversion;
}

}  // namespace

OutputPattern OutputPattern::Parse(const std::string& pattern) {
    OutputPattern out;
    out.text_ = pattern;
    bool haveConversion = false;
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        // Chosen anew on each pass, so literal text moves to the suffix once the conversion has
        // been read.
        std::string& literal = haveConversion ? out.suffix_ : out.prefix_;
        if (pattern[pos] != '%') {
            literal += pattern[pos++];
        } else if (pos + 1 < pattern.size() && pattern[pos + 1] == '%') {
            literal += '%';
            pos += 2;
        } else {
            if (haveConversion) Reject(pattern, "it has more than one % conversion; the frame number goes in once");
            // Also moves pos past the conversion, so the loop resumes at the text behind it.
            out.conversion_ = ReadConversion(pattern, pos);
            haveConversion = true;
        }
    }
    if (!haveConversion) Reject(pattern, "it needs one integer conversion for the frame number, such as %d or %03d");
    // The format comes from the text after the frame number, so that the
    // number can never change it.
    if (EndsWithNoCase(out.suffix_, ".ppm"))
        out.format_ = PictureFormat::Ppm;
    else if (EndsWithNoCase(out.suffix_, ".png"))
        out.format_ = PictureFormat::Png;
    else if (EndsWithNoCase(out.suffix_, ".bmp"))
        out.format_ = PictureFormat::Bmp;
    else
        Reject(pattern, "the file name must end in .ppm, .png or .bmp after the frame number");
    return out;
}

std::string OutputPattern::FileName(std::int64_t frame) const {
    const long long value = frame;
    // The first call only measures. Frame 7 with "%03lld" gives 3, so the buffer gets 4 bytes with
    // the terminator, and "out/f%03d.ppm" yields "out/f007.ppm".
    const int length = std::snprintf(nullptr, 0, conversion_.c_str(), value);
    std::vector<char> number(static_cast<std::size_t>(length > 0 ? length : 0) + 1);
    std::snprintf(number.data(), number.size(), conversion_.c_str(), value);
    return prefix_ + number.data() + suffix_;
}

}  // namespace render
