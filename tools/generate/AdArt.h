// The house ad's "video": frames that tell one short story of the game, two columns of soldiers
// marching from their temples along a lane until they clash in the middle in a burst of coins.
// The frames play once and the last one stays up to the end of the ad. They carry no words: the
// game lays its texts over them, so they serve every language.
#pragma once
#include "tools/generate/Canvas.h"

namespace generate {

// The entry's path is the prefix of the frame files (<path>_1.png, <path>_2.png, ...).
struct AdFrames {
    int frames = 20;
    int width = 640, height = 360;
};

// Frame `frame` (0-based) of the story.
Canvas DrawFrame(const AdFrames& recipe, int frame);

}  // namespace generate
