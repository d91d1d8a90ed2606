// Character silhouettes: a figure is a build, headgear and weapon in its own colours, drawn from
// flat shapes with a dark outline so it reads at small sizes; a pose moves its limbs and weapon
// for one animation frame. Figures face +x (to the right).
#pragma once
#include <string>
#include <vector>

#include "tools/generate/Canvas.h"

namespace generate {

enum class Build { Armoured, Slim, Robed, Bulky };
enum class Headgear { Helmet, Hood, PointedHat, Horns, Cap, Halo };
enum class Weapon { SwordAndShield, Bow, Staff, Club, Spear, HolyStaff };

struct Figure {
    Build build = Build::Slim;
    Headgear headgear = Headgear::Cap;
    Weapon weapon = Weapon::Spear;
    Color body = Hex(0x808080);  // tunic, armour or robe
    Color trim = Hex(0x404040);  // belts, plumes, shield face
    Color skin = Hex(0xF1C27D);
    Color metal = Hex(0xCBD5E0);
    Color wood = Hex(0x8B5A2B);
    Color glow = Hex(0xFFFFFF);  // magic light of staves
    float size = 1.0f;           // height relative to the others
};

struct Pose {
    float bob = 0;     // pixels the body rises
    float stride = 0;  // degrees the front leg swings forward (the back leg swings back)
    float swing = 0;   // degrees the arms swing while walking
    float action = 0;  // weapon: -1 wound up, 0 at rest, 1 the blow or shot
    float lean = 0;    // degrees the upper body tips forward (negative: back)
    float shift = 0;   // pixels along x (recoil)
    float fall = 0;    // degrees fallen backwards about the feet
    float flash = 0;   // 0..1 toward white
    float opacity = 1;
};

// One animation: its frame files are <name>_1.png, <name>_2.png, ...
struct Clip {
    std::string name;
    std::vector<Pose> frames{};
};

// Idle, Walk, Attack, Hit and Death, with two to four frames each.
const std::vector<Clip>& StandardClips();

// Draws `figure` in `pose` with its feet at `feet`; a size-1 figure stands `height` pixels tall.
void DrawFigure(Canvas& canvas, const Figure& figure, const Pose& pose, Vec2 feet, float height);

}  // namespace generate
