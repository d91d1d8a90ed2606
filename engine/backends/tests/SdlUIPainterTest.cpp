/*
 * Draws UI commands through SdlUIPainter into a 400x300 frame under SDL's dummy video driver and
 * checks the pixels that come back. Paint clears the frame, draws the commands in order and copies
 * the result into `pixels`. At, Lit, LitCentre and SavePng read only that copy, so they need a
 * Paint first and describe the latest one. Text expectations come partly from a TextLayout built
 * with the same glyph metrics or taken from the label itself, which ties the drawn ink to the
 * measured layout. The last test needs no window and checks the geometry of FillShape alone.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>

#include "engine/backends/sdl/SdlGlyphCache.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/SdlTextureCache.h"
#include "engine/backends/sdl/SdlUIPainter.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8Decoder.h"
#include "engine/ui/tests/UIFixture.h"

namespace engine::test {
namespace {

// Paints single draw commands on a black 400x300 software frame and reads the pixels back.
struct SdlUIPainterTest : ::testing::Test {
    World world;
    // Declared in order of dependence: the caches are built on this window's SDL renderer, and the
    // painter on the renderer and both caches.
    std::unique_ptr<SdlRenderer> window;
    std::unique_ptr<SdlTextureCache> textures;
    std::unique_ptr<SdlGlyphCache> glyphs;
    std::unique_ptr<SdlUIPainter> painter;
    std::vector<Uint8> pixels;

    void SetUp() override {
        // Must be set before SdlRenderer brings up SDL video, so that the test runs on a machine
        // without a display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        window = std::make_unique<SdlRenderer>(400, 300, "painter test");
        textures = std::make_unique<SdlTextureCache>(window->sdlRenderer());
        glyphs = std::make_unique<SdlGlyphCache>(window->sdlRenderer(), LANEFALL_DEFAULT_FONT);
        painter = std::make_unique<SdlUIPainter>(window->sdlRenderer(), *textures, glyphs.get());
    }
    void TearDown() override {
        // Released in reverse order of creation, so that nothing is destroyed while something
        // built on it still exists.
        painter.reset();
        glyphs.reset();
        textures.reset();
        window.reset();
    }
    // The black clear is what lets Lit treat every non-black pixel as painted. The frame is read
    // back straight after drawing, without being presented.
    void Paint(const std::vector<UIDrawCommand>& commands) {
        SDL_Renderer* r = window->sdlRenderer();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (auto& c : commands) painter->Draw(c);
        pixels.assign(400 * 300 * 4, 0);
        // RGBA32 fixes the byte order in memory to R, G, B, A on every platform, which At relies
        // on. A failed assertion here leaves only Paint, not the calling test; the buffer already
        // has its full size by then, so later reads stay in range.
        ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), 400 * 4), 0);
    }
    SDL_Color At(int x, int y) const {
        // Rows are packed without padding: At(50, 200) starts at byte (200 * 400 + 50) * 4 =
        // 320200. There is no range check, so x must be in 0..399 and y in 0..299.
        const Uint8* p = &pixels[(static_cast<size_t>(y) * 400 + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    bool Lit(int x, int y) const {
        SDL_Color c = At(x, y);
        // Alpha is left out because the cleared background is opaque too. The channels are
        // promoted to int, so the sum cannot wrap.
        return c.r + c.g + c.b > 0;
    }
    // Centre of the lit pixels inside `r`; count in z.
    Vector3 LitCentre(Rect r, bool (*match)(SDL_Color) = nullptr) const {
        double sx = 0, sy = 0;
        int n = 0;
        // The bounds are truncated to whole pixels, and the right and bottom edges are excluded.
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                if (match ? match(At(x, y)) : Lit(x, y)) {
                    sx += x;
                    sy += y;
                    ++n;
                }
        // With no matching pixel there is nothing to divide by and the result is Vector3{}, so
        // callers check z before they use the centre.
        return n ? Vector3{static_cast<float>(sx / n), static_cast<float>(sy / n), static_cast<float>(n)} : Vector3{};
    }
    // With LANEFALL_PAINTER_PNG=file set, the frame goes to that file with `suffix` appended.
    void SavePng(const char* suffix = "") const {
        const char* png = std::getenv("LANEFALL_PAINTER_PNG");
        if (!png) return;
        // The surface borrows `pixels` instead of copying it, so freeing the surface leaves the
        // buffer alone. The const_cast is needed only because SDL takes a non-const pointer.
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Uint8*>(pixels.data()), 400, 300, 32, 400 * 4,
                                                               SDL_PIXELFORMAT_RGBA32);
        // The suffix goes after the whole name, extension included: "out.png" with "-field.png"
        // becomes "out.png-field.png".
        IMG_SavePNG(shot, (std::string(png) + suffix).c_str());
        SDL_FreeSurface(shot);
    }
    // Leaves `kind` and `sprite` at their defaults, which gives a plain rectangle in `color` until
    // a test assigns a sprite.
    static UIDrawCommand Image(Rect rect, Color color) {
        UIDrawCommand c;
        c.rect = rect;
        c.color = color;
        return c;
    }
    static UIDrawCommand Text(Rect rect, std::vector<TextRun> runs, TextAnchor alignment, int size = 24) {
        UIDrawCommand c;
        c.kind = UIDrawCommand::Kind::Text;
        c.rect = rect;
        c.runs = std::move(runs);
        c.alignment = alignment;
        c.fontSize = size;
        return c;
    }
};

// The sides differ, so a mix-up of the axes would show. Probe (0.25, 0.75) lands on pixel (150,
// 175).
const Rect kBox{100, 100, 200, 100};

TEST_F(SdlUIPainterTest, FilledImagesShowOnlyTheirFilledPart) {
    // Probe points in 0..1 of the box (y down) and whether each is painted.
    struct Probe { float u, v; bool painted; };
    struct Case { FillMethod method; float amount; std::vector<Probe> probes; };
    // Horizontal fills from the left: 0.25 of 200 px covers x 100 to 150, so u = 0.2 (x 140) is
    // painted and u = 0.3 (x 160) is not. Vertical fills from the bottom: 0.5 covers y 150 to 200.
    // The full radial case probes near two opposite corners, which a circle inscribed in the box
    // would miss.
    const Case cases[] = {
        {FillMethod::Horizontal, 0.25f, {{0.05f, 0.5f, true}, {0.2f, 0.9f, true}, {0.3f, 0.5f, false}, {0.9f, 0.5f, false}}},
        {FillMethod::Vertical, 0.5f, {{0.5f, 0.9f, true}, {0.1f, 0.6f, true}, {0.5f, 0.4f, false}, {0.9f, 0.1f, false}}},
        // From the bottom centre, clockwise: a quarter is the bottom-left quadrant.
        {FillMethod::Radial360, 0.25f, {{0.25f, 0.75f, true}, {0.25f, 0.25f, false}, {0.75f, 0.25f, false}, {0.75f, 0.75f, false}}},
        {FillMethod::Radial360, 0.75f, {{0.25f, 0.75f, true}, {0.25f, 0.25f, true}, {0.75f, 0.25f, true}, {0.75f, 0.75f, false}}},
        {FillMethod::Radial360, 1.0f, {{0.05f, 0.05f, true}, {0.95f, 0.95f, true}}},
        {FillMethod::Horizontal, 0.0f, {{0.05f, 0.5f, false}, {0.5f, 0.5f, false}}},
    };
    for (const auto& c : cases) {
        UIDrawCommand cmd = Image(kBox, Color(1, 0, 0));
        cmd.filled = true;
        cmd.fillMethod = c.method;
        cmd.fillAmount = c.amount;
        Paint({cmd});
        for (const auto& p : c.probes) {
            int x = static_cast<int>(kBox.x + p.u * kBox.width), y = static_cast<int>(kBox.y + p.v * kBox.height);
            // Compares with full red exactly, so a pixel blended with the background counts as not
            // painted.
            EXPECT_EQ(At(x, y).r == 255, p.painted) << "method " << static_cast<int>(c.method) << " amount " << c.amount
                                                    << " at (" << p.u << ", " << p.v << ")";
        }
    }
}

TEST_F(SdlUIPainterTest, SpritesAreTintedAndClipRectsCut) {
    auto white = Sprite::Solid(4, 4, Color::White());
    auto green = Sprite::Solid(4, 4, Color(0, 1, 0));
    // The sprite is white, so the red read back at (50, 50) can only come from the command's
    // colour.
    UIDrawCommand tinted = Image({0, 0, 100, 100}, Color(1, 0, 0));
    tinted.sprite = white;
    UIDrawCommand plain = Image({150, 0, 100, 100}, Color::White());
    plain.sprite = green;
    UIDrawCommand cut = Image({0, 150, 200, 100}, Color(0, 0, 1));
    cut.clipped = true;
    // Covers the left half of the rectangle: x 50 lies inside it and x 150 outside.
    cut.clip = {0, 150, 100, 100};
    Paint({tinted, plain, cut});
    EXPECT_EQ(At(50, 50).r, 255);
    EXPECT_EQ(At(50, 50).g, 0);
    EXPECT_EQ(At(200, 50).g, 255);
    EXPECT_EQ(At(200, 50).r, 0);
    EXPECT_EQ(At(50, 200).b, 255);
    EXPECT_FALSE(Lit(150, 200)) << "outside the clip rect";
    // A changed sprite is uploaded again.
    green->mutableRgba().assign(green->rgba().size(), 255);
    ++green->version;
    Paint({plain});
    EXPECT_EQ(At(200, 50).r, 255);
}

TEST_F(SdlUIPainterTest, TextSitsWhereItsAlignmentPutsIt) {
    const Rect box{20, 20, 360, 260};
    struct Case { TextAnchor anchor; float u, v; };  // expected centre in 0..1 of the box
    const Case cases[] = {{TextAnchor::UpperLeft, 0.0f, 0.0f}, {TextAnchor::MiddleCenter, 0.5f, 0.5f},
                          {TextAnchor::LowerRight, 1.0f, 1.0f}, {TextAnchor::MiddleLeft, 0.0f, 0.5f}};
    for (const auto& c : cases) {
        Paint({Text(box, {{"Lanefall", Color::White()}}, c.anchor)});
        Vector3 centre = LitCentre(box);
        // Stops here when hardly anything was drawn, since the centre would then mean nothing.
        ASSERT_GT(centre.z, 50) << "text drew pixels";
        // The word is about 100 px wide and 24 px tall; its centre is half that in from the edge.
        float expectX = box.x + c.u * box.width + (c.u == 0 ? 50 : c.u == 1 ? -50 : 0);
        float expectY = box.y + c.v * box.height + (c.v == 0 ? 14 : c.v == 1 ? -14 : 0);
        EXPECT_NEAR(centre.x, expectX, 25) << "anchor " << static_cast<int>(c.anchor);
        EXPECT_NEAR(centre.y, expectY, 10) << "anchor " << static_cast<int>(c.anchor);
    }
}

TEST_F(SdlUIPainterTest, ColouredRunsFollowEachOtherAndLongTextWraps) {
    Paint({Text({10, 10, 380, 40}, {{"Red ", Color(1, 0, 0)}, {"Blue", Color(0, 0, 1)}}, TextAnchor::UpperLeft)});
    // The gap between the two thresholds leaves out the dim pixels at glyph edges, so each match
    // counts only clear ink of its own run.
    Vector3 red = LitCentre({10, 10, 380, 40}, [](SDL_Color c) { return c.r > 128 && c.b < 64; });
    Vector3 blue = LitCentre({10, 10, 380, 40}, [](SDL_Color c) { return c.b > 128 && c.r < 64; });
    ASSERT_GT(red.z, 20);
    ASSERT_GT(blue.z, 20);
    EXPECT_LT(red.x, blue.x);

    const Rect narrow{10, 10, 120, 280};
    Paint({Text(narrow, {{"one two three", Color::White()}}, TextAnchor::UpperLeft)});
    int lastLitRow = 0;
    // Rows are visited from top to bottom, so the last assignment holds the lowest lit row.
    for (int y = 10; y < 290; ++y)
        for (int x = 0; x < 400; ++x)
            if (Lit(x, y)) lastLitRow = y;
    EXPECT_GT(lastLitRow, 10 + 2 * 24) << "three words in 120 px take three lines";
    // The box ends at x = 130; the scan starts at 140 to allow for a glyph that overhangs its
    // advance a little.
    for (int y = 0; y < 300; ++y)
        for (int x = 140; x < 400; ++x) ASSERT_FALSE(Lit(x, y)) << "nothing runs past the wrapped width at " << x << "," << y;
}

// The painter draws from the same TextLayout that headless code measures: each line's ink sits
// inside the line box the layout gives, and no ink falls outside every box.
TEST_F(SdlUIPainterTest, PaintedLinesAreTheMeasuredLayout) {
    const Rect box{10, 10, 150, 280};
    // One string brings together multi-byte characters, angle brackets, a word too long for the
    // 150 px box and an explicit line break.
    UIDrawCommand c = Text(box, {{"Мир <b> and a verylongwordthatbreaks\nend", Color::White()}}, TextAnchor::UpperCenter, 20);
    Paint({c});
    std::vector<char32_t> text;
    for (auto& run : c.runs) Utf8Decoder::Append(run.text, text);
    // Size, alignment and box must repeat those of the command, or the boxes compared below would
    // belong to a different layout.
    TextLayout layout(text, glyphs->metrics(), {20, false, TextAnchor::UpperCenter, true, false}, box);
    ASSERT_GE(layout.lines().size(), 4u);
    int inside = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            if (!Lit(x, y)) continue;
            bool inLine = false;
            for (auto& line : layout.lines())
                inLine = inLine || (x >= line.x - 3 && x <= line.x + line.width + 3 && y >= line.y &&
                                    y < line.y + static_cast<float>(layout.lineHeight()));
            ASSERT_TRUE(inLine) << "ink at " << x << "," << y << " outside the measured lines";
            ++inside;
        }
    // A blank frame would pass the loop above without checking anything, so a minimum of ink is
    // required.
    EXPECT_GT(inside, 200);
    SavePng();
}

TEST_F(SdlUIPainterTest, AFocusedFieldShowsItsSelectionBehindTheTextAndItsCaret) {
    UIWorld ui(400, 300);
    ui.Load(R"({"name": "Canvas", "rectTransform": {}, "components": [{"type": "Canvas"}],
      "children": [{"name": "Field", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                    "anchoredPosition": [20, -40], "sizeDelta": [360, 50]},
        "components": [{"type": "Image", "color": [0.9, 0.9, 0.9, 1]},
                       {"type": "InputField", "textComponent": "Text", "text": "Hello мир", "caretWidth": 2}],
        "children": [{"name": "Text", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-16, 0]},
                      "components": [{"type": "Text", "fontSize": 32, "alignment": "MiddleLeft", "color": [0.1, 0.1, 0.1, 1]}]}]}]})");
    auto* field = UITestDriver::Find(ui.world, "Canvas/Field")->GetComponent<InputField>();
    ui.world.Subsystem<EventSystem>().SetSelected(field->gameObject());
    // The first call puts the caret at 2; the second extends the selection from there to 5, so
    // "llo" is selected and the caret stands at 5.
    field->SetCaretPosition(2);
    field->SetCaretPosition(5, true);
    std::vector<UIDrawCommand> commands;
    BuildUIDrawCommands(ui.world, ui.screen(), commands);
    Paint(commands);
    SavePng("-field.png");

    // The qualification is needed because the fixture's static Text function hides the component
    // type of the same name.
    engine::Text* label = UITestDriver::Find(ui.world, "Canvas/Field/Text")->GetComponent<engine::Text>();
    TextLayout layout = label->Layout(label->rectTransform()->ScreenRect(ui.screen()));
    const auto& line = layout.lines().at(0);
    const float top = line.y, bottom = line.y + static_cast<float>(layout.lineHeight());
    // Rounded because the pixels are probed at whole columns.
    const float from = std::round(layout.penX(2)), to = std::round(layout.penX(5));
    // The field's grey of 0.9 is about 230 in each channel, so `r < 200` rules it out; the text's
    // 0.1 is about 26, well inside the limit for ink.
    auto highlight = [](SDL_Color c) { return c.b > 200 && c.r < 200; };
    auto ink = [](SDL_Color c) { return c.r < 80 && c.g < 80 && c.b < 80; };
    // The highlight fills the selected glyphs' cells around their ink, and only them.
    Vector3 inside = LitCentre({from, top, to - from, bottom - top}, highlight);
    // Less than the full area is asked for, because glyphs and their soft edges cover part of the
    // highlight.
    EXPECT_GT(inside.z, (to - from) * (bottom - top) * 0.4f);
    EXPECT_GT(LitCentre({from, top, to - from, bottom - top}, ink).z, 20);
    EXPECT_EQ(LitCentre({line.x, top, from - line.x - 1, bottom - top}, highlight).z, 0);
    // Starts 4 px to the right to get past the 2 px caret standing at `to`.
    EXPECT_EQ(LitCentre({to + 4, top, 100, bottom - top}, highlight).z, 0);
    // The caret: a dark bar 2 pixels wide at the pen position of character 5, down the whole line.
    int caretDark = 0;
    for (int y = static_cast<int>(top); y < static_cast<int>(bottom); ++y) caretDark += ink(At(static_cast<int>(to), y)) ? 1 : 0;
    // Each row adds at most one, so equality means that the bar has no gap over the whole line
    // height.
    EXPECT_EQ(caretDark, layout.lineHeight());
}

TEST(SdlUIPainter, FillShapeCoversTheRequestedFraction) {
    // Sums the triangles (fan[0], fan[i], fan[i + 1]), each half of a cross product: a unit square
    // gives 0.5 + 0.5 = 1. Winding does not matter, but overlapping triangles would count twice.
    // Writing `i + 1 < size` avoids unsigned wrap on an empty fan.
    auto area = [](const std::vector<Vector2>& fan) {
        float a = 0;
        for (size_t i = 1; i + 1 < fan.size(); ++i) {
            Vector2 u = fan[i] - fan[0], v = fan[i + 1] - fan[0];
            a += 0.5f * std::fabs(u.x * v.y - u.y * v.x);
        }
        return a;
    };
    // A zero fill yields no points at all rather than a fan of zero area.
    EXPECT_TRUE(SdlUIPainter::FillShape(FillMethod::Radial360, 0).empty());
    for (float amount : {0.125f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        EXPECT_NEAR(area(SdlUIPainter::FillShape(FillMethod::Horizontal, amount)), amount, 1e-5f);
        EXPECT_NEAR(area(SdlUIPainter::FillShape(FillMethod::Vertical, amount)), amount, 1e-5f);
        // On a square, equal angles from the centre cut equal areas at multiples of 1/8.
        EXPECT_NEAR(area(SdlUIPainter::FillShape(FillMethod::Radial360, amount)), amount, 1e-5f);
    }
}

}  // namespace
}  // namespace engine::test
