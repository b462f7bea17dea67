// veltrane-render's command line: any arguments either give a clear usage
// error or options whose values keep their promises; an accepted output
// pattern names exactly the file that snprintf makes of the pattern itself.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "tools/render/RenderOptions.h"

namespace {

// The arguments: the input split at NUL bytes (as the system passes them).
std::vector<std::string> Arguments(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back() += static_cast<char>(data[i]);
    }
    return args;
}

// The pattern with its one conversion fed to snprintf as it stands: safe
// only if the check let through nothing but "%%" and one integer conversion.
std::string Snprintf(const std::string& pattern, std::int64_t frame) {
    const int value = static_cast<int>(frame);
    const int length = std::snprintf(nullptr, 0, pattern.c_str(), value);
    FUZZ_CHECK(length >= 0, "snprintf refused " + pattern);
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    std::snprintf(text.data(), text.size(), pattern.c_str(), value);
    return std::string(text.data(), static_cast<std::size_t>(length));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> args = Arguments(data, size);
    render::RenderOptions options;
    try {
        options = render::ParseRenderOptions(args);
    } catch (const render::UsageError& e) {
        // One line, unless the user's own text brought a line break into it.
        const std::string message = e.what();
        bool userBreak = false;
        for (const std::string& arg : args) userBreak = userBreak || arg.find('\n') != std::string::npos;
        FUZZ_CHECK(!message.empty() && (userBreak || message.find('\n') == std::string::npos),
                   "usage error '" + message + "'");
        return 0;
    }
    if (options.help) return 0;
    const auto& s = options.size;
    const auto& f = options.frames;
    FUZZ_CHECK(s.width >= 1 && s.width <= render::kMaxSide && s.height >= 1 && s.height <= render::kMaxSide,
               std::to_string(s.width) + "x" + std::to_string(s.height));
    FUZZ_CHECK(f.first >= 1 && f.first <= f.last && f.last <= render::kMaxFrame,
               std::to_string(f.first) + "-" + std::to_string(f.last));
    FUZZ_CHECK(options.threads >= -1 && options.threads <= render::kMaxThreads, std::to_string(options.threads));
    if (!options.hasOutput) return 0;
    // The pattern text holds "%%" and one conversion without a length; the
    // frame numbers fit an int.
    const std::string& pattern = options.output.Text();
    for (std::int64_t frame : {f.first, f.last, (f.first + f.last) / 2})
        FUZZ_CHECK(options.output.FileName(frame) == Snprintf(pattern, frame),
                   pattern + " frame " + std::to_string(frame) + ": " + options.output.FileName(frame));
    return 0;
}
