// A raw command line through the splitter and start-up, against a model of
// the argument rules and of the run-mode choice: the same items, the same
// mode, and in preview the handle of the integer model or its error.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "QuietApplication.h"
#include "IntegerModel.h"
#include "main/CommandLine.h"
#include "main/StrToInt.h"
#include "main/Startup.h"

namespace {

bool Separator(char c) { return c >= 1 && c <= 32; }

// Items are separated by runs of characters 1 to 32; a stretch in double
// quotes belongs to the item (quotes dropped, an unclosed one runs to the
// end); a pair of quotes where an item would begin is skipped.
std::vector<std::string> ModelItems(const std::string& line) {
    std::vector<std::string> items;
    std::size_t i = 0;
    for (;;) {
        for (;;) {
            while (i < line.size() && Separator(line[i])) ++i;
            if (i + 1 < line.size() && line[i] == '"' && line[i + 1] == '"') i += 2;
            else break;
        }
        if (i >= line.size()) break;
        std::string item;
        bool quoted = false;
        for (; i < line.size() && (quoted || !Separator(line[i])); ++i) {
            if (line[i] == '"') quoted = !quoted;
            else item += line[i];
        }
        items.push_back(item);
    }
    return items;
}

std::string ModelParam(const std::vector<std::string>& items, std::size_t n) {
    return n < items.size() ? items[n] : std::string();
}

// Password, preview, setup in that order on the upper-cased first argument.
std::string ModelMode(const std::string& arg1) {
    const std::string two = arg1.substr(0, 2);
    const char first = arg1.empty() ? '\0' : arg1[0];
    std::string mode = "saver";
    for (char letter : {'A', 'P', 'C'})
        if (two == std::string("/") + letter || two == std::string("-") + letter || first == letter)
            mode = letter == 'A' ? "saver" : letter == 'P' ? "preview" : "setup";
    if (arg1.empty()) mode = "setup";
    return mode;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A command line is a C string: it ends at the first NUL.
    std::string line(reinterpret_cast<const char*>(data), size);
    line = line.substr(0, line.find('\0'));

    const std::vector<std::string> items = SplitCommandLine(line.c_str());
    const std::vector<std::string> expected = ModelItems(line);
    for (std::size_t n = 0; n <= expected.size() + 1; ++n)
        FUZZ_CHECK(ParamStr(items, n) == ModelParam(expected, n),
                   "item " + std::to_string(n) + " of [" + line + "]: '" + ParamStr(items, n) + "', model '" +
                       ModelParam(expected, n) + "'");

    const std::string arg1 = ParamStr(items, 1), arg2 = ParamStr(items, 2);
    const std::string upper1 = model::Upper(ModelParam(expected, 1));
    const std::string expectedMode = ModelMode(upper1);
    std::string mode;
    std::int32_t handle = 0;
    QuietBackend backend;
    backend.onPreview = [&](std::int32_t window) {
        mode += "preview";
        handle = window;
    };
    TStartupModes modes;
    modes.backends = {&backend};
    modes.takeSaverGuard = [](const std::string&) { return TGuardResult::Taken; };
    modes.programPath = [] { return std::string("veltrane"); };
    modes.createSaverForm = [&](forms::TApplication&, const forms::TSaverSettings&) { mode += "saver"; };
    modes.createSetupForm = [&](forms::TApplication&, const forms::TSaverSettings&, forms::TSettingsStore&) {
        mode += "setup";
    };
    const std::optional<std::int32_t> expectedHandle = model::Integer(model::Upper(arg2));
    try {
        FUZZ_CHECK(RunStartup(arg1, arg2, modes) == 0, "exit code");
        FUZZ_CHECK(mode == expectedMode, "[" + line + "]: " + mode + ", model " + expectedMode);
        if (mode == "preview") FUZZ_CHECK(expectedHandle == handle, "[" + line + "]: handle " + std::to_string(handle));
    } catch (const EConvertError&) {
        FUZZ_CHECK(expectedMode == "preview" && !expectedHandle, "[" + line + "]: conversion error");
    }
    return 0;
}
