#include "tools/resgen/Figure.h"

#include <stdexcept>

#include "engine/Animation.h"
#include "engine/Paths.h"
#include "resources/EmbeddedPicture.h"

namespace resgen {

std::uint8_t RampLevel(int escapeValue) {
    if (escapeValue < 1 || escapeValue > engine::kMaxIterations) throw std::out_of_range("escape value out of range");
    // The 144 steps between the ends share the 221 levels from 11 to 232;
    // rounded to nearest.
    constexpr int steps = engine::kMaxIterations - 1;
    return static_cast<std::uint8_t>(11 + ((engine::kMaxIterations - escapeValue) * 221 + steps / 2) / steps);
}

resources::Picture PaintFigure(int width, int height, int phase) {
    if (phase < 1 || phase >= engine::kPhaseCount) throw std::out_of_range("phase must lie in 1..159");
    // The reference path is the definition of the escape map; the resources
    // must not depend on which faster path a machine happens to pick.
    const std::string previousPath = engine::ActiveEnginePath();
    engine::SelectEnginePath("reference");

    engine::Animation animation;
    animation.InitAnimation(width, height);
    engine::FramePicture frame(width, height);
    for (int k = 0; k < phase; ++k) animation.RenderFrame(frame);

    resources::Picture picture(width, height);
    for (int r = 0; r < height; ++r) {
        std::uint8_t* px = picture.Row(r);
        for (int j = 0; j < width; ++j) {
            const std::uint8_t level = RampLevel(animation.EscapeMap[j][r]);
            px[3 * j] = static_cast<std::uint8_t>(level + 40 > 255 ? 255 : level + 40);
            px[3 * j + 1] = level;
            px[3 * j + 2] = level;
        }
    }
    engine::SelectEnginePath(previousPath);
    return picture;
}

resources::Picture MiniPicture() { return PaintFigure(resources::kMiniPictureWidth, resources::kMiniPictureHeight); }

std::vector<resources::Picture> IconPictures() {
    std::vector<resources::Picture> images;
    for (int size : {256, 64, 48, 40, 32, 24, 20, 16}) images.push_back(PaintFigure(size, size));
    return images;
}

}  // namespace resgen
