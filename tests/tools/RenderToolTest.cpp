// Runs the built veltrane-render program (under Wine in the Windows build)
// and checks what it leaves on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../engine/IndependentJulia.h"
#include "engine/X87Precision.h"
#include "RunProgram.h"
#include "TempDir.h"

#ifndef _WIN32
#include <png.h>
#endif

namespace {

std::string Contents(const std::filesystem::path& file) {
    // Binary mode keeps the bytes exact; text mode on Windows would change line endings inside
    // picture data. A file that cannot be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The independent picture of a frame: red, green, blue per pixel, rows top first.
std::string IndependentRgb(int w, int h, std::int64_t frame) {
    engine::X87ExtendedPrecision extended;
    // The pictures repeat every 160 frames: frame 159 has phase 159, 160 has phase 0 and 321 has
    // phase 1.
    const std::vector<std::uint8_t> bgr = independent::Picture(w, h, static_cast<int>(frame % 160));
    std::string rgb;
    // Each group of three bytes is reversed from blue, green, red. The rows are taken as packed
    // without padding, since the loop runs straight through them.
    for (std::size_t i = 0; i < bgr.size(); i += 3) rgb += {char(bgr[i + 2]), char(bgr[i + 1]), char(bgr[i])};
    return rgb;
}

// GoogleTest builds a new fixture for each test, so each starts with empty folders. The logs have
// a folder of their own so that out.Names() lists only what the program itself wrote.
class RenderTool : public ::testing::Test {
protected:
    TempDir out;   // where the program writes pictures
    TempDir logs;  // its standard output and error
    std::string stdoutText, stderrText;

    // Returns the exit code and replaces both texts, so after several runs in one test they
    // describe the latest one. The files are read only after the program has ended.
    int Run(const std::vector<std::string>& args) {
        const std::string o = (logs.path / "stdout.txt").string(), e = (logs.path / "stderr.txt").string();
        const int code = testing_support::RunProgram(VELTRANE_RENDER_EXE, args, o, e);
        stdoutText = Contents(o);
        stderrText = Contents(e);
        return code;
    }
    std::string Out(const std::string& name) const { return (out.path / name).string(); }
};

TEST_F(RenderTool, PpmFramesAreExactlyTheIndependentPictures) {
    // Across the wrap of the phase: frame 160 has phase 0.
    ASSERT_EQ(Run({"--size", "37x23", "--frames", "159-161", "--output", Out("f%03d.ppm")}), 0) << stderrText;
    EXPECT_EQ(out.Names(), (std::vector<std::string>{"f159.ppm", "f160.ppm", "f161.ppm"}));
    for (int k = 159; k <= 161; ++k) {
        SCOPED_TRACE(k);
        // Comparing the whole file also checks its length: 13 header bytes plus 37 * 23 * 3 = 2553
        // bytes of pixels. The plain number matches the %03d name because these frames have three
        // digits.
        EXPECT_EQ(Contents(Out("f" + std::to_string(k) + ".ppm")), "P6\n37 23\n255\n" + IndependentRgb(37, 23, k));
    }
}

TEST_F(RenderTool, BmpFrameHoldsTheIndependentPictureBottomUp) {
    ASSERT_EQ(Run({"--size", "37x23", "--frames", "5", "--output", Out("f%d.bmp")}), 0) << stderrText;
    const std::string bmp = Contents(Out("f5.bmp"));
    const std::size_t stride = 112;  // 37 * 3 = 111, padded to a multiple of 4
    // The pixels start after a 14-byte file header and a 40-byte information header, so the file
    // has 54 + 112 * 23 = 2630 bytes.
    ASSERT_EQ(bmp.size(), 54 + stride * 23);
    const std::string rgb = IndependentRgb(37, 23, 5);
    for (int r = 0; r < 23; ++r) {
        // The file stores the bottom row first: picture row 0 is the last one stored, at 54 + 112
        // * 22 = 2518, and row 22 starts at 54.
        const std::string row = bmp.substr(54 + stride * (22 - r), stride);
        std::string expected;
        for (int j = 0; j < 37; ++j) expected += {rgb[3 * (r * 37 + j) + 2], rgb[3 * (r * 37 + j) + 1], rgb[3 * (r * 37 + j)]};
        // The single padding byte that brings 111 up to 112 must be zero.
        expected += '\0';
        ASSERT_EQ(row, expected) << "row " << r;
    }
}

#ifndef _WIN32
// Compares decoded pixels rather than file bytes, because the compressed form may differ between
// encoders and settings while the picture stays the same.
TEST_F(RenderTool, PngFrameDecodesToTheIndependentPicture) {
    ASSERT_EQ(Run({"--size", "37x23", "--frames", "321", "--output", Out("f%d.png")}), 0) << stderrText;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, Out("f321.png").c_str())) << image.message;
    // Set between the two read calls: the first fills in the format found in the file, and this
    // replaces it with the one wanted. PNG_IMAGE_SIZE depends on it, so the buffer must be sized
    // afterwards.
    image.format = PNG_FORMAT_RGB;
    std::string rgb(PNG_IMAGE_SIZE(image), '\0');
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
    EXPECT_EQ(image.width, 37u);
    EXPECT_EQ(image.height, 23u);
    EXPECT_EQ(rgb, IndependentRgb(37, 23, 321));
}
#endif

