#pragma once
// The --output pattern: a file name with one printf-style integer conversion
// for the frame number ("out/f%03d.ppm"). The pattern is checked once; the
// file names are then built from its pieces, so the user's text itself never
// reaches a printf-family function as a format.
#include <cstdint>
#include <string>

namespace render {

enum class PictureFormat { Ppm, Png, Bmp };

class OutputPattern {
public:
    // Accepts literal text, "%%" for a percent sign, and exactly one
    // conversion: % [flags -+ #0 and space] [width] [.precision] d, i, u, o, x or X,
    // width and precision at most 64. The name must end in .ppm, .png or .bmp
    // (any case). Throws UsageError.
    static OutputPattern Parse(const std::string& pattern);

    std::string FileName(std::int64_t frame) const;
    PictureFormat Format() const { return format_; }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    std::string prefix_;      // literal text before the conversion, "%%" already turned into '%'
    std::string conversion_;  // a checked conversion with the "ll" length: "%03lld"
    std::string suffix_;
    PictureFormat format_ = PictureFormat::Ppm;
};

}  // namespace render
