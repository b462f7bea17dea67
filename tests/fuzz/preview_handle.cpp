// The preview's host window from a raw second argument, through start-up
// itself: the handle the model reads, or the conversion error naming the
// upper-cased text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "FuzzCheck.h"
#include "QuietApplication.h"
#include "IntegerModel.h"
#include "main/StrToInt.h"
#include "main/Startup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An argument is a C string: it ends at the first NUL.
    std::string arg2(reinterpret_cast<const char*>(data), size);
    arg2 = arg2.substr(0, arg2.find('\0'));
    const std::optional<std::int32_t> expected = model::Integer(model::Upper(arg2));
    std::optional<std::int32_t> handle;
    QuietBackend backend;
    backend.onPreview = [&](std::int32_t window) { handle = window; };
    TStartupModes modes;
    modes.backends = {&backend};
    modes.takeSaverGuard = [](const std::string&) { return TGuardResult::Taken; };
    modes.programPath = [] { return std::string("veltrane"); };
    modes.createSaverForm = [](forms::TApplication&, const forms::TSaverSettings&) {
        FUZZ_CHECK(false, "saver form in preview");
    };
    modes.createSetupForm = [](forms::TApplication&, const forms::TSaverSettings&, forms::TSettingsStore&) {
        FUZZ_CHECK(false, "setup form in preview");
    };
    try {
        RunStartup("/p", arg2, modes);
        FUZZ_CHECK(expected.has_value(), "'" + arg2 + "' accepted as " + std::to_string(handle.value_or(0)));
        FUZZ_CHECK(handle == expected, "'" + arg2 + "' read as another handle");
    } catch (const EConvertError& e) {
        FUZZ_CHECK(!expected.has_value(), "'" + arg2 + "' refused: " + e.what());
        FUZZ_CHECK(e.what() == "'" + model::Upper(arg2) + "' is not a valid integer value", e.what());
    }
    return 0;
}
