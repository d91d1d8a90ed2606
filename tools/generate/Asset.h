// What the generator can make: one recipe record per kind of asset, and the table entry that pairs a
// recipe with its output path. New art and sounds are new table entries, not new code.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tools/generate/AdArt.h"
#include "tools/generate/Figure.h"
#include "tools/generate/Music.h"

namespace generate {

// One flat colour (white for tinting, fixtures for pixel tests).
struct Solid {
    int width = 8, height = 8;
    Color color = kWhite;
};

// A rounded rectangle with a vertical gradient, a border and an optional gloss on its upper half.
struct Panel {
    int width = 128, height = 128;
    float radius = 16, border = 3;
    Color top = kWhite, bottom = kWhite, borderColor = kClear;
    float gloss = 0;
    float inset = 0;       // depth of a soft shadow inside the top edge, for recessed fields
    Color edge = kClear;   // a thin outline around the border, so light rims stand off any backdrop
};

// A filled circle, or a ring `ring` pixels wide; `feather` softens the edge. A ring's inside is
// filled at `fill` alpha (0 leaves it clear).
struct Disc {
    int size = 64;
    Color color = kWhite;
    float ring = 0;
    float feather = 1;
    float fill = 0;
};

enum class Terrain { Grass, Dirt };

// A seamlessly tiling ground texture.
struct Ground {
    int size = 128;
    Terrain terrain = Terrain::Grass;
    Color base = kWhite, dark = kBlack, light = kWhite;
    std::uint32_t seed = 1;
};

// Every frame of every clip of one character; the entry's path is the folder of the frames. A frame
// is `size` wide and twice as tall, with the feet at its centre.
struct Character {
    Figure figure{};
    std::vector<Clip> clips = StandardClips();
    int size = 128;
};

// A character's head and shoulders on a round badge (unit icons).
struct Portrait {
    Figure figure{};
    int size = 128;
    Color background = kWhite, border = kBlack;
};

// The base building of a side.
struct Temple {
    int width = 256, height = 256;
    Color stone = kWhite, roof = kBlack, trim = kWhite, crystal = kWhite;
    bool ruined = false;  // the fallen temple: broken columns and rubble, no roof or crystal
};

// A glossy power-up sphere with a symbol.
struct Orb {
    int size = 96;
    Color color = kWhite;
    std::string glyph{};
};

enum class EffectKind { Glow, Spark, Bolt, Shield, Ring, Arrow };

// A soft effect sprite, mostly light colours so it can be tinted.
struct Effect {
    EffectKind kind = EffectKind::Glow;
    int size = 128;
    Color color = kWhite;
};

enum class EffectMotion { Burst, Splash, Puff, Sparkle };

// The frames of a short effect, drawn at evenly spaced moments of its life; the entry's path is the
// prefix of the frame files (<path>_1.png, <path>_2.png, ...). Light colours, so they can be tinted.
struct EffectFrames {
    EffectMotion motion = EffectMotion::Burst;
    int frames = 6;
    int size = 128;
    Color color = kWhite;
    std::uint32_t seed = 1;
};

// A top-down picture of a battle map for the minimap: up is world +x, left is world +z (the view of
// the first side's camera). Positions are world x and z; the picture spans `extent` around 0.
struct MapLane {
    std::vector<std::pair<float, float>> points{};  // (x, z), in walking order
};
struct Minimap {
    int size = 256;
    float extent = 44;  // world units from the centre to each edge
    float laneWidth = 5;
    std::vector<MapLane> lanes{};
    std::vector<std::pair<float, float>> temples{};  // (x, z)
    Color grass = kWhite, lane = kWhite, border = kBlack;
};

// A symbol from the font on a rounded badge (skill icons).
struct Badge {
    std::string glyph{};
    int size = 128;
    Color top = kWhite, bottom = kBlack, border = kBlack, foreground = kWhite;
};

enum class Hair { Short, Long, Spiky, Bald, Bun, Mohawk };
enum class Extra { None, Beard, Glasses, Headband, Freckles };

// A player's face on a round badge, 128 x 128.
struct Avatar {
    Color background = kWhite, skin = kWhite, hair = kBlack, shirt = kBlack;
    Hair style = Hair::Short;
    Extra extra = Extra::None;
};

// A round knob (slider handles, switch knobs): a soft drop shadow, an optional dark rim and a gloss.
struct Knob {
    int size = 48;
    Color color = kWhite, rim = kClear;
    float shadow = 0.35f;
    float gloss = 0.5f;
};

enum class IconKind {
    Coin, Gem, Energy, Close, Pause, Settings, Trophy, Mail, Wheel, Info, Missions, Social, Plus, Minus, Eye, Play,
    Swords, Target, Music, Sound, Bell, Vibration, Globe, Logout, Support, Lines, Star, Clock, Check, Lock, Skull, Crown,
    Hourglass, Wifi, Tools, Update, CoinPile, GemPile,
    LoadoutShield, LoadoutPencil
};

// A coloured symbol with a dark outline, drawn on a 64-pixel grid and scaled to `size`.
struct Icon {
    IconKind kind = IconKind::Star;
    int size = 64;
};

// A leaderboard medal on a ribbon; without a ribbon it is a plain round badge for a rank number.
struct Medal {
    int size = 80;
    Color metal = kWhite;
    bool ribbon = true;
};

enum class OrnamentKind { Selection, Spinner, Rays, Ribbon };

// Interface decorations that are not panels: the selection glow, the busy spinner, light rays behind
// a result and the title ribbon.
struct Ornament {
    OrnamentKind kind = OrnamentKind::Selection;
    int width = 96, height = 96;
    Color color = kWhite;
};

// The painted menu backdrop: a dusk sky over hills, with the two temples and their lanes far away.
struct Backdrop {
    int width = 1280, height = 720;
};

using Recipe = std::variant<Solid, Panel, Disc, Ground, Character, Portrait, Temple, Orb, Effect, EffectFrames, Minimap,
                            Badge, Avatar, Knob, Icon, Medal, Ornament, Backdrop, Sound, Tune, AdFrames>;

struct Asset {
    std::string path;  // resource path with extension under the output folder ("Sprites/UI/Panel.png")
    Recipe recipe;
};

// Every asset the game ships, in the order they are made.
const std::vector<Asset>& AssetTable();

}  // namespace generate
