#pragma once
// Pictures of the figure for the program's resources, painted by the
// animation engine itself and coloured on a brighter ramp than the saver's
// frames: the embedded picture MINIBMP and the images of the icon MAINICON.
#include <cstdint>
#include <vector>

#include "resources/Picture.h"

namespace resgen {

// The phase whose figure the resources show: the spirals are open and the
// figure runs from lower left to upper right, as on the saver's screen.
constexpr int kFigurePhase = 20;

// The brighter ramp: escape value 1 (inside or slow to escape) gives 232,
// 145 (gone at the first step) gives 11, evenly in between; 145 levels.
std::uint8_t RampLevel(int escapeValue);

// The saver's escape map at width x height and the given phase, each cell
// painted red = green = RampLevel(v), blue = green + 40 capped at 255.
resources::Picture PaintFigure(int width, int height, int phase = kFigurePhase);

// MINIBMP: the figure at 152 x 112.
resources::Picture MiniPicture();

// The icon's images, largest first: 256, 64, 48, 40, 32, 24, 20 and 16
// pixels square: the sizes the Windows shell asks for at 100 % to 250 %
// scaling.
std::vector<resources::Picture> IconPictures();

}  // namespace resgen
