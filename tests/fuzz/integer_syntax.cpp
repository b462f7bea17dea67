// The integer syntax against its model, on upper-cased text (the only form
// in which the program converts text).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "IntegerModel.h"
#include "main/StrToInt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = model::Upper(std::string(reinterpret_cast<const char*>(data), size));
    const std::optional<std::int32_t> expected = model::Integer(text);
    std::int32_t value = 0;
    const bool accepted = TryStrToInt(text, value);
    FUZZ_CHECK(accepted == expected.has_value(), "'" + text + "' accepted=" + std::to_string(accepted));
    if (accepted) FUZZ_CHECK(value == *expected, "'" + text + "' gave " + std::to_string(value) + ", model " +
                                                     std::to_string(*expected));
    return 0;
}
