/*
 * Holds the command-line help as one constant string; nothing in it is computed, so figures such
 * as the 160-frame period, the 145 steps and the 64M budget have to be edited by hand when the
 * program's values change.
 */
#include "tools/render/Help.h"

namespace render {

// The pointer refers to a string literal that lives for the whole run, so callers may keep it but
// must not free it or write through it.
const char* HelpText() {
    // The raw literal ends at the first closing parenthesis directly followed by a double quote,
    // so that pair cannot appear in the text. Print the result as data, not as a printf format: %%
    // would shrink to one sign and %03d would read an argument nobody passed.
    return R"(Usage: veltrane-render --size WxH --frames A-B --output PATTERN
       veltrane-render --size WxH --frames A-B --bench

Renders frames of the Veltrane animation to picture files, or times them.

  --size WxH        picture size in pixels, each side 1 to 20000 (1024x768)
  --frames A-B      frames A to B inclusive, or a single frame K. Frame K is the
                    picture after K steps of a fresh animation; it repeats
                    every 160 frames, so frame 161 equals frame 1
  --output PATTERN  file name with one printf-style integer conversion for the
                    frame number (out/f%03d.ppm; %% for a percent sign). The
                    ending picks the format: .ppm (binary P6), .bmp (24-bit),
                    .png (Linux builds only). Each file is written beside its
                    target under a temporary name and renamed when complete
  --bench           render without writing; print milliseconds per frame
                    (min, median, max) and map iterations per second. Each
                    computed point (rows 0 to (H-1)/2; the lower half is
                    mirrored) counts the steps of z -> z^2 + c until its orbit
                    left the box, 145 when it never did; only the rendering
                    is timed
  --engine NAME     engine path: one of those listed below, or "fast" for the
                    best vector path this processor has; every path draws the
                    same bits
  --threads N       engine threads, 0 for one per processor
  --cache BUDGET    keep computed escape maps, packed, and reuse them when c
                    comes round again: "on" (64M, the default), "off", or a
                    budget in bytes with K, M or G (16M). The pictures are the
                    same either way; only the time differs
  --help            this text

Exit status: 0 on success, 2 for a bad command line or an output that cannot
be written, 1 for other failures (such as too little memory).
)";
}

}  // namespace render
