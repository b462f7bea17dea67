// The saver's frames: the counter that lets a measurement read the frame
// rate from outside, and where a frame goes: into the platform's 32-bit rows
// where it offers them (the 24-bit rows then stay as they were), else into
// the 24-bit rows. Either way the pixels are the engine's frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "saver/Frames.h"
#include "saver/MForm_unit.h"
#include "tests/fakes/FakeForm.h"

namespace {

void SetVariable(const std::string& value) {
#ifdef _WIN32
    _putenv_s(kFrameCountVariable, value.c_str());
#else
    if (value.empty())
        unsetenv(kFrameCountVariable);
    else
        setenv(kFrameCountVariable, value.c_str(), 1);
#endif
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class FrameCount : public ::testing::Test {
protected:
    void SetUp() override {
        path = ::testing::TempDir() + "veltrane-frames-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
        std::remove(path.c_str());
        MoveEventsToIgnore = 10;
        FrameBitmap.reset();
        FramesShown = 0;
    }
    void TearDown() override {
        SetVariable("");
        std::remove(path.c_str());
        FrameBitmap.reset();
    }
    std::string path;
};

TEST_F(FrameCount, TheClosingSaverWritesTheFramesItShowed) {
    SetVariable(path);
    fakes::FakeSystem system(16, 12);
    TMForm mform(system);
    fakes::FakeForm form(mform);
    for (int i = 0; i < 3; ++i) form.Tick("MTimer");
    form.KeyPress('a');
    form.Tick("MTimer");
    form.KeyPress('b');  // a second close request does not write again
    EXPECT_EQ(ReadAll(path), "3\n");
}

TEST_F(FrameCount, NothingIsWrittenWithoutTheVariable) {
    SetVariable("");
    EXPECT_FALSE(WriteFrameCount(7));
    EXPECT_FALSE(std::ifstream(path).good());
}

TEST_F(FrameCount, AnUnwritablePathIsNoError) {
    SetVariable(path + "/no/such/folder/frames.txt");
    EXPECT_FALSE(WriteFrameCount(7));
}

}  // namespace

namespace {

constexpr int kWidth = 9, kHeight = 5;

// A picture that offers 32-bit rows of its own, with 4 bytes of padding.
class ShowingBitmap : public fakes::FakeBitmap {
public:
    ShowingBitmap() : FakeBitmap(kWidth, kHeight), shown_(static_cast<std::size_t>(kStride) * kHeight, 0xCD) {}
    forms::TPixelRows ShownRows() override { return {shown_.data(), kStride}; }
    static constexpr std::ptrdiff_t kStride = 4 * kWidth + 4;
    std::vector<std::uint8_t> shown_;
};

// The 24-bit frame the engine paints after `frames` frames.
std::vector<std::uint8_t> EngineFrame(int frames) {
    engine::Animation animation;
    animation.InitAnimation(kWidth, kHeight);
    const engine::FramePicture picture(kWidth, kHeight);
    for (int k = 0; k < frames; ++k) animation.RenderFrame(picture);
    std::vector<std::uint8_t> out;
    for (int r = 0; r < kHeight; ++r) out.insert(out.end(), picture.ScanLine(r), picture.ScanLine(r) + 3 * kWidth);
    return out;
}

TEST(RenderFrameInto, PaintsTheShownRowsWhereThePlatformOffersThem) {
    ShowingBitmap picture;
    const std::vector<std::uint8_t> untouched = picture.Row(0);
    engine::Animation animation;
    animation.InitAnimation(kWidth, kHeight);
    RenderFrameInto(animation, picture);
    RenderFrameInto(animation, picture);
    const std::vector<std::uint8_t> want = EngineFrame(2);
    for (int r = 0; r < kHeight; ++r) {
        const std::uint8_t* row = picture.shown_.data() + r * ShowingBitmap::kStride;
        for (int j = 0; j < kWidth; ++j) {
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(row[4 * j + k], want[(r * kWidth + j) * 3 + k]) << "row " << r << ", pixel " << j;
            ASSERT_EQ(row[4 * j + 3], 0);
        }
        for (int k = 4 * kWidth; k < ShowingBitmap::kStride; ++k) ASSERT_EQ(row[k], 0xCD) << "padding of row " << r;
        EXPECT_EQ(picture.Row(r), untouched) << "the 24-bit rows are not painted as well";
    }
}

TEST(RenderFrameInto, PaintsThe24BitRowsOtherwise) {
    fakes::FakeBitmap picture(kWidth, kHeight);
    engine::Animation animation;
    animation.InitAnimation(kWidth, kHeight);
    RenderFrameInto(animation, picture);
    const std::vector<std::uint8_t> want = EngineFrame(1);
    for (int r = 0; r < kHeight; ++r)
        EXPECT_EQ(picture.Row(r), std::vector<std::uint8_t>(want.begin() + r * 3 * kWidth,
                                                             want.begin() + (r + 1) * 3 * kWidth));
}

}  // namespace
