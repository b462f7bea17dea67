/*
 * Checks how an output pattern with one printf-style integer conversion is parsed and turned into
 * file names. Accepted patterns go through Parse once and are then asked for the name of a frame,
 * the picture format and their own text. Refused ones must throw a UsageError whose message gives
 * the reason and quotes the pattern. Both tests are tables, so a new rule usually needs just
 * another row.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/render/OutputPattern.h"
#include "tools/render/UsageError.h"

using namespace render;

namespace {

struct NameCase {
    const char* pattern;
    std::int64_t frame;
    const char* name;
    PictureFormat format;
};

// Flags, width and precision act as in printf: "%-4d" pads 7 on the right to four characters,
// "%.5u" fills 42 with zeros to five digits, and "%#X" puts 0X before FF. A doubled percent sign
// becomes a single one in the name.
TEST(OutputPattern, BuildsFileNamesFromTheOneConversion) {
    const NameCase cases[] = {
        {"out/f%03d.ppm", 7, "out/f007.ppm", PictureFormat::Ppm},
        {"f%d.ppm", 2147483647, "f2147483647.ppm", PictureFormat::Ppm},
        {"f%i.png", 12, "f12.png", PictureFormat::Png},
        {"F%d.PNG", 3, "F3.PNG", PictureFormat::Png},
        {"%d.bmp", 160, "160.bmp", PictureFormat::Bmp},
        {"100%%/f%d.bmp", 1, "100%/f1.bmp", PictureFormat::Bmp},
        {"f%d-%%.ppm", 1, "f1-%.ppm", PictureFormat::Ppm},
        {"f%-4d_.ppm", 7, "f7   _.ppm", PictureFormat::Ppm},
        {"f%+d.ppm", 7, "f+7.ppm", PictureFormat::Ppm},
        {"f% d.ppm", 7, "f 7.ppm", PictureFormat::Ppm},
        {"f%.5u.ppm", 42, "f00042.ppm", PictureFormat::Ppm},
        {"f%x.ppm", 255, "fff.ppm", PictureFormat::Ppm},
        {"f%#X.ppm", 255, "f0XFF.ppm", PictureFormat::Ppm},
        {"f%o.ppm", 8, "f10.ppm", PictureFormat::Ppm},
        {"f%064d.ppm", 1, "f0000000000000000000000000000000000000000000000000000000000000001.ppm", PictureFormat::Ppm},
        // The extension is read after the frame number, so a name whose
        // earlier part looks like another format still gets this one.
        {"x.png/f%d.ppm", 1, "x.png/f1.ppm", PictureFormat::Ppm},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const OutputPattern p = OutputPattern::Parse(c.pattern);
        EXPECT_EQ(p.FileName(c.frame), c.name);
        EXPECT_EQ(p.Format(), c.format);
        // Text gives back the pattern as it was written, so "100%%/f%d.bmp" keeps both percent
        // signs here although the file name has one.
        EXPECT_EQ(p.Text(), c.pattern);
    }
}

// A refused pattern and a fragment of the expected message; the wording around the fragment is
// free to change.
struct BadPattern {
    const char* pattern;
    const char* why;
};

// Anything but one plain integer conversion would make a printf-family
// function read arguments that are not there (%s, %n, %*d, a second %d) or
// read the frame number as the wrong type (%ld, %hhd).
TEST(OutputPattern, RejectsEverythingButOneIntegerConversion) {
    // In "%%d.ppm" the first two characters are an escaped percent sign, which leaves the d as
    // plain text and no conversion at all. "f%d%s.ppm" must be reported as a second conversion,
    // not as one of the wrong type. The width of twenty nines does not fit in 64 bits, so reading
    // it must not wrap round to a value that passes the limit of 64.
    const BadPattern cases[] = {
        {"f.ppm", "needs one integer conversion"},
        {"%%d.ppm", "needs one integer conversion"},
        {"f%d%d.ppm", "more than one"},
        {"f%d/%03d.ppm", "more than one"},
        {"f%s.ppm", "not an integer conversion"},
        {"f%n.ppm", "not an integer conversion"},
        {"f%p.ppm", "not an integer conversion"},
        {"f%f.ppm", "not an integer conversion"},
        {"f%c.ppm", "not an integer conversion"},
        {"f%*d.ppm", "not an integer conversion"},
        {"f%.*d.ppm", "not an integer conversion"},
        {"f%ld.ppm", "not an integer conversion"},
        {"f%lld.ppm", "not an integer conversion"},
        {"f%hhd.ppm", "not an integer conversion"},
        {"f%1$d.ppm", "not an integer conversion"},
        {"f%d%s.ppm", "more than one"},
        {"f%#d.ppm", "# flag"},
        {"f%65d.ppm", "above 64"},
        {"f%.65d.ppm", "above 64"},
        {"f%99999999999999999999d.ppm", "above 64"},
        {"f%", "ends inside"},
        {"f%05", "ends inside"},
        {"f%d.", "must end in .ppm, .png or .bmp"},
        {"f%d.txt", "must end in .ppm, .png or .bmp"},
        {"f%d", "must end in .ppm, .png or .bmp"},
        {"f.ppm%d", "must end in .ppm, .png or .bmp"},
        {"", "needs one integer conversion"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        // Stays empty if Parse accepts the pattern, and then the search for the reason below
        // fails, so no separate check for a missing exception is needed.
        std::string error;
        try {
            OutputPattern::Parse(c.pattern);
        } catch (const UsageError& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_NE(error.find(std::string("\"") + c.pattern + "\""), std::string::npos) << error;
    }
}

}  // namespace
