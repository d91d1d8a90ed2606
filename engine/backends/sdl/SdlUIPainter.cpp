/*
 * Draws UI commands one at a time with the SDL renderer: Draw sets the clip, then hands over to
 * DrawImage or DrawText. Images become a polygon from FillShape, split into triangles; texts are
 * laid out with the glyph cache's metrics and drawn glyph by glyph. Both turn their corners around
 * the command's pivot, and drawCalls_ counts what was submitted.
 */
#include "engine/backends/sdl/SdlUIPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/backends/sdl/SdlGlyphCache.h"
#include "engine/backends/sdl/SdlTextureCache.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8Decoder.h"

namespace engine {

namespace {
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Direction of a radial fill at `degrees` clockwise from straight down, in y-down coordinates.
Vector2 RadialEdge(float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    // Dividing by the larger component pushes the direction out to the border of the square, then
    // -1..1 becomes 0..1. 0 degrees gives (0.5, 1), the bottom centre; 45 gives (0, 1), the bottom
    // left; 90 gives (0, 0.5).
    Vector2 d{-std::sin(a), std::cos(a)};
    float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return {(d.x / m + 1) * 0.5f, (d.y / m + 1) * 0.5f};
}
}  // namespace

// Returns the visible part as a polygon in 0..1 of the rect. Its first point must see all the
// others, because DrawImage fans triangles out from it.
std::vector<Vector2> SdlUIPainter::FillShape(FillMethod method, float amount) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0) return {};
    switch (method) {
    case FillMethod::Horizontal:
        return {{0, 0}, {amount, 0}, {amount, 1}, {0, 1}};
    case FillMethod::Vertical:
        // Fills from the bottom, as y points down: 0.25 covers y from 0.75 to 1.
        return {{0, 1 - amount}, {1, 1 - amount}, {1, 1}, {0, 1}};
    case FillMethod::Radial360: {
        // A full turn would end where it started, so the plain rect is used.
        if (amount >= 1) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        float end = amount * 360.0f;
        // For 0.5 the end is 180 degrees: the centre, (0.5, 1), the corners (0, 1) and (0, 0),
        // then (0.5, 0), which is the left half.
        std::vector<Vector2> fan{{0.5f, 0.5f}, RadialEdge(0)};
        // The corners the sector passes keep its edge on the rect's border.
        for (float corner : {45.0f, 135.0f, 225.0f, 315.0f})
            if (corner < end) fan.push_back(RadialEdge(corner));
        fan.push_back(RadialEdge(end));
        return fan;
    }
    }
    return {};
}

void SdlUIPainter::Draw(const UIDrawCommand& c) {
    if (c.clipped) {
        SDL_Rect clip{static_cast<int>(std::floor(c.clip.x)), static_cast<int>(std::floor(c.clip.y)),
                      static_cast<int>(std::ceil(c.clip.width)), static_cast<int>(std::ceil(c.clip.height))};
        if (clip.w <= 0 || clip.h <= 0) return;
        SDL_RenderSetClipRect(renderer_, &clip);
    }
    if (c.kind == UIDrawCommand::Kind::Image) DrawImage(c);
    else DrawText(c);
    // The clip belongs to this command alone; left set, it would cut the next unclipped one.
    if (c.clipped) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlUIPainter::DrawImage(const UIDrawCommand& c) {
    if (c.color.a <= 0 || c.rect.width <= 0 || c.rect.height <= 0) return;
    std::vector<Vector2> shape = c.filled ? FillShape(c.fillMethod, c.fillAmount) : FillShape(FillMethod::Horizontal, 1);
    // A fill amount of 0 gives no points, so nothing is drawn or counted.
    if (shape.size() < 3) return;
    SDL_Texture* texture = textures_.Get(c.sprite);
    SDL_Color color = ToSdl(c.color);
    std::vector<SDL_Vertex> vertices;
    for (Vector2 p : shape) {
        // The same point picks the place in the rect and in the source, so a partial fill crops
        // the picture instead of squeezing it. Only the position is turned.
        Vector2 at = RectGeometry::Turn({c.rect.x + p.x * c.rect.width, c.rect.y + p.y * c.rect.height}, c.pivot, c.rotation);
        vertices.push_back({{at.x, at.y}, color, {c.source.x + p.x * c.source.width, c.source.y + p.y * c.source.height}});
    }
    std::vector<int> indices;
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    ++drawCalls_;
}

void SdlUIPainter::DrawTurnedGlyph(SDL_Texture* texture, const SDL_FRect& dst, SDL_Color color, const UIDrawCommand& c) {
    // The glyph's quad turns with the text's rect; the colour rides on the vertices, and the
    // texture's own modulation is reset so it does not apply twice.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const Vector2 corners[4] = {{dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x + dst.w, dst.y + dst.h}, {dst.x, dst.y + dst.h}};
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex vertices[4];
    for (int k = 0; k < 4; ++k) {
        Vector2 at = RectGeometry::Turn(corners[k], c.pivot, c.rotation);
        vertices[k] = {{at.x, at.y}, color, uv[k]};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

void SdlUIPainter::DrawText(const UIDrawCommand& c) {
    if (!glyphs_ || c.runs.empty()) return;
    std::vector<char32_t> text;
    std::vector<Color> colors;
    for (auto& run : c.runs) {
        Utf8Decoder::Append(run.text, text);
        // Gives each code point just appended its run's colour. A red "ab" followed by a blue "c"
        // yields red, red, blue, so index i fits both arrays.
        colors.resize(text.size(), run.color);
    }
    TextLayoutSettings settings{std::max(1, c.fontSize), c.bold, c.alignment, c.wrap, c.truncate};
    TextLayout layout(std::move(text), glyphs_->metrics(), settings, c.rect);
    for (const auto& line : layout.lines()) {
        for (size_t i = line.begin; i < line.end; ++i) {
            // Control characters such as line feeds have no picture.
            if (layout.text()[i] < 0x20) continue;
            const auto* g = glyphs_->GetGlyph(settings.fontSize, c.bold, layout.text()[i]);
            if (!g || !g->texture) continue;
            SDL_Color color = ToSdl(colors[i]);
            // The cached texture is shared by texts of all colours, so the tint is set anew for
            // each glyph.
            SDL_SetTextureColorMod(g->texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(g->texture, color.a);
            // Whole pixels keep the unscaled glyph sharp: a pen at 10.4 with offset -1 puts the
            // left edge at 9.
            SDL_FRect dst{std::round(layout.penX(i)) + static_cast<float>(g->offsetX), std::round(line.y),
                          static_cast<float>(g->width), static_cast<float>(g->height)};
            if (c.rotation == 0) {
                SDL_RenderCopyF(renderer_, g->texture, nullptr, &dst);
            } else {
                DrawTurnedGlyph(g->texture, dst, color, c);
            }
            ++drawCalls_;
        }
    }
}

}  // namespace engine
