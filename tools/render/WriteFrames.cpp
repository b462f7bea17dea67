/*
 * Renders consecutive frames with one animation and one picture buffer, both reused from frame to
 * frame, and encodes each into its own file. The summary is logged after the loop, so an exception
 * on the way leaves it out.
 */
#include "tools/render/WriteFrames.h"

#include "engine/Animation.h"
#include "tools/render/FrameSequence.h"
#include "tools/render/OutputFile.h"
#include "tools/render/PictureWriters.h"

namespace render {

void WriteFrames(const RenderOptions& options, std::ostream& log) {
    engine::Animation animation;
    if (options.hasCache) animation.CacheBudget = options.cacheBudget;
    StartAnimationAt(animation, options.size, options.frames.first);
    engine::FramePicture picture(options.size.width, options.size.height);
    for (std::int64_t k = options.frames.first; k <= options.frames.last; ++k) {
        // The file is opened first, so an output that cannot be written is
        // reported before any time goes into rendering.
        OutputFile file(options.output.FileName(k));
        // Called once per pass, since each call moves the animation on and k must stay in step
        // with it.
        animation.RenderFrame(picture);
        const bool encoded = WritePicture(options.output.Format(), picture, file);
        // Commit is told whether encoding succeeded, because WritePicture reports a failed write
        // only by its result.
        file.Commit(encoded);
    }
    log << "wrote " << options.frames.Count() << (options.frames.Count() == 1 ? " frame" : " frames") << ": "
        << options.output.FileName(options.frames.first);
    if (options.frames.Count() > 1) log << " ... " << options.output.FileName(options.frames.last);
    log << "\n";
}

}  // namespace render
