#include "engine/backends/sdl/SdlUIPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/backends/sdl/SdlGlyphCache.h"
#include "engine/backends/sdl/SdlTextureCache.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

struct Letter {
    char32_t codepoint;
    Color color;
};

// Decodes UTF-8; a malformed sequence becomes U+FFFD and decoding resumes at the next byte.
void Decode(const std::string& s, Color color, std::vector<Letter>& out) {
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((c >> 6) != 2) ok = false;
            else cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back({0xFFFD, color});
            ++i;
            continue;
        }
        out.push_back({cp, color});
        i += static_cast<size_t>(extra) + 1;
    }
}

// Direction of a radial fill at `degrees` clockwise from straight down, in y-down coordinates.
Vector2 RadialEdge(float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    Vector2 d{-std::sin(a), std::cos(a)};
    float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return {(d.x / m + 1) * 0.5f, (d.y / m + 1) * 0.5f};
}
}  // namespace

std::vector<Vector2> SdlUIPainter::FillShape(FillMethod method, float amount) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0) return {};
    switch (method) {
    case FillMethod::Horizontal:
        return {{0, 0}, {amount, 0}, {amount, 1}, {0, 1}};
    case FillMethod::Vertical:
        return {{0, 1 - amount}, {1, 1 - amount}, {1, 1}, {0, 1}};
    case FillMethod::Radial360: {
        if (amount >= 1) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        float end = amount * 360.0f;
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
    if (c.clipped) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlUIPainter::DrawImage(const UIDrawCommand& c) {
    if (c.color.a <= 0 || c.rect.width <= 0 || c.rect.height <= 0) return;
    std::vector<Vector2> shape = c.filled ? FillShape(c.fillMethod, c.fillAmount) : FillShape(FillMethod::Horizontal, 1);
    if (shape.size() < 3) return;
    SDL_Texture* texture = textures_.Get(c.sprite);
    SDL_Color color = ToSdl(c.color);
    std::vector<SDL_Vertex> vertices;
    for (Vector2 p : shape)
        vertices.push_back({{c.rect.x + p.x * c.rect.width, c.rect.y + p.y * c.rect.height},
                            color,
                            {c.source.x + p.x * c.source.width, c.source.y + p.y * c.source.height}});
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlUIPainter::DrawText(const UIDrawCommand& c) {
    if (!glyphs_ || c.runs.empty()) return;
    const int size = std::max(1, c.fontSize);
    std::vector<Letter> letters;
    for (auto& run : c.runs) Decode(run.text, run.color, letters);

    auto advance = [&](const std::vector<Letter>& line, size_t from, size_t to) {
        int width = 0;
        for (size_t i = from; i < to; ++i) {
            const auto* g = glyphs_->GetGlyph(size, c.bold, line[i].codepoint);
            if (i > from) width += glyphs_->Kerning(size, c.bold, line[i - 1].codepoint, line[i].codepoint);
            width += g ? g->advance : 0;
        }
        return width;
    };

    // Hard lines, then greedy word wrap: a word that does not fit starts a new line.
    std::vector<std::vector<Letter>> lines(1);
    for (auto& l : letters) {
        if (l.codepoint == U'\n') lines.emplace_back();
        else if (l.codepoint != U'\r') lines.back().push_back(l);
    }
    std::vector<std::vector<Letter>> wrapped;
    const float limit = c.rect.width;
    for (auto& line : lines) {
        std::vector<Letter> current;
        size_t i = 0;
        while (i < line.size()) {
            size_t wordStart = i;
            while (i < line.size() && line[i].codepoint == U' ') ++i;
            while (i < line.size() && line[i].codepoint != U' ') ++i;
            std::vector<Letter> candidate = current;
            candidate.insert(candidate.end(), line.begin() + static_cast<long>(wordStart), line.begin() + static_cast<long>(i));
            if (current.empty() || limit <= 0 || advance(candidate, 0, candidate.size()) <= limit) {
                current = std::move(candidate);
                continue;
            }
            wrapped.push_back(std::move(current));
            size_t first = wordStart;
            while (first < i && line[first].codepoint == U' ') ++first;
            current.assign(line.begin() + static_cast<long>(first), line.begin() + static_cast<long>(i));
        }
        wrapped.push_back(std::move(current));
    }

    const int lineSkip = glyphs_->LineSkip(size, c.bold);
    const float blockHeight = static_cast<float>(lineSkip) * static_cast<float>(wrapped.size());
    int column = static_cast<int>(c.alignment) % 3, row = static_cast<int>(c.alignment) / 3;
    float top = row == 0 ? c.rect.y : row == 1 ? c.rect.y + (c.rect.height - blockHeight) * 0.5f : c.rect.y + c.rect.height - blockHeight;
    for (size_t n = 0; n < wrapped.size(); ++n) {
        const auto& line = wrapped[n];
        float width = static_cast<float>(advance(line, 0, line.size()));
        float pen = column == 0 ? c.rect.x : column == 1 ? c.rect.x + (c.rect.width - width) * 0.5f : c.rect.x + c.rect.width - width;
        float y = top + static_cast<float>(lineSkip) * static_cast<float>(n);
        for (size_t i = 0; i < line.size(); ++i) {
            if (i > 0) pen += static_cast<float>(glyphs_->Kerning(size, c.bold, line[i - 1].codepoint, line[i].codepoint));
            const auto* g = glyphs_->GetGlyph(size, c.bold, line[i].codepoint);
            if (!g) continue;
            if (g->texture) {
                SDL_Color color = ToSdl(line[i].color);
                SDL_SetTextureColorMod(g->texture, color.r, color.g, color.b);
                SDL_SetTextureAlphaMod(g->texture, color.a);
                SDL_FRect dst{std::round(pen) + static_cast<float>(g->offsetX), std::round(y), static_cast<float>(g->width),
                              static_cast<float>(g->height)};
                SDL_RenderCopyF(renderer_, g->texture, nullptr, &dst);
            }
            pen += static_cast<float>(g->advance);
        }
    }
}

}  // namespace engine