TEST_F(RenderTool, BenchPrintsTheFiguresAndWritesNothing) {
    ASSERT_EQ(Run({"--bench", "--size", "16x9", "--frames", "1-3", "--engine", "reference", "--threads", "2"}), 0)
        << stderrText;
    // The reference path runs on one thread whatever --threads asks.
    EXPECT_NE(stdoutText.find("engine path: reference, threads: 1"), std::string::npos) << stdoutText;
    EXPECT_EQ(stdoutText.find("threads: 2"), std::string::npos) << stdoutText;
    EXPECT_NE(stdoutText.find("ms per frame: min "), std::string::npos) << stdoutText;
    EXPECT_NE(stdoutText.find("iterations per second: "), std::string::npos) << stdoutText;
    EXPECT_TRUE(stderrText.empty()) << stderrText;
}

TEST_F(RenderTool, HelpExplainsTheOptionsAndTheIterationCount) {
    ASSERT_EQ(Run({"--help"}), 0);
    for (const char* piece : {"--size", "--frames", "--output", "--bench", "--engine", "--threads", "counts the steps"})
        EXPECT_NE(stdoutText.find(piece), std::string::npos) << piece;
}

// Every mistake: exit code 2, one line on standard error, and no file at all,
// neither a picture nor a temporary one.
TEST_F(RenderTool, MistakesExitWithTwoOneLineAndNoFile) {
    // A valid pattern, so that a case using it fails only through its own mistake.
    const std::string ppm = Out("f%d.ppm");
    const std::vector<std::vector<std::string>> cases = {
        {"--size", "0x5", "--frames", "1", "--output", ppm},
        {"--size", "-5x5", "--frames", "1", "--output", ppm},
        {"--size", "big", "--frames", "1", "--output", ppm},
        {"--size", "64x48junk", "--frames", "1", "--output", ppm},
        {"--size", "20001x10", "--frames", "1", "--output", ppm},
        {"--size", "8x8", "--frames", "3-1", "--output", ppm},
        {"--size", "8x8", "--frames", "-2", "--output", ppm},
        {"--size", "8x8", "--frames", "1-x", "--output", ppm},
        {"--size", "8x8", "--frames", "1", "--output", Out("f%s.ppm")},
        {"--size", "8x8", "--frames", "1", "--output", Out("f%d%d.ppm")},
        {"--size", "8x8", "--frames", "1", "--output", Out("f.ppm")},
        {"--size", "8x8", "--frames", "1", "--output", Out("f%d.gif")},
        {"--size", "8x8", "--frames", "1", "--output", Out("missing/f%d.ppm")},
        {"--size", "8x8", "--frames", "1", "--output", ppm, "--engine", "no-such-path"},
        {"--size", "8x8", "--frames", "1", "--output", ppm, "--threads", "many"},
        {"--size", "8x8", "--frames", "1", "--output", ppm, "--bench"},
        {"--size", "8x8", "--frames", "1", "--output", ppm, "--colour"},
        {"--size", "8x8", "--frames", "1"},
    };
    for (const auto& args : cases) {
        std::string line;
        for (const auto& a : args) line += a + " ";
        SCOPED_TRACE(line);
        EXPECT_EQ(Run(args), 2);
        EXPECT_EQ(stderrText.rfind("veltrane-render: ", 0), 0u) << stderrText;
        // The first line break must also be the last character. With empty text both sides would
        // equal npos, so it is the prefix check above that demands some output.
        EXPECT_EQ(stderrText.find('\n'), stderrText.size() - 1) << "exactly one line: " << stderrText;
        // The folder is shared by all the cases, so a file left by one would also fail those after
        // it.
        EXPECT_TRUE(out.Names().empty());
    }
}

TEST_F(RenderTool, UnknownEngineMessageListsTheAvailablePaths) {
    EXPECT_EQ(Run({"--bench", "--size", "8x8", "--frames", "1", "--engine", "no-such-path"}), 2);
    EXPECT_NE(stderrText.find("no-such-path"), std::string::npos) << stderrText;
    EXPECT_NE(stderrText.find("reference"), std::string::npos) << stderrText;
}

TEST_F(RenderTool, AFrameThatCannotBeWrittenStopsTheRunAndLeavesTheEarlierFramesWhole) {
    // A folder already holding the target name makes writing frame 2 fail after frame 1 has
    // succeeded.
    std::filesystem::create_directory(out.path / "f2.ppm");  // in the way of frame 2
    EXPECT_EQ(Run({"--size", "8x6", "--frames", "1-3", "--output", Out("f%d.ppm")}), 2);
    EXPECT_NE(stderrText.find("cannot write " + Out("f2.ppm")), std::string::npos) << stderrText;
    // The f2.ppm listed here is that folder. Frame 3 was never written, and no temporary file
    // remains.
    EXPECT_EQ(out.Names(), (std::vector<std::string>{"f1.ppm", "f2.ppm"}));
    EXPECT_EQ(Contents(Out("f1.ppm")), "P6\n8 6\n255\n" + IndependentRgb(8, 6, 1));
}

#ifdef _WIN32
TEST_F(RenderTool, PngIsRefusedWhereTheBuildCannotWriteIt) {
    EXPECT_EQ(Run({"--size", "8x8", "--frames", "1", "--output", Out("f%d.png")}), 2);
    EXPECT_NE(stderrText.find(".ppm and .bmp only"), std::string::npos) << stderrText;
    EXPECT_TRUE(out.Names().empty());
}
#endif

}  // namespace
