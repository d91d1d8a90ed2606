// The table of generated assets. Paths are resource paths with their extension; a character's path
// is the folder that receives <Clip>_<n>.png for every clip.
#include "tools/generate/Asset.h"

namespace generate {
namespace {

// One figure feeds both the walking character "Sprites/Characters/Knight" and the skill icon made
// by UnitIcon, so a changed colour or weapon here shows in both pictures. The table copies the
// figure into each recipe by value when it is first built. The initializers name just what differs
// from Figure's own defaults, and a field left out, such as the metal or skin colour here, keeps
// its default. The named fields have to stay in the order Figure declares them, because C++
// rejects designated initializers that are out of order.
const Figure kKnight{.build = Build::Armoured, .headgear = Headgear::Helmet, .weapon = Weapon::SwordAndShield,
                     .body = Hex(0x3C6FD1), .trim = Hex(0xF2C14E)};
// The one figure of the eight that sets its own wood colour; the others keep Figure's default, so
// a change to that default passes the archer by. The wood 0x9A6B3A is a lighter brown than the
// trim 0x7A5230 (red 154 against 122, green 107 against 82, blue 58 against 48), which keeps the
// two apart when they are drawn next to each other. Bringing them closer loses that contrast in
// the small frames, which are 128 pixels wide.
const Figure kArcher{.build = Build::Slim, .headgear = Headgear::Hood, .weapon = Weapon::Bow,
                     .body = Hex(0x3E9B4F), .trim = Hex(0x7A5230), .wood = Hex(0x9A6B3A)};
// Build, headgear and weapon are the same three values as in kArchmage, so just the body, trim and
// glow colours and the size tell the two units apart. Keep those clearly different when
// recolouring either one. The archmage is written out in full and not derived from this record, so
// a new hat or staff given to the mage has to be given to kArchmage as well if the pair is to keep
// matching.
const Figure kMage{.build = Build::Robed, .headgear = Headgear::PointedHat, .weapon = Weapon::Staff,
                   .body = Hex(0x7D4BC2), .trim = Hex(0xF2C14E), .glow = Hex(0x7FE6FF)};
// Here size is a factor on the figure, unlike the size of Character and Portrait, which is in
// pixels. The brute's frames therefore have the same dimensions as everyone else's, 128 wide and
// 256 tall, and the 1.12 makes the body take up more of that frame. A much larger factor has to be
// checked against the frame, with the raised weapon included, since the frame does not grow with
// it. This is also the one figure that replaces the default skin colour, with a green.
const Figure kBrute{.build = Build::Bulky, .headgear = Headgear::Horns, .weapon = Weapon::Club,
                    .body = Hex(0xC0462F), .trim = Hex(0x5A3A22), .skin = Hex(0x8DB255), .size = 1.12f};
// Nothing beyond the five basic choices is set, so skin, wood, metal, glow and size all follow
// Figure's defaults, and a change to one of those defaults shows up here at once. The build is the
// archer's, which leaves the cap, the spear and the colours to tell the two slim units apart.
const Figure kSpearman{.build = Build::Slim, .headgear = Headgear::Cap, .weapon = Weapon::Spear,
                       .body = Hex(0xE3A72B), .trim = Hex(0x8C3B2E)};
// The body is close to white, so the icon depends on its backdrop for contrast: UnitIcon gets the
// pale teal 0xA9E6DC for this unit, in the same hue family as the trim 0x2BB5A0. A change to a
// white or cream backdrop would make the robe hard to see. The robed build is shared with the mage
// and the archmage, while the halo and the holy staff are used by no other figure in the table.
const Figure kHealer{.build = Build::Robed, .headgear = Headgear::Halo, .weapon = Weapon::HolyStaff,
                     .body = Hex(0xF4F1E8), .trim = Hex(0x2BB5A0), .glow = Hex(0xFFE37A)};
// The elite kinds: the knight and the mage in their own colours, a head taller.
const Figure kChampion{.build = Build::Armoured, .headgear = Headgear::Helmet, .weapon = Weapon::SwordAndShield,
                       .body = Hex(0xD9A62B), .trim = Hex(0xB03A2E), .metal = Hex(0xF0DFA8), .size = 1.15f};
// Used three times in the table: for the character's frames, for the unit icon and for the large
// tutorial portrait. The portrait repeats the icon's backdrop colour 0xB4BEF0 as a literal of its
// own, so a new backdrop has to be entered in both places to keep the speaker and the icon alike.
// The champion is set up the same way with 0xF2D48A. At 1.12 the archmage is slightly smaller than
// the champion's 1.15 and equal to the brute.
const Figure kArchmage{.build = Build::Robed, .headgear = Headgear::PointedHat, .weapon = Weapon::Staff,
                       .body = Hex(0x2E3F9E), .trim = Hex(0xD8DEE9), .glow = Hex(0xFF8AE0), .size = 1.12f};

// Friendly skin tones, hair colours and badge colours for the avatars.
constexpr Color kFair = Hex(0xF6D2B5), kLight = Hex(0xEFC09A), kTan = Hex(0xD9A06F), kBrown = Hex(0xA8704A),
                kDeep = Hex(0x7A4E33);
// Face takes a hair colour without a default, so the two bald avatars, 4 and 12, also pass one of
// these. The colours are shared: black hair serves avatars 2, 4, 6 and 12, so adjusting it changes
// four pictures, while grey serves avatar 7 alone. The value for black, 0x1F1B1E, is a little
// lighter than pure black. Being constexpr, these are fixed at compile time and are ready before
// any code runs.
constexpr Color kBlond = Hex(0xF0C75E), kAuburn = Hex(0xA3452A), kDarkHair = Hex(0x3B2A20), kBlackHair = Hex(0x1F1B1E),
                kGrey = Hex(0xB9B9C2);

// Builds the table entry for one avatar. The number goes straight into the file name, so Face(7,
// ...) yields "Images/Avatars/Avatar_7.png". Since users are tied to these numbers, add a new face
// with the next free one, now 13, and do not renumber or reuse old ones; nothing here notices a
// gap or a number given twice. The four colours are all of type Color and come in the order
// backdrop, skin, hair, shirt, so two swapped arguments still compile and just give a wrong
// picture.
Asset Face(int number, Color background, Color skin, Color hair, Color shirt, Hair style, Extra extra = Extra::None) {
    return {"Images/Avatars/Avatar_" + std::to_string(number) + ".png",
            generate::Avatar{
                .background = background, .skin = skin, .hair = hair, .shirt = shirt, .style = style, .extra = extra}};
}

// The common start for spell icons: SpellIcon copies it and then fills in the glyph and both
// gradient colours, so the border, the default size of 128 and the white foreground are what
// really carries over. UnitIcon draws a Portrait and cannot use this record, so it repeats the
// border colour 0x1C1A2B as a literal. Both kinds of icon land in the same folder and share that
// rim, so change the two values together.
const Badge kSkillBadge{.border = Hex(0x1C1A2B)};

Asset SpellIcon(const std::string& name, const std::string& glyph, Color colour) {
    Badge badge = kSkillBadge;
    badge.glyph = glyph;
    badge.top = Shade(colour, 0.2f);
    badge.bottom = Shade(colour, -0.35f);
    return {"Images/Skills/" + name + ".png", badge};
}

// Draws the icon from the same Figure as the unit's walking frames, so the two cannot drift apart
// in clothes or colours. The name only forms the path and is not compared with the figure:
// UnitIcon("Brute", kMage, ...) would compile and put the mage's face in
// "Images/Skills/Brute.png". The size is left at Portrait's default of 128, which equals the size
// of the spell badges, so units and spells can sit side by side in one row. The tutorial speakers
// need 256 pixels and therefore spell out their own Portrait.
Asset UnitIcon(const std::string& name, const Figure& figure, Color background) {
    return {"Images/Skills/" + name + ".png",
            Portrait{.figure = figure, .background = background, .border = Hex(0x1C1A2B)}};
}

// A 192 x 64 button like "Sprites/UI/Button"; nine-slice border 20 (the radius and the rim).
Asset Button(const std::string& name, Color top, Color bottom, Color rim) {
    // Radius 16 plus rim 3 makes 19 pixels, which the slice border of 20 just covers. With 20 cut
    // off on each side, the part that stretches is 152 by 24 pixels. If the radius or the rim
    // grows past that sum, the curved corners reach into the stretched part and get distorted,
    // unless the border used by the game grows too. The entry "Sprites/UI/Button.png" in the table
    // repeats these measures and the gloss by hand, so change it along with this line to keep all
    // the buttons the same shape.
    return {"Sprites/UI/" + name + ".png", Panel{.width = 192, .height = 64, .radius = 16, .border = 3, .top = top,
                                                 .bottom = bottom, .borderColor = rim, .gloss = 0.35f}};
}

// The radius of 48 is half of the 96-pixel side, and that is what turns the rounded rectangle into
// a circle. The two have to change together: a side of 128 with the radius still at 48 would leave
// straight edges of 32 pixels. A circle has no straight part that could be stretched, so unlike
// Button this picture is to be scaled as a whole. The orange one uses the same three colours as
// "Sprites/UI/Button.png" and the blue one those of Button_Blue, each as separate literals.
Asset RoundButton(const std::string& name, Color top, Color bottom, Color rim) {
    return {"Sprites/UI/" + name + ".png", Panel{.width = 96, .height = 96, .radius = 48, .border = 4, .top = top,
                                                 .bottom = bottom, .borderColor = rim, .gloss = 0.35f}};
}

// Leaves the size at Icon's default of 64, which matches the 64-pixel drawing grid, so these
// symbols are drawn at a scale of 1. Icons with another size or folder are written out in the
// table instead: the 48-pixel "Checkmark.png" and the two 128-pixel reward piles. The name and the
// kind are given separately and nothing compares them, so a mismatch compiles and gives the wrong
// symbol. A new IconKind also needs its own line in the table before a file is made for it.
Asset IconAt(const std::string& name, IconKind kind) { return {"Sprites/Icons/" + name + ".png", Icon{.kind = kind}}; }

// White pieces the widgets tint: a slight fall-off to grey keeps their roundness after tinting.
Panel TintBar(int width, int height, float radius) {
    // A tint that multiplies the pixels leaves the white top at the full tint and takes the bottom
    // to 0xD9 / 0xFF = 217 / 255, about 85 percent: a tint channel of 200 runs from 200 down to
    // 170. The border is 0 because a rim would be tinted along with the rest. This returns a bare
    // Panel, so the caller supplies the path. For the slider, the radius of 8 is half the height
    // of 16 and gives fully round ends; the 20-pixel bar with the same radius keeps a straight
    // piece of 4 pixels at each end.
    return Panel{.width = width, .height = height, .radius = radius, .border = 0, .top = kWhite,
                 .bottom = Hex(0xD9D9D9)};
}

}  // namespace

// The recipe type held by an entry decides how its path is read. For most it is one complete file
// name, for Character a folder, and for EffectFrames and AdFrames a prefix: "Sprites/VFX/Burst"
// with 6 frames stands for Burst_1.png to Burst_6.png, and "Images/Ads/HouseAd" with the default
// 20 for HouseAd_1.png to HouseAd_20.png. Such paths therefore carry no extension. Paths have to
// be unique, numbered names included, and nothing here checks that. Lowering a frame count also
// shortens the list of files the game can expect.
const std::vector<Asset>& AssetTable() {
    // Built on the first call and kept until the program ends; C++ makes this initialization
    // happen once even if several threads call at the same time. The entries copy the figures and
    // kSkillBadge above, so call this from main onwards, when those constants are initialized. In
    // the sounds, each voice that states a release fits start, length and release into the clip's
    // seconds: the last voice of Spawn ends at 0.22 + 0.06 + 0.1 = 0.38 of 0.4. RewardPopupAppear
    // uses its 0.55 fully, so lengthening that chime means raising seconds too.
    static const std::vector<Asset> table = {
        // Interface pieces; white ones are tinted by the widgets that use them.
        {"Sprites/UI/White.png", Solid{.width = 8, .height = 8, .color = kWhite}},
        {"Sprites/UI/Panel.png", Panel{.radius = 18, .border = 3, .top = Hex(0x34406A), .bottom = Hex(0x222A45),
                                       .borderColor = Hex(0x9AAAD6)}},
        {"Sprites/UI/Button.png", Panel{.width = 192, .height = 64, .radius = 16, .border = 3, .top = Hex(0xFFC857),
                                        .bottom = Hex(0xE8892B), .borderColor = Hex(0x7A3E12), .gloss = 0.35f}},
        {"Sprites/UI/Circle.png", Disc{.size = 64, .color = kWhite}},
        // A unit's side marker: a solid rim over a see-through base, so the feet above it still show.
        {"Sprites/UI/Marker.png", Disc{.size = 64, .color = kWhite, .ring = 7, .feather = 1.5f, .fill = 0.4f}},
        {"Sprites/UI/Frame.png",
         Panel{.radius = 16, .border = 4, .top = kClear, .bottom = kClear, .borderColor = kWhite}},

        // The interface kit. "border" is the nine-slice border in pixels, the same on every side unless
        // given as left, bottom, right, top.
        Button("Button_Blue", Hex(0x6FB8FF), Hex(0x2F6FD6), Hex(0x173A7A)),    // border 20
        Button("Button_Green", Hex(0x93E06A), Hex(0x3FA83A), Hex(0x1E5A1E)),   // border 20
        Button("Button_Red", Hex(0xFF8A7A), Hex(0xD63A34), Hex(0x7A1A18)),     // border 20
        Button("Button_Grey", Hex(0xE4E6EE), Hex(0xA4AABB), Hex(0x3A3F52)),    // border 20
        RoundButton("RoundButton_Orange", Hex(0xFFC857), Hex(0xE8892B), Hex(0x7A3E12)),
        RoundButton("RoundButton_Blue", Hex(0x6FB8FF), Hex(0x2F6FD6), Hex(0x173A7A)),
        // border 24
        {"Sprites/UI/Window.png", Panel{.radius = 20, .border = 4, .top = Hex(0x34406A), .bottom = Hex(0x1E2540),
                                        .borderColor = Hex(0xB4C3EC), .inset = 6, .edge = Hex(0x1C1A2B)}},
        // border 12
        {"Sprites/UI/Inset.png", Panel{.width = 64, .height = 64, .radius = 10, .border = 2, .top = Hex(0x131830),
                                       .bottom = Hex(0x1D2543), .borderColor = Hex(0x0C0F22), .inset = 5}},
        // border 40, 20, 40, 20: the folded ends stay whole, the band stretches.
        {"Sprites/UI/Header.png",
         Ornament{.kind = OrnamentKind::Ribbon, .width = 256, .height = 72, .color = Hex(0xF2B53A)}},
        // border 16
        {"Sprites/UI/HudBar.png", Panel{.width = 64, .height = 64, .radius = 14, .border = 2,
                                        .top = Hex(0x161A36, 0.72f), .bottom = Hex(0x0E1126, 0.8f),
                                        .borderColor = Hex(0xFFFFFF, 0.16f)}},
        // border 12; for dark text
        {"Sprites/UI/Tooltip.png", Panel{.width = 64, .height = 64, .radius = 10, .border = 2, .top = Hex(0xFFF6DC),
                                         .bottom = Hex(0xF1DDAF), .borderColor = Hex(0x7A5230)}},
        // border 12
        {"Sprites/UI/InputField.png", Panel{.width = 64, .height = 48, .radius = 10, .border = 2,
                                            .top = Hex(0xE3E7F1), .bottom = Hex(0xFFFFFF),
                                            .borderColor = Hex(0x7F88A3), .inset = 4}},
        // border 8
        {"Sprites/UI/Slider_Track.png", Panel{.width = 64, .height = 16, .radius = 8, .border = 2,
                                              .top = Hex(0x0F1329), .bottom = Hex(0x2A3355),
                                              .borderColor = Hex(0x0A0C1C), .inset = 3}},
        {"Sprites/UI/Slider_Fill.png", TintBar(64, 16, 8)},  // border 8
        {"Sprites/UI/Slider_Handle.png", Knob{.size = 48, .color = Hex(0xF6F4EE), .rim = Hex(0x1C1A2B), .gloss = 0.6f}},
        // border 24; white, tinted on or off
        {"Sprites/UI/Switch_Track.png", Panel{.width = 96, .height = 48, .radius = 24, .border = 0, .top = Hex(0xE6E6E6),
                                              .bottom = kWhite, .inset = 4}},
        {"Sprites/UI/Switch_Knob.png", Knob{.size = 44, .color = kWhite, .rim = Hex(0xCDD2DD), .shadow = 0.45f,
                                            .gloss = 0.3f}},
        // border 14
        {"Sprites/UI/Checkbox.png", Panel{.width = 48, .height = 48, .radius = 10, .border = 3, .top = Hex(0xDDE2EE),
                                          .bottom = kWhite, .borderColor = Hex(0x1C1A2B), .inset = 3}},
        {"Sprites/UI/Checkmark.png", Icon{.kind = IconKind::Check, .size = 48}},
        // border 9
        {"Sprites/UI/Bar_Frame.png", Panel{.width = 64, .height = 20, .radius = 8, .border = 2, .top = Hex(0x0E1126),
                                           .bottom = Hex(0x232B4A), .borderColor = Hex(0x0A0C1C), .inset = 3}},
        {"Sprites/UI/Bar_Fill.png", TintBar(64, 20, 8)},  // border 9
        {"Sprites/UI/Cooldown.png", TintBar(96, 96, 18)},  // border 20
        // border 24
        {"Sprites/UI/Selection.png", Ornament{.kind = OrnamentKind::Selection, .color = Hex(0xFFCC3D)}},
        {"Sprites/UI/Spinner.png", Ornament{.kind = OrnamentKind::Spinner}},
        {"Sprites/UI/Medal_Gold.png", Medal{.metal = Hex(0xF6C343)}},
        {"Sprites/UI/Medal_Silver.png", Medal{.metal = Hex(0xC9D1DE)}},
        {"Sprites/UI/Medal_Bronze.png", Medal{.metal = Hex(0xD08A4E)}},
        {"Sprites/UI/RankBadge.png", Medal{.metal = Hex(0x6F7FA8), .ribbon = false}},
        {"Sprites/UI/Background_Menu.png", Backdrop{}},
        {"Sprites/UI/Background_Result.png", Ornament{.kind = OrnamentKind::Rays, .width = 512, .height = 512}},
        {"Images/Icons/Rewards/coin.png", Icon{.kind = IconKind::CoinPile, .size = 128}},
        {"Images/Icons/Rewards/gem.png", Icon{.kind = IconKind::GemPile, .size = 128}},

        IconAt("Coin", IconKind::Coin),
        IconAt("Gem", IconKind::Gem),
        IconAt("Energy", IconKind::Energy),
        IconAt("Close", IconKind::Close),
        IconAt("Pause", IconKind::Pause),
        IconAt("Settings", IconKind::Settings),
        IconAt("Trophy", IconKind::Trophy),
        IconAt("Mail", IconKind::Mail),
        IconAt("Wheel", IconKind::Wheel),
        IconAt("Info", IconKind::Info),
        IconAt("Missions", IconKind::Missions),
        IconAt("Social", IconKind::Social),
        IconAt("Plus", IconKind::Plus),
        IconAt("Minus", IconKind::Minus),
        IconAt("Eye", IconKind::Eye),
        IconAt("Play", IconKind::Play),
        IconAt("Swords", IconKind::Swords),
        IconAt("Target", IconKind::Target),
        IconAt("Music", IconKind::Music),
        IconAt("Sound", IconKind::Sound),
        IconAt("Bell", IconKind::Bell),
        IconAt("Vibration", IconKind::Vibration),
        IconAt("Globe", IconKind::Globe),
        IconAt("Logout", IconKind::Logout),
        IconAt("Support", IconKind::Support),
        IconAt("Lines", IconKind::Lines),
        IconAt("Star", IconKind::Star),
        IconAt("Clock", IconKind::Clock),
        IconAt("Check", IconKind::Check),
        IconAt("Lock", IconKind::Lock),
        IconAt("Skull", IconKind::Skull),
        IconAt("Crown", IconKind::Crown),
        IconAt("Hourglass", IconKind::Hourglass),
        IconAt("Wifi", IconKind::Wifi),
        IconAt("Tools", IconKind::Tools),
        IconAt("Update", IconKind::Update),
        IconAt("LoadoutShield", IconKind::LoadoutShield),
        IconAt("LoadoutPencil", IconKind::LoadoutPencil),

        // Pure colours a renderer pixel test compares exactly.
        {"Sprites/Fixture/RedSquare.png", Solid{.width = 64, .height = 64, .color = Hex(0xFF0000)}},
        {"Sprites/Fixture/BlueSquare.png", Solid{.width = 64, .height = 64, .color = Hex(0x0000FF)}},

        {"Sprites/Ground/Grass.png", Ground{.terrain = Terrain::Grass, .base = Hex(0x5FA640), .dark = Hex(0x3F7E2C),
                                            .light = Hex(0x86C35A), .seed = 11}},
        {"Sprites/Ground/Lane.png", Ground{.terrain = Terrain::Dirt, .base = Hex(0xC9A46A), .dark = Hex(0x9C7A48),
                                           .light = Hex(0xE3C795), .seed = 23}},

        {"Sprites/Characters/Knight", Character{.figure = kKnight}},
        {"Sprites/Characters/Archer", Character{.figure = kArcher}},
        {"Sprites/Characters/Mage", Character{.figure = kMage}},
        {"Sprites/Characters/Brute", Character{.figure = kBrute}},
        {"Sprites/Characters/Spearman", Character{.figure = kSpearman}},
        {"Sprites/Characters/Healer", Character{.figure = kHealer}},
        {"Sprites/Characters/Champion", Character{.figure = kChampion}},
        {"Sprites/Characters/Archmage", Character{.figure = kArchmage}},

        {"Sprites/Temple/Temple.png",
         Temple{.stone = Hex(0xD8CBB0), .roof = Hex(0x3F5A8C), .trim = Hex(0xE0B040), .crystal = Hex(0x7FE6FF)}},
        {"Sprites/Temple/Ruins.png", Temple{.stone = Hex(0xD8CBB0), .roof = Hex(0x3F5A8C), .trim = Hex(0xE0B040),
                                            .crystal = Hex(0x7FE6FF), .ruined = true}},

        {"Sprites/Powerups/Heal.png", Orb{.color = Hex(0x3FCB5A), .glyph = "\u271A"}},
        {"Sprites/Powerups/Damage.png", Orb{.color = Hex(0xE5483B), .glyph = "\u2694"}},
        {"Sprites/Powerups/Energy.png", Orb{.color = Hex(0xF2B632), .glyph = "\u26A1"}},
        {"Sprites/Powerups/NoCooldown.png", Orb{.color = Hex(0x35C6D9), .glyph = "\u21BB"}},

        {"Sprites/VFX/Glow.png", Effect{.kind = EffectKind::Glow}},
        {"Sprites/VFX/Spark.png", Effect{.kind = EffectKind::Spark, .color = Hex(0xFFE9A8)}},
        {"Sprites/VFX/Bolt.png", Effect{.kind = EffectKind::Bolt, .color = Hex(0xA8D8FF)}},
        {"Sprites/VFX/Shield.png", Effect{.kind = EffectKind::Shield, .color = Hex(0x8FE3FF)}},
        {"Sprites/VFX/Ring.png", Effect{.kind = EffectKind::Ring}},
        {"Sprites/VFX/Arrow.png", Effect{.kind = EffectKind::Arrow, .color = Hex(0xE8E2D0)}},
        // Animated effects in white: each effect template tints its clip.
        {"Sprites/VFX/Burst", EffectFrames{.motion = EffectMotion::Burst, .frames = 6}},
        {"Sprites/VFX/Splash", EffectFrames{.motion = EffectMotion::Splash, .frames = 5, .seed = 7}},
        {"Sprites/VFX/Puff", EffectFrames{.motion = EffectMotion::Puff, .frames = 6, .seed = 3}},
        {"Sprites/VFX/Sparkle", EffectFrames{.motion = EffectMotion::Sparkle, .frames = 6, .seed = 5}},

        // The level's minimap. The points are the lanes' waypoints in the scene "Meadow" (world x, z),
        // from the first temple's spawn points to the second's; keep the two in step.
        {"Images/Minimap/Meadow.png",
         Minimap{.extent = 44,
                 .lanes = {MapLane{{{-31, 4}, {-26, 8}, {-18, 13}, {-8, 15}, {8, 15}, {18, 13}, {26, 8}, {31, 4}}},
                           MapLane{{{-30, 0}, {30, 0}}},
                           MapLane{{{-31, -4}, {-26, -8}, {-18, -13}, {-8, -15}, {8, -15}, {18, -13}, {26, -8}, {31, -4}}}},
                 .temples = {{-34, 0}, {34, 0}},
                 .grass = Hex(0x4E8F37),
                 .lane = Hex(0xC9A46A),
                 .border = Hex(0x1C1A2B)}},

        // Avatar numbers start at 0: a user's avatar index is the file's number.
        Face(0, Hex(0x4A90D9), kLight, kDarkHair, Hex(0x2F4E8C), Hair::Short),
        Face(1, Hex(0xE36B5B), kFair, kBlond, Hex(0x8C2F39), Hair::Long),
        Face(2, Hex(0x5BBE7A), kBrown, kBlackHair, Hex(0x2D6A4F), Hair::Spiky),
        Face(3, Hex(0xF2B94B), kTan, kAuburn, Hex(0x9C5B1F), Hair::Bun),
        Face(4, Hex(0x9C6ADE), kDeep, kBlackHair, Hex(0x4B2C83), Hair::Bald, Extra::Beard),
        Face(5, Hex(0x4CC3C9), kFair, kAuburn, Hex(0x1F6E75), Hair::Short, Extra::Freckles),
        Face(6, Hex(0xEF8FB3), kLight, kBlackHair, Hex(0x8E3B62), Hair::Long, Extra::Glasses),
        Face(7, Hex(0x7D8CA3), kTan, kGrey, Hex(0x3C4658), Hair::Short, Extra::Beard),
        Face(8, Hex(0xF08A3E), kBrown, kDarkHair, Hex(0x8A4316), Hair::Mohawk),
        Face(9, Hex(0x6FB64A), kFair, kBlond, Hex(0x3D6B26), Hair::Spiky, Extra::Headband),
        Face(10, Hex(0x5E7CE2), kDeep, kDarkHair, Hex(0x2B3F8C), Hair::Bun, Extra::Glasses),
        Face(11, Hex(0xD95B8A), kLight, kAuburn, Hex(0x7A2B4B), Hair::Long, Extra::Freckles),
        Face(12, Hex(0xC9A13B), kTan, kBlackHair, Hex(0x6B5216), Hair::Bald, Extra::Glasses),

        // The two speakers of the tutorial: the champion and the archmage, large enough to stand
        // beside its lines.
        {"Sprites/Tutorial/Speaker_Champion.png",
         Portrait{.figure = kChampion, .size = 256, .background = Hex(0xF2D48A), .border = Hex(0x1C1A2B)}},
        {"Sprites/Tutorial/Speaker_Archmage.png",
         Portrait{.figure = kArchmage, .size = 256, .background = Hex(0xB4BEF0), .border = Hex(0x1C1A2B)}},

        // Unit skills show the unit; spells show a symbol.
        UnitIcon("Knight", kKnight, Hex(0x9DBBF2)),
        UnitIcon("Archer", kArcher, Hex(0xA8DDB0)),
        UnitIcon("Mage", kMage, Hex(0xCDB6F0)),
        UnitIcon("Brute", kBrute, Hex(0xF2B2A2)),
        UnitIcon("Spearman", kSpearman, Hex(0xF5D99A)),
        UnitIcon("Healer", kHealer, Hex(0xA9E6DC)),
        UnitIcon("Champion", kChampion, Hex(0xF2D48A)),
        UnitIcon("Archmage", kArchmage, Hex(0xB4BEF0)),
        SpellIcon("Fireball", "\u2739", Hex(0xEE6A2C)),
        SpellIcon("Lightning", "\u26A1", Hex(0x6C5CE0)),
        SpellIcon("Freeze", "\u2744", Hex(0x4AA8E8)),
        SpellIcon("Heal", "\u271A", Hex(0x3DBA5C)),
        SpellIcon("Rage", "\u2694", Hex(0xC93A3A)),
        SpellIcon("Haste", "\u27B9", Hex(0x2FB3A6)),
        SpellIcon("Shield", "\u2B1F", Hex(0x3D8BD9)),
        SpellIcon("Vanish", "\u25D0", Hex(0x6C7A8C)),
        SpellIcon("Arcane", "\u2726", Hex(0x9A4FD6)),
        SpellIcon("FireWind", "\u2668", Hex(0xE0782C)),
        SpellIcon("IceSpikes", "\u2748", Hex(0x57C3E0)),

        // Sounds: short blips and a jingle. Pitches are MIDI notes (60 is middle C).
        {"Sounds/UIClick.wav", Sound{.seconds = 0.06f, .voices = {
            {.length = 0.012f, .pitch = 91, .glide = -7, .wave = Waveform::Sine, .volume = 0.45f, .attack = 0.001f,
             .release = 0.03f, .decay = 40},
            {.length = 0.008f, .pitch = 120, .wave = Waveform::Noise, .volume = 0.12f, .attack = 0.0005f,
             .release = 0.01f, .decay = 80},
        }}},
        {"Sounds/Gameplay/Spawn.wav", Sound{.seconds = 0.4f, .voices = {
            {.length = 0.18f, .pitch = 62, .glide = 19, .wave = Waveform::Triangle, .volume = 0.35f, .release = 0.1f,
             .decay = 2},
            {.start = 0.10f, .length = 0.06f, .pitch = 86, .volume = 0.16f, .release = 0.08f, .decay = 10},
            {.start = 0.16f, .length = 0.06f, .pitch = 91, .volume = 0.15f, .release = 0.08f, .decay = 10},
            {.start = 0.22f, .length = 0.06f, .pitch = 98, .volume = 0.14f, .release = 0.1f, .decay = 10},
        }}},
        {"Sounds/Gameplay/Hit.wav", Sound{.seconds = 0.2f, .voices = {
            {.length = 0.1f, .pitch = 50, .glide = -12, .wave = Waveform::Sine, .volume = 0.7f, .attack = 0.001f,
             .release = 0.06f, .decay = 18},
            {.length = 0.05f, .pitch = 100, .wave = Waveform::Noise, .volume = 0.5f, .attack = 0.001f,
             .release = 0.05f, .decay = 30},
        }}},
        {"Sounds/Gameplay/Death.wav", Sound{.seconds = 0.65f, .voices = {
            {.length = 0.45f, .pitch = 69, .glide = -24, .wave = Waveform::Square, .volume = 0.16f, .release = 0.12f,
             .decay = 2.5f},
            {.length = 0.3f, .pitch = 84, .glide = -24, .wave = Waveform::Noise, .volume = 0.25f, .attack = 0.002f,
             .release = 0.15f, .decay = 6},
        }}},
        {"Sounds/Gameplay/Attack.wav", Sound{.seconds = 0.25f, .voices = {
            {.length = 0.14f, .pitch = 100, .glide = -22, .wave = Waveform::Noise, .volume = 0.4f, .attack = 0.03f,
             .release = 0.06f, .decay = 4},
            {.start = 0.02f, .length = 0.05f, .pitch = 76, .glide = -5, .wave = Waveform::Saw, .volume = 0.12f,
             .attack = 0.001f, .release = 0.04f, .decay = 25},
        }}},
        {"Sounds/Gameplay/Shoot.wav", Sound{.seconds = 0.22f, .voices = {
            {.length = 0.03f, .pitch = 79, .glide = -14, .wave = Waveform::Triangle, .volume = 0.4f, .attack = 0.001f,
             .release = 0.08f, .decay = 22},
            {.start = 0.01f, .length = 0.08f, .pitch = 110, .glide = -20, .wave = Waveform::Noise, .volume = 0.2f,
             .attack = 0.002f, .release = 0.05f, .decay = 12},
        }}},
        {"Sounds/Gameplay/Cast.wav", Sound{.seconds = 0.45f, .voices = {
            {.length = 0.25f, .pitch = 72, .glide = 12, .wave = Waveform::Sine, .volume = 0.3f, .attack = 0.02f,
             .release = 0.15f, .decay = 3},
            {.start = 0.05f, .length = 0.2f, .pitch = 79, .glide = 12, .wave = Waveform::Triangle, .volume = 0.15f,
             .attack = 0.02f, .release = 0.15f, .decay = 4},
        }}},
        {"Sounds/Gameplay/Fire.wav", Sound{.seconds = 0.6f, .voices = {
            {.length = 0.4f, .pitch = 96, .glide = -30, .wave = Waveform::Noise, .volume = 0.45f, .attack = 0.03f,
             .release = 0.15f, .decay = 2},
            {.length = 0.3f, .pitch = 45, .glide = -5, .wave = Waveform::Saw, .volume = 0.12f, .attack = 0.02f,
             .release = 0.1f, .decay = 4},
        }}},
        {"Sounds/Gameplay/Frost.wav", Sound{.seconds = 0.7f, .voices = {
            {.length = 0.5f, .pitch = 118, .glide = -10, .wave = Waveform::Noise, .volume = 0.3f, .attack = 0.05f,
             .release = 0.15f, .decay = 2},
            {.start = 0.05f, .length = 0.08f, .pitch = 96, .wave = Waveform::Sine, .volume = 0.15f, .release = 0.2f,
             .decay = 8},
            {.start = 0.15f, .length = 0.08f, .pitch = 101, .wave = Waveform::Sine, .volume = 0.12f, .release = 0.2f,
             .decay = 8},
        }}},
        {"Sounds/Gameplay/Lightning.wav", Sound{.seconds = 0.8f, .voices = {
            {.length = 0.06f, .pitch = 124, .wave = Waveform::Noise, .volume = 0.6f, .attack = 0.001f, .release = 0.1f,
             .decay = 10},
            {.start = 0.04f, .length = 0.4f, .pitch = 40, .glide = -6, .wave = Waveform::Noise, .volume = 0.5f,
             .attack = 0.01f, .release = 0.3f, .decay = 3},
        }}},
        {"Sounds/Gameplay/Shield.wav", Sound{.seconds = 0.6f, .voices = {
            {.length = 0.35f, .pitch = 64, .glide = 7, .wave = Waveform::Square, .volume = 0.08f, .attack = 0.03f,
             .release = 0.2f, .decay = 2},
            {.length = 0.35f, .pitch = 76, .glide = 7, .wave = Waveform::Sine, .volume = 0.25f, .attack = 0.03f,
             .release = 0.2f, .decay = 2},
        }}},
        {"Sounds/Gameplay/Heal.wav", Sound{.seconds = 0.7f, .voices = {
            {.length = 0.12f, .pitch = 76, .wave = Waveform::Sine, .volume = 0.25f, .release = 0.12f, .decay = 4},
            {.start = 0.1f, .length = 0.12f, .pitch = 81, .wave = Waveform::Sine, .volume = 0.22f, .release = 0.12f,
             .decay = 4},
            {.start = 0.2f, .length = 0.25f, .pitch = 88, .wave = Waveform::Sine, .volume = 0.2f, .release = 0.2f,
             .decay = 3},
        }}},
        {"Sounds/Gameplay/Buff.wav", Sound{.seconds = 0.5f, .voices = {
            {.length = 0.25f, .pitch = 55, .glide = 12, .wave = Waveform::Saw, .volume = 0.12f, .attack = 0.01f,
             .release = 0.15f, .decay = 3},
            {.start = 0.12f, .length = 0.15f, .pitch = 79, .wave = Waveform::Square, .volume = 0.08f, .release = 0.1f,
             .decay = 6},
        }}},
        {"Sounds/Gameplay/Vanish.wav", Sound{.seconds = 0.6f, .voices = {
            {.length = 0.4f, .pitch = 84, .glide = -24, .wave = Waveform::Sine, .volume = 0.25f, .attack = 0.01f,
             .release = 0.15f, .decay = 3},
            {.length = 0.3f, .pitch = 100, .glide = -20, .wave = Waveform::Noise, .volume = 0.12f, .attack = 0.05f,
             .release = 0.1f, .decay = 3},
        }}},
        {"Sounds/Gameplay/PowerUp.wav", Sound{.seconds = 0.6f, .voices = {
            {.length = 0.08f, .pitch = 72, .wave = Waveform::Square, .volume = 0.1f, .release = 0.05f, .decay = 6},
            {.start = 0.08f, .length = 0.08f, .pitch = 79, .wave = Waveform::Square, .volume = 0.1f, .release = 0.05f,
             .decay = 6},
            {.start = 0.16f, .length = 0.25f, .pitch = 84, .glide = 12, .wave = Waveform::Triangle, .volume = 0.25f,
             .release = 0.15f, .decay = 3},
        }}},
        {"Sounds/Gameplay/TempleExplosion.wav", Sound{.seconds = 1.6f, .voices = {
            {.length = 0.9f, .pitch = 70, .glide = -30, .wave = Waveform::Noise, .volume = 0.7f, .attack = 0.005f,
             .release = 0.6f, .decay = 1.5f},
            {.length = 0.6f, .pitch = 36, .glide = -12, .wave = Waveform::Sine, .volume = 0.6f, .attack = 0.005f,
             .release = 0.4f, .decay = 2},
            {.start = 0.25f, .length = 0.5f, .pitch = 90, .glide = -20, .wave = Waveform::Noise, .volume = 0.25f,
             .attack = 0.02f, .release = 0.4f, .decay = 3},
        }}},
        {"Sounds/RewardAppear.wav", Sound{.seconds = 1.3f, .voices = {
            {.start = 0.0f, .length = 0.1f, .pitch = 72, .wave = Waveform::Square, .volume = 0.1f, .decay = 6},
            {.start = 0.1f, .length = 0.1f, .pitch = 76, .wave = Waveform::Square, .volume = 0.1f, .decay = 6},
            {.start = 0.2f, .length = 0.1f, .pitch = 79, .wave = Waveform::Square, .volume = 0.1f, .decay = 6},
            {.start = 0.3f, .length = 0.1f, .pitch = 84, .wave = Waveform::Square, .volume = 0.1f, .decay = 6},
            {.start = 0.42f, .length = 0.5f, .pitch = 84, .wave = Waveform::Triangle, .volume = 0.25f,
             .release = 0.3f, .decay = 2},
            {.start = 0.42f, .length = 0.5f, .pitch = 88, .wave = Waveform::Triangle, .volume = 0.2f,
             .release = 0.3f, .decay = 2},
            {.start = 0.42f, .length = 0.5f, .pitch = 91, .wave = Waveform::Triangle, .volume = 0.2f,
             .release = 0.3f, .decay = 2},
            {.start = 0.42f, .length = 0.35f, .pitch = 124, .wave = Waveform::Noise, .volume = 0.05f, .attack = 0.01f,
             .release = 0.2f, .decay = 6},
        }}},

        // The wheel's ratchet: one soft wooden tick per segment that passes the pointer.
        {"Sounds/SpinWheel.wav", Sound{.seconds = 0.05f, .voices = {
            {.length = 0.006f, .pitch = 86, .glide = -5, .wave = Waveform::Triangle, .volume = 0.35f, .attack = 0.0005f,
             .release = 0.02f, .decay = 60},
            {.length = 0.004f, .pitch = 112, .wave = Waveform::Noise, .volume = 0.1f, .attack = 0.0005f,
             .release = 0.01f, .decay = 90},
        }}},
        // A popup rising into view: a soft upward sweep with a chime on top.
        {"Sounds/RewardPopupAppear.wav", Sound{.seconds = 0.55f, .voices = {
            {.length = 0.22f, .pitch = 67, .glide = 12, .wave = Waveform::Sine, .volume = 0.22f, .attack = 0.02f,
             .release = 0.12f, .decay = 3},
            {.length = 0.18f, .pitch = 90, .glide = 10, .wave = Waveform::Noise, .volume = 0.05f, .attack = 0.05f,
             .release = 0.1f, .decay = 4},
            {.start = 0.2f, .length = 0.15f, .pitch = 91, .wave = Waveform::Triangle, .volume = 0.16f, .release = 0.2f,
             .decay = 5},
        }}},
        // Victory: a rising major arpeggio that settles on a held C major chord.
        {"Sounds/MatchWon.wav", Sound{.seconds = 2.0f, .voices = {
            {.start = 0.0f, .length = 0.14f, .pitch = 60, .wave = Waveform::Triangle, .volume = 0.22f, .decay = 4},
            {.start = 0.15f, .length = 0.14f, .pitch = 64, .wave = Waveform::Triangle, .volume = 0.22f, .decay = 4},
            {.start = 0.3f, .length = 0.14f, .pitch = 67, .wave = Waveform::Triangle, .volume = 0.22f, .decay = 4},
            {.start = 0.45f, .length = 0.9f, .pitch = 72, .wave = Waveform::Triangle, .volume = 0.22f,
             .release = 0.5f, .decay = 1.2f},
            {.start = 0.45f, .length = 0.9f, .pitch = 76, .wave = Waveform::Sine, .volume = 0.16f, .attack = 0.02f,
             .release = 0.5f, .decay = 1.2f},
            {.start = 0.45f, .length = 0.9f, .pitch = 79, .wave = Waveform::Sine, .volume = 0.14f, .attack = 0.02f,
             .release = 0.5f, .decay = 1.2f},
            {.start = 0.45f, .length = 0.9f, .pitch = 48, .wave = Waveform::Sine, .volume = 0.2f, .attack = 0.01f,
             .release = 0.5f, .decay = 1.5f},
        }}},
        // Defeat: a slow falling minor line over a low held note, soft rather than harsh.
        {"Sounds/MatchLose.wav", Sound{.seconds = 2.2f, .voices = {
            {.start = 0.0f, .length = 0.3f, .pitch = 67, .wave = Waveform::Sine, .volume = 0.22f, .attack = 0.01f,
             .release = 0.1f, .decay = 1.5f},
            {.start = 0.35f, .length = 0.3f, .pitch = 63, .wave = Waveform::Sine, .volume = 0.22f, .attack = 0.01f,
             .release = 0.1f, .decay = 1.5f},
            {.start = 0.7f, .length = 0.3f, .pitch = 62, .wave = Waveform::Sine, .volume = 0.22f, .attack = 0.01f,
             .release = 0.1f, .decay = 1.5f},
            {.start = 1.05f, .length = 0.6f, .pitch = 60, .glide = -1, .wave = Waveform::Triangle, .volume = 0.2f,
             .attack = 0.02f, .release = 0.5f, .decay = 1.2f},
            {.start = 0.0f, .length = 1.6f, .pitch = 48, .wave = Waveform::Sine, .volume = 0.14f, .attack = 0.2f,
             .release = 0.5f, .decay = 0.6f},
        }}},
        // "Not yet": two gentle bell notes, the second a step higher and left hanging.
        {"Sounds/ComingSoon.wav", Sound{.seconds = 0.8f, .voices = {
            {.length = 0.12f, .pitch = 79, .wave = Waveform::Sine, .volume = 0.25f, .release = 0.15f, .decay = 5},
            {.start = 0.18f, .length = 0.2f, .pitch = 81, .wave = Waveform::Sine, .volume = 0.22f, .release = 0.3f,
             .decay = 4},
            {.start = 0.18f, .length = 0.2f, .pitch = 93, .wave = Waveform::Sine, .volume = 0.06f, .release = 0.3f,
             .decay = 6},
        }}},
        // A refused action: two short low notes stepping down, muted rather than buzzy.
        {"Sounds/ActionFailed.wav", Sound{.seconds = 0.35f, .voices = {
            {.length = 0.07f, .pitch = 55, .wave = Waveform::Triangle, .volume = 0.35f, .attack = 0.002f,
             .release = 0.04f, .decay = 8},
            {.start = 0.11f, .length = 0.1f, .pitch = 50, .wave = Waveform::Triangle, .volume = 0.35f, .attack = 0.002f,
             .release = 0.08f, .decay = 8},
        }}},
        // The battle starts: a drum hit under a bright rising fifth.
        {"Sounds/MatchBegins.wav", Sound{.seconds = 1.2f, .voices = {
            {.length = 0.2f, .pitch = 40, .glide = -10, .wave = Waveform::Sine, .volume = 0.5f, .attack = 0.001f,
             .release = 0.1f, .decay = 10},
            {.length = 0.06f, .pitch = 100, .wave = Waveform::Noise, .volume = 0.15f, .attack = 0.001f,
             .release = 0.05f, .decay = 25},
            {.start = 0.1f, .length = 0.15f, .pitch = 67, .wave = Waveform::Square, .volume = 0.07f, .release = 0.05f,
             .decay = 5},
            {.start = 0.28f, .length = 0.5f, .pitch = 74, .wave = Waveform::Triangle, .volume = 0.22f,
             .release = 0.35f, .decay = 2},
            {.start = 0.28f, .length = 0.5f, .pitch = 79, .wave = Waveform::Sine, .volume = 0.14f, .attack = 0.01f,
             .release = 0.35f, .decay = 2},
        }}},

        // Background tunes: one pass of the progression, looping without a seam.
        {"Sounds/MainBackground.wav",
         Tune{.bpm = 96,
              .chords = {{60, {0, 4, 7}}, {57, {0, 3, 7}}, {53, {0, 4, 7}}, {55, {0, 4, 7}}},
              .arpeggio = {0, 1, 2, 3, 2, 1, 2, 1},
              .leadVolume = 0.16f,
              .padVolume = 0.09f}},
        {"Sounds/GameBackground/1.wav",
         Tune{.bpm = 132,
              .chords = {{57, {0, 3, 7}}, {53, {0, 4, 7}}, {60, {0, 4, 7}}, {55, {0, 4, 7}}},
              .stepsPerBeat = 4,
              .arpeggio = {0, 1, 2, 1, 3, 2, 1, 2, 0, 1, 2, 3, 4, 3, 2, 1},
              .lead = Waveform::Square,
              .leadVolume = 0.07f,
              .padVolume = 0.07f,
              .bassVolume = 0.22f,
              .drumVolume = 0.25f}},
        {"Sounds/GameBackground/2.wav",
         Tune{.bpm = 132,
              .chords = {{53, {0, 4, 7}}, {55, {0, 4, 7}}, {57, {0, 3, 7}}, {52, {0, 3, 7}}},
              .stepsPerBeat = 4,
              .arpeggio = {0, 2, 1, 2, 0, 2, 3, 2, 1, 2, 3, 4, 3, 2, 1, -1},
              .lead = Waveform::Triangle,
              .leadVolume = 0.1f,
              .padVolume = 0.07f,
              .bassVolume = 0.22f,
              .drumVolume = 0.22f}},
        // The house ad: its frames and its bright, quick jingle (looped under the video).
        {"Images/Ads/HouseAd", AdFrames{}},
        {"Sounds/Ads/HouseAd.wav",
         Tune{.bpm = 140,
              .beatsPerChord = 2,
              .chords = {{60, {0, 4, 7}}, {65, {0, 4, 7}}, {67, {0, 4, 7}}, {60, {0, 4, 7, 12}}},
              .stepsPerBeat = 4,
              .arpeggio = {0, 1, 2, 3, 2, 1, 2, 3},
              .lead = Waveform::Square,
              .leadVolume = 0.08f,
              .padVolume = 0.08f,
              .bassVolume = 0.2f,
              .drumVolume = 0.2f}},
    };
    // Hands out a reference to the one table, so no strings, clip lists or voices are copied, and
    // references to single entries stay valid because the vector is const and never grows. Take
    // the result as const auto&; a plain auto would copy the whole table. When editing the tunes
    // above, keep the arpeggio in step with the chords: the house ad has 2 beats per chord at 4
    // steps per beat, so its 8 arpeggio entries fill one chord exactly. Its 4 chords make 8 beats,
    // at 140 beats per minute about 3.4 seconds per loop.
    return table;
}

}  // namespace generate
