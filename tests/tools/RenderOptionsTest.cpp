/*
 * Checks the command-line parsers by calling them directly, without starting the program. Each
 * area has a table of inputs: accepted texts are compared field by field, and rejected ones go
 * through ErrorOf, which turns a thrown UsageError into text that is searched for a telling
 * fragment. The smaller parsers for size, range and thread count are tested first, then
 * ParseRenderOptions on whole argument lists. The tests share no state, so they can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/render/PictureWriters.h"
#include "tools/render/RenderOptions.h"

using namespace render;

namespace {

// Runs f and returns the UsageError's message, or "" when nothing was thrown.
template <typename F>
std::string ErrorOf(F f) {
    try {
        f();
    } catch (const UsageError& e) {
        // The text is copied into the returned string before the exception object goes away.
        // Another exception type is not caught here and fails the test by itself.
        return e.what();
    }
    // An input that is wrongly accepted yields "", which contains none of the expected fragments,
    // so the callers' find() checks fail without a separate "did it throw" test.
    return "";
}

struct SizeCase {
    const char* text;
    int width, height;
};

TEST(ParseFrameSize, AcceptsDigitsOnBothSidesUpToTheLimit) {
    // "640X480" fixes that a capital X also separates the sides. "007x09" fixes that leading zeros
    // are decimal: read as octal, 09 would not be a number at all.
    const SizeCase cases[] = {
        {"1024x768", 1024, 768}, {"1x1", 1, 1}, {"20000x20000", 20000, 20000},
        {"640X480", 640, 480},   {"007x09", 7, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const FrameSize size = ParseFrameSize(c.text);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
    }
}

struct BadCase {
    const char* text;
    const char* why;  // a piece of the message
};

TEST(ParseFrameSize, RejectsZeroNegativeJunkAndOversize) {
    // 4294968320 is 2^32 + 1024, so a value cut to 32 bits would come out as 1024 and pass as a
    // valid width. The limit has to be applied before any narrowing.
    const BadCase cases[] = {
        {"0x768", "at least 1"},
        {"1024x0", "at least 1"},
        {"-5x5", "expected WIDTHxHEIGHT"},
        {"5x-5", "expected WIDTHxHEIGHT"},
        {"+5x5", "expected WIDTHxHEIGHT"},
        {"abcx5", "expected WIDTHxHEIGHT"},
        {"1024", "expected WIDTHxHEIGHT"},
        {"1024x", "expected WIDTHxHEIGHT"},
        {"x768", "expected WIDTHxHEIGHT"},
        {"1024x768junk", "expected WIDTHxHEIGHT"},
        {"1024x768x2", "expected WIDTHxHEIGHT"},
        {" 1024x768", "expected WIDTHxHEIGHT"},
        {"10.5x7", "expected WIDTHxHEIGHT"},
        {"", "expected WIDTHxHEIGHT"},
        {"20001x768", "at most 20000"},
        {"1024x20001", "at most 20000"},
        // Long enough to overflow any integer type if it were converted blindly.
        {"99999999999999999999999x1", "at most 20000"},
        {"4294968320x768", "at most 20000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string error = ErrorOf([&] { ParseFrameSize(c.text); });
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        // The message must quote the input exactly as typed; for the empty input that means a bare
        // pair of quotes.
        EXPECT_NE(error.find(std::string("\"") + c.text + "\""), std::string::npos) << "names the input: " << error;
    }
}

struct RangeCase {
    const char* text;
    std::int64_t first, last;
};

TEST(ParseFrameRange, AcceptsARangeOrASingleFrame) {
    const RangeCase cases[] = {
        {"1-3", 1, 3}, {"7", 7, 7}, {"160-160", 160, 160}, {"159-161", 159, 161}, {"2147483647", 2147483647, 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const FrameRange range = ParseFrameRange(c.text);
        EXPECT_EQ(range.first, c.first);
        EXPECT_EQ(range.last, c.last);
        // Both ends are included, so 159-161 counts 161 - 159 + 1 = 3 frames and a single frame
        // counts 1.
        EXPECT_EQ(range.Count(), c.last - c.first + 1);
    }
}

TEST(ParseFrameRange, RejectsBackwardsNegativeZeroAndJunk) {
    // A leading minus is reported as a negative number even when the rest is malformed, as in "-"
    // or "-1-3", while a minus after the dash, as in "1--3", is a mistake of form. 2147483648 is
    // one more than the largest frame accepted above.
    const BadCase cases[] = {
        {"3-1", "comes before the first"},
        {"-1", "cannot be negative"},
        {"-1-3", "cannot be negative"},
        {"1--3", "expected FIRST-LAST"},
        {"0", "numbered from 1"},
        {"0-5", "numbered from 1"},
        {"1-", "expected FIRST-LAST"},
        {"-", "cannot be negative"},
        {"a-b", "expected FIRST-LAST"},
        {"1-2-3", "expected FIRST-LAST"},
        {"1 -3", "expected FIRST-LAST"},
        {"1-3x", "expected FIRST-LAST"},
        {"", "expected FIRST-LAST"},
        {"2147483648", "go up to 2147483647"},
        {"1-99999999999999999999999", "go up to 2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string error = ErrorOf([&] { ParseFrameRange(c.text); });
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

TEST(ParseThreadCount, ZeroToTheLimitOnly) {
    EXPECT_EQ(ParseThreadCount("0"), 0);
    EXPECT_EQ(ParseThreadCount("4"), 4);
    EXPECT_EQ(ParseThreadCount("1024"), 1024);
    // The last entry exceeds even an unsigned 64-bit integer, so it must be refused rather than
    // wrapped into the range 0 to 1024.
    for (const char* bad : {"-1", "1025", "x", "", "2 ", "99999999999999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_NE(ErrorOf([&] { ParseThreadCount(bad); }).find("bad --threads"), std::string::npos);
    }
}

TEST(ParseRenderOptions, ReadsEveryOptionInEitherForm) {
    // Mixes "--name value" with "--name=value" on one line, so a parser that takes one argument
    // too many or too few misreads its neighbour.
    const RenderOptions o = ParseRenderOptions({"--size", "320x200", "--frames=5-9", "--output", "out/f%03d.bmp",
                                                "--engine=reference", "--threads", "3", "--cache", "16M"});
    EXPECT_FALSE(o.help);
    EXPECT_EQ(o.size.width, 320);
    EXPECT_EQ(o.size.height, 200);
    EXPECT_EQ(o.frames.first, 5);
    EXPECT_EQ(o.frames.last, 9);
    EXPECT_FALSE(o.bench);
    ASSERT_TRUE(o.hasOutput);
    EXPECT_EQ(o.output.Format(), PictureFormat::Bmp);
    EXPECT_EQ(o.output.FileName(5), "out/f005.bmp");
    EXPECT_EQ(o.engine, "reference");
    EXPECT_EQ(o.threads, 3);
    ASSERT_TRUE(o.hasCache);
    // The M suffix is binary: 16M is 16 * 1048576 = 16777216 bytes.
    EXPECT_EQ(o.cacheBudget, std::size_t{16} << 20);

    const RenderOptions bench = ParseRenderOptions({"--bench", "--frames", "1-80", "--size=1920x1080"});
    EXPECT_TRUE(bench.bench);
    EXPECT_FALSE(bench.hasOutput);
    EXPECT_EQ(bench.engine, "") << "no --engine leaves the engine's own choice";
    // The unset value has to differ from 0, because 0 is a thread count that a user may ask for.
    EXPECT_EQ(bench.threads, -1) << "no --threads leaves the engine's own choice";
    EXPECT_FALSE(bench.hasCache) << "no --cache leaves the engine's own budget";
    // Switching the cache off is expressed as a budget of zero bytes, which is not the same as
    // leaving the option out.
    EXPECT_EQ(ParseRenderOptions({"--bench", "--frames", "1", "--size=8x8", "--cache=off"}).cacheBudget, 0u);
}

TEST(ParseRenderOptions, ARepeatedOptionKeepsItsLastValue) {
    const RenderOptions o = ParseRenderOptions({"--size", "1x1", "--frames", "2", "--bench", "--size", "8x6"});
    EXPECT_EQ(o.size.width, 8);
    EXPECT_EQ(o.size.height, 6);
}

TEST(ParseRenderOptions, HelpWinsOverAnythingElseOnTheLine) {
    // Several of these lines hold a mistake ahead of the help flag. Parsing must not throw at the
    // first bad option before it knows whether help was asked for; a throw here would fail the
    // test.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"--size", "0x0", "--help"}, {"--bogus", "--help"}, {"--frames", "9-1", "-h"}}) {
        EXPECT_TRUE(ParseRenderOptions(args).help);
    }
}

struct LineCase {
    std::vector<std::string> args;
    const char* why;
};

TEST(ParseRenderOptions, RejectsBadLinesWithAMessageThatSaysWhy) {
    // The empty line shows that the size is the first missing option to be reported. In "--threads
    // -2" the dash does not make -2 an option: it is taken as the value and then refused.
    // "--engine=" has a value, but an empty one, so its message differs from that of an option at
    // the end of the line with nothing after it.
    const LineCase cases[] = {
        {{}, "missing --size"},
        {{"--frames", "1", "--bench"}, "missing --size"},
        {{"--size", "8x8", "--bench"}, "missing --frames"},
        {{"--size", "8x8", "--frames", "1"}, "nothing to do"},
        {{"--size", "8x8", "--frames", "1", "--bench", "--output", "f%d.ppm"}, "leave out --output"},
        {{"--size", "8x8", "--frames", "1", "--bench=yes"}, "--bench takes no value"},
        {{"--size", "8x8", "--frames", "1", "--fast"}, "unknown option \"--fast\""},
        {{"8x8"}, "unknown option \"8x8\""},
        {{"--size=8x8", "-b"}, "unknown option \"-b\""},
        {{"--bench", "--frames", "1", "--size"}, "--size needs a value"},
        {{"--bench", "--size", "8x8", "--frames"}, "--frames needs a value"},
        {{"--size", "8x8", "--frames", "1", "--output"}, "--output needs a value"},
        {{"--size", "8x8", "--frames", "1", "--bench", "--engine="}, "--engine needs a name"},
        {{"--size", "8x8", "--frames", "1", "--bench", "--threads", "-2"}, "bad --threads"},
        {{"--size", "8x8", "--frames", "1", "--output", "f.ppm"}, "bad --output pattern"},
        {{"--size", "8x0", "--frames", "1", "--bench"}, "bad --size"},
        {{"--size", "8x8", "--frames", "2-1", "--bench"}, "bad --frames"},
        {{"--size", "8x8", "--frames", "1", "--bench", "--cache", "maybe"}, "bad --cache \"maybe\""},
        {{"--size", "8x8", "--frames", "1", "--bench", "--cache="}, "bad --cache"},
        {{"--size", "8x8", "--frames", "1", "--bench", "--cache", "-1M"}, "bad --cache"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const std::string error = ErrorOf([&] { ParseRenderOptions(c.args); });
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        // RenderToolTest expects exactly one line on standard error, so the message must not bring
        // a line break of its own.
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
}

TEST(ParseRenderOptions, PngOnlyWhereTheBuildCanWriteIt) {
    const std::vector<std::string> args{"--size", "8x8", "--frames", "1", "--output", "f%d.png"};
    // The choice is made at run time from what the build reports, so the same test holds with and
    // without PNG support.
    if (PngAvailable()) {
        EXPECT_EQ(ParseRenderOptions(args).output.Format(), PictureFormat::Png);
    } else {
        EXPECT_NE(ErrorOf([&] { ParseRenderOptions(args); }).find(".ppm and .bmp only"), std::string::npos);
    }
}

}  // namespace
