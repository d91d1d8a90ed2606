// The painters: each turns one recipe (Asset.h) into a finished image.
#pragma once
#include "tools/generate/Asset.h"
#include "tools/generate/Glyphs.h"

namespace generate {

// A canvas of one colour.
Canvas Draw(const Solid& recipe);
// A rounded panel or button with border, gradient and gloss.
Canvas Draw(const Panel& recipe);
// A disc or ring.
Canvas Draw(const Disc& recipe);
// A tiling grass or dirt texture.
Canvas Draw(const Ground& recipe);
// The temple building.
Canvas Draw(const Temple& recipe);
// A power-up orb with its symbol.
Canvas Draw(const Orb& recipe, Glyphs& glyphs);
// A glow, spark, bolt, shield or ring effect.
Canvas Draw(const Effect& recipe);
// One frame (0-based) of an animated effect.
Canvas DrawFrame(const EffectFrames& recipe, int frame);
// A battle map seen from above.
Canvas Draw(const Minimap& recipe);
// A skill badge with its symbol.
Canvas Draw(const Badge& recipe, Glyphs& glyphs);
// A player avatar face.
Canvas Draw(const Avatar& recipe);
// A unit portrait badge.
Canvas Draw(const Portrait& recipe);
// A slider handle or switch knob.
Canvas Draw(const Knob& recipe);
// An outlined icon; some use font symbols.
Canvas Draw(const Icon& recipe, Glyphs& glyphs);
// A medal or rank badge.
Canvas Draw(const Medal& recipe);
// A selection frame, spinner, ray burst or ribbon.
Canvas Draw(const Ornament& recipe);
// The menu backdrop.
Canvas Draw(const Backdrop& recipe);
// One animation frame of a character.
Canvas DrawFrame(const Character& recipe, const Pose& pose);

}  // namespace generate
