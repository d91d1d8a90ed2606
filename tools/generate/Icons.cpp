// The icon painter: a fresh canvas, the pen on its grid and the painter of the icon's kind.
#include "tools/generate/IconPainters.h"
#include "tools/generate/Painters.h"

namespace generate {
namespace {

// Returning the painter's void call ends each case, so no break is needed. There is no default: a
// compiler that warns about unhandled enumerators can then point out a kind added without a case,
// while a value that matches none draws nothing. A new kind needs its painter declared in
// IconPainters.h and a case here.
void PaintIcon(IconKind kind, IconPen& pen, Glyphs& glyphs) {
    switch (kind) {
        case IconKind::Coin: return PaintCoin(pen);
        case IconKind::Gem: return PaintGem(pen);
        case IconKind::Energy: return PaintEnergy(pen);
        case IconKind::Close: return PaintClose(pen);
        case IconKind::Pause: return PaintPause(pen);
        case IconKind::Settings: return PaintSettings(pen);
        case IconKind::Trophy: return PaintTrophy(pen);
        case IconKind::Mail: return PaintMail(pen);
        case IconKind::Wheel: return PaintWheel(pen);
        case IconKind::Info: return PaintInfo(pen);
        case IconKind::Missions: return PaintMissions(pen);
        case IconKind::Social: return PaintSocial(pen);
        case IconKind::Plus: return PaintPlus(pen);
        case IconKind::Minus: return PaintMinus(pen);
        case IconKind::Eye: return PaintEye(pen);
        case IconKind::Play: return PaintPlay(pen);
        case IconKind::Swords: return PaintSwords(pen);
        case IconKind::Target: return PaintTarget(pen);
        case IconKind::Music: return PaintMusic(pen);
        case IconKind::Sound: return PaintSound(pen);
        case IconKind::Bell: return PaintBell(pen);
        case IconKind::Vibration: return PaintVibration(pen);
        case IconKind::Globe: return PaintGlobe(pen);
        case IconKind::Logout: return PaintLogout(pen);
        // The one painter that draws a font symbol, and so the reason the glyphs are passed down
        // to this function.
        case IconKind::Support: return PaintSupport(pen, glyphs);
        case IconKind::Lines: return PaintLines(pen);
        case IconKind::Star: return PaintStar(pen);
        case IconKind::Clock: return PaintClock(pen);
        case IconKind::Check: return PaintCheck(pen);
        case IconKind::Lock: return PaintLock(pen);
        case IconKind::Skull: return PaintSkull(pen);
        case IconKind::Crown: return PaintCrown(pen);
        case IconKind::Hourglass: return PaintHourglass(pen);
        case IconKind::Wifi: return PaintWifi(pen);
        case IconKind::Tools: return PaintTools(pen);
        case IconKind::Update: return PaintUpdate(pen);
        case IconKind::CoinPile: return PaintCoinPile(pen);
        case IconKind::GemPile: return PaintGemPile(pen);
        case IconKind::LoadoutShield: return PaintLoadoutShield(pen);
        case IconKind::LoadoutPencil: return PaintLoadoutPencil(pen);
    }
}

}  // namespace

// The canvas is square because the pen derives its scale from the width and uses it for both axes;
// a size of 128 gives 2 pixels per grid unit. The pen refers to the local canvas, so the canvas is
// declared first and returned once painting is done.
Canvas Draw(const Icon& r, Glyphs& glyphs) {
    Canvas canvas(r.size, r.size);
    IconPen pen(canvas);
    PaintIcon(r.kind, pen, glyphs);
    return canvas;
}

}  // namespace generate
