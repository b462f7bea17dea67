// Reading and writing the packed-DIB form: row order, row padding, and the
// headers a reader must refuse.
#include <gtest/gtest.h>

#include <stdexcept>

#include "resources/PackedDib.h"

using resources::DecodePackedDib;
using resources::EncodePackedDib;
using resources::Picture;

namespace {

// 5 x 3: a row of 15 bytes needs one byte of padding; every byte distinct.
Picture Numbered() {
    Picture p(5, 3);
    for (std::size_t i = 0; i < p.bgr.size(); ++i) p.bgr[i] = static_cast<std::uint8_t>(i + 1);
    return p;
}

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
}

TEST(PackedDib, StoresRowsBottomFirstPaddedToFourBytes) {
    const Picture p = Numbered();
    const auto dib = EncodePackedDib(p);
    ASSERT_EQ(dib.size(), 40u + 3 * 16);
    for (int stored = 0; stored < 3; ++stored) {
        const std::uint8_t* row = dib.data() + 40 + stored * 16;
        const std::uint8_t* want = p.Row(2 - stored);
        EXPECT_TRUE(std::equal(want, want + 15, row)) << "stored row " << stored;
        EXPECT_EQ(row[15], 0) << "padding";
    }
    const Picture back = DecodePackedDib(dib.data(), dib.size());
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.bgr, p.bgr);
}

TEST(PackedDib, ReadsATopDownPictureAsStored) {
    auto dib = EncodePackedDib(Numbered());
    // The same bytes declared top-down: stored row 0 becomes the top row.
    Put32(dib, 8, static_cast<std::uint32_t>(-3));
    const Picture p = DecodePackedDib(dib.data(), dib.size());
    ASSERT_EQ(p.height, 3);
    EXPECT_TRUE(std::equal(p.Row(0), p.Row(0) + 15, dib.data() + 40));
    EXPECT_TRUE(std::equal(p.Row(2), p.Row(2) + 15, dib.data() + 40 + 32));
}

TEST(PackedDib, RefusesWhatIsNotAPacked24BitPicture) {
    const auto good = EncodePackedDib(Numbered());
    struct Case {
        const char* what;
        std::size_t at;  // field to change, or the size to cut to
        std::uint32_t value;
        bool cut;
    };
    const Case cases[] = {
        {"shorter than the header", 39, 0, true},
        {"last row cut short", good.size() - 1, 0, true},
        {"another header size", 0, 108, false},
        {"8 bits per pixel", 14, 8, false},  // 16-bit field: low half of this word
        {"compressed", 16, 1, false},
        {"colour table", 32, 2, false},
        {"zero width", 4, 0, false},
        {"zero height", 8, 0, false},
        {"absurd width", 4, 0x7FFFFFFF, false},
    };
    for (const Case& c : cases) {
        auto bytes = good;
        if (c.cut) {
            bytes.resize(c.at);
        } else if (c.at == 14) {
            bytes[14] = static_cast<std::uint8_t>(c.value);
        } else {
            Put32(bytes, c.at, c.value);
        }
        EXPECT_THROW(DecodePackedDib(bytes.data(), bytes.size()), std::runtime_error) << c.what;
    }
}

}  // namespace
