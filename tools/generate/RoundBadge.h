// The round badge that avatars and unit portraits sit on.
#pragma once
#include "tools/generate/Canvas.h"

namespace generate {

class RoundBadge {
public:
    // Fills the whole of `canvas` (square) with a badge: gradient face and a `rim` coloured edge.
    RoundBadge(Canvas& canvas, Color face, Color rim);
    // Draws what `paint` puts on a fresh layer, trimmed to the badge's face inside the rim.
    void Inside(const std::function<void(Canvas&)>& paint);

private:
    Canvas& canvas_;
    float half_;
};

}  // namespace generate
