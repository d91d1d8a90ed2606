// The icon painters, grouped by theme in IconsEconomy.cpp, IconsControls.cpp, IconsMenu.cpp and
// IconsStatus.cpp; Icons.cpp picks one by kind. All draw on the 64-unit grid of an IconPen.
#pragma once
#include <vector>

#include "tools/generate/IconPen.h"

namespace generate {

// The corners of a star with `points` points, the first at `turn` degrees (180 points up).
inline std::vector<Vec2> StarPoints(Vec2 centre, int points, float outer, float inner, float turn = 180) {
    std::vector<Vec2> out;
    for (int i = 0; i < points * 2; ++i)
        out.push_back(centre + Vec2::FromAngle(turn + 180.0f * i / points) * (i % 2 == 0 ? outer : inner));
    return out;
}

// Shared colours, so icons of one screen agree.
constexpr Color kGold = Hex(0xF6C343), kIconWhite = Hex(0xF6F4EE), kIconRed = Hex(0xE5483B),
                kIconGreen = Hex(0x4CC35A), kIconBlue = Hex(0x3D8BD9), kIconViolet = Hex(0x8E5BE0),
                kMetal = Hex(0xB8BCC8), kWood = Hex(0x9A6B3A);

void PaintCoin(IconPen& pen);
void PaintGem(IconPen& pen);
void PaintEnergy(IconPen& pen);
void PaintTrophy(IconPen& pen);
void PaintStar(IconPen& pen);
void PaintCrown(IconPen& pen);
void PaintLock(IconPen& pen);
void PaintCoinPile(IconPen& pen);
void PaintGemPile(IconPen& pen);

void PaintClose(IconPen& pen);
void PaintPause(IconPen& pen);
void PaintPlus(IconPen& pen);
void PaintMinus(IconPen& pen);
void PaintPlay(IconPen& pen);
void PaintCheck(IconPen& pen);
void PaintEye(IconPen& pen);
void PaintInfo(IconPen& pen);
void PaintSupport(IconPen& pen, Glyphs& glyphs);
void PaintSettings(IconPen& pen);

void PaintMail(IconPen& pen);
void PaintWheel(IconPen& pen);
void PaintMissions(IconPen& pen);
void PaintSocial(IconPen& pen);
void PaintSwords(IconPen& pen);
void PaintTarget(IconPen& pen);
void PaintLines(IconPen& pen);
void PaintGlobe(IconPen& pen);
void PaintLogout(IconPen& pen);

void PaintMusic(IconPen& pen);
void PaintSound(IconPen& pen);
void PaintBell(IconPen& pen);
void PaintVibration(IconPen& pen);
void PaintClock(IconPen& pen);
void PaintSkull(IconPen& pen);
void PaintHourglass(IconPen& pen);
void PaintWifi(IconPen& pen);
void PaintTools(IconPen& pen);
void PaintUpdate(IconPen& pen);

// The player info screen's (IconsLoadout.cpp).
void PaintLoadoutShield(IconPen& pen);
void PaintLoadoutPencil(IconPen& pen);

}  // namespace generate
