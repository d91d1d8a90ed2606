#include "engine/render/WorldDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/render/PlaneRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
struct ClipVertex {
    Vector4 clip;  // clip space: visible where -w <= x, y <= w and z >= -w
    Vector2 uv;
};

constexpr std::array<Vector2, 4> kQuadUvs{Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}};

// Signed distances to the planes that bound the view: near, left, right, bottom, top. The sides
// sit a little outside the screen: an edge exactly on the border can lose its last pixel row to
// a rasterizer's fill rule, while a few pixels more are cut by the backend's own viewport.
constexpr float kGuard = WorldDrawList::kGuardBand;
using PlaneDistance = float (*)(const Vector4&);
constexpr PlaneDistance kViewPlanes[] = {
    [](const Vector4& c) { return c.z + c.w; },          [](const Vector4& c) { return c.w * kGuard + c.x; },
    [](const Vector4& c) { return c.w * kGuard - c.x; }, [](const Vector4& c) { return c.w * kGuard + c.y; },
    [](const Vector4& c) { return c.w * kGuard - c.y; },
};

// Sutherland-Hodgman against one plane. Interpolating in clip space, before the divide by w,
// keeps the new vertices' uvs perspective-correct.
std::vector<ClipVertex> ClipAgainst(const std::vector<ClipVertex>& in, PlaneDistance distance) {
    std::vector<ClipVertex> out;
    for (size_t i = 0; i < in.size(); ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % in.size()];
        float da = distance(a.clip), db = distance(b.clip);
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            float t = da / (da - db);
            Vector4 c{a.clip.x + (b.clip.x - a.clip.x) * t, a.clip.y + (b.clip.y - a.clip.y) * t,
                      a.clip.z + (b.clip.z - a.clip.z) * t, a.clip.w + (b.clip.w - a.clip.w) * t};
            out.push_back({c, a.uv + (b.uv - a.uv) * t});
        }
    }
    return out;
}

template <class T> T Bilinear(const std::array<T, 4>& q, float u, float v) {
    T top = q[0] + (q[1] - q[0]) * u, bottom = q[3] + (q[2] - q[3]) * u;
    return top + (bottom - top) * v;
}

// Appends a quad (cut into segU x segV cells) to the item as triangles.
void AppendQuad(WorldDrawItem& item, const Camera& camera, const std::array<Vector3, 4>& corners,
                const std::array<Vector2, 4>& uvs, int segU, int segV, Vector2 screen) {
    for (int j = 0; j < segV; ++j)
        for (int i = 0; i < segU; ++i) {
            float u0 = static_cast<float>(i) / segU, u1 = static_cast<float>(i + 1) / segU;
            float v0 = static_cast<float>(j) / segV, v1 = static_cast<float>(j + 1) / segV;
            std::array<Vector3, 4> cell{Bilinear(corners, u0, v0), Bilinear(corners, u1, v0), Bilinear(corners, u1, v1),
                                        Bilinear(corners, u0, v1)};
            std::array<Vector2, 4> cellUv{Bilinear(uvs, u0, v0), Bilinear(uvs, u1, v0), Bilinear(uvs, u1, v1),
                                          Bilinear(uvs, u0, v1)};
            auto polygon = WorldDrawList::Project(camera, cell, cellUv, screen);
            int base = static_cast<int>(item.vertices.size());
            for (int k = 1; k + 1 < static_cast<int>(polygon.size()); ++k) item.indices.insert(item.indices.end(), {base, base + k, base + k + 1});
            item.vertices.insert(item.vertices.end(), polygon.begin(), polygon.end());
        }
}
}  // namespace

bool WorldDrawList::ShadowQuad(const std::array<Vector3, 4>& c, const std::array<Vector2, 4>& uv, float groundY,
                               std::array<Vector3, 4>& corners, std::array<Vector2, 4>& uvs) {
    // The light stands high to one side of the usual battle camera (which looks along +x), so a
    // shadow falls beside its caster on screen rather than behind it.
    const Vector3 away{0.35f, 0, 0.9f};
    const float top = c[0].y, bottom = c[3].y;
    if (top <= groundY || top <= bottom) return false;
    // How far down the quad the ground cuts it: the sprite's feet stand there.
    const float cut = std::clamp((top - groundY) / (top - bottom), 0.0f, 1.0f);
    auto at = [&](int upper, int lower) { return c[upper] + (c[lower] - c[upper]) * cut; };
    auto uvAt = [&](int upper, int lower) { return uv[upper] + (uv[lower] - uv[upper]) * cut; };
    auto ground = [&](Vector3 p) { return Vector3{p.x, groundY + 0.01f, p.z}; };
    const Vector3 footLeft = ground(at(0, 3)), footRight = ground(at(1, 2));
    const Vector3 thrown = away * ((top - std::max(groundY, bottom)) * kShadowLength);
    corners = {footLeft + thrown, footRight + thrown, footRight, footLeft};
    uvs = {uv[0], uv[1], uvAt(1, 2), uvAt(0, 3)};
    return true;
}

int WorldDrawList::Segments(float extent) { return std::clamp(static_cast<int>(std::ceil(extent / 2.5f)), 1, 16); }

std::vector<DrawVertex> WorldDrawList::Project(const Camera& camera, const std::array<Vector3, 4>& corners,
                                               const std::array<Vector2, 4>& uvs, Vector2 screenSize) {
    Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    std::vector<ClipVertex> polygon;
    bool allBeyondFar = true;
    for (size_t i = 0; i < 4; ++i) {
        polygon.push_back({viewProjection * Vector4{corners[i].x, corners[i].y, corners[i].z, 1}, uvs[i]});
        // With a perspective projection w is the view-axis depth.
        allBeyondFar = allBeyondFar && polygon.back().clip.w > camera.farClipPlane;
    }
    std::vector<DrawVertex> out;
    if (allBeyondFar) return out;
    for (PlaneDistance plane : kViewPlanes) {
        polygon = ClipAgainst(polygon, plane);
        if (polygon.size() < 3) return out;
    }
    for (auto& v : polygon) {
        float nx = v.clip.x / v.clip.w, ny = v.clip.y / v.clip.w;
        out.push_back({{(nx + 1) * 0.5f * screenSize.x, (1 - ny) * 0.5f * screenSize.y}, v.uv});
    }
    return out;
}

std::vector<WorldDrawItem> WorldDrawList::Build(World& world, const Camera& camera, Vector2 screenSize) {
    Matrix4x4 view = camera.worldToCameraMatrix();
    auto depthOf = [&](const Component& c) { return -view.MultiplyPoint3x4(c.transform()->position()).z; };
    auto segments = [](bool textured, const std::array<Vector3, 4>& c, int axis) {
        if (!textured) return 1;
        return Segments(Vector3::Distance(c[0], axis == 0 ? c[1] : c[3]));
    };

    struct Entry {
        int order;
        WorldDrawItem item;
    };
    std::vector<Entry> planes, sprites;
    for (PlaneRenderer* p : world.FindObjectsOfType<PlaneRenderer>()) {
        if (!p->isActiveAndEnabled()) continue;
        WorldDrawItem item{p->sprite(), p->color, {}, {}, depthOf(*p)};
        auto corners = p->WorldCorners();
        bool textured = p->sprite() != nullptr;
        // SDL draws with clamped texture coordinates, so a tiled sprite is one quad per tile.
        int tilesU = textured ? static_cast<int>(p->tiling.x) : 1, tilesV = textured ? static_cast<int>(p->tiling.y) : 1;
        for (int tv = 0; tv < tilesV; ++tv)
            for (int tu = 0; tu < tilesU; ++tu) {
                float u0 = static_cast<float>(tu) / tilesU, u1 = static_cast<float>(tu + 1) / tilesU;
                float v0 = static_cast<float>(tv) / tilesV, v1 = static_cast<float>(tv + 1) / tilesV;
                std::array<Vector3, 4> tile{Bilinear(corners, u0, v0), Bilinear(corners, u1, v0), Bilinear(corners, u1, v1),
                                            Bilinear(corners, u0, v1)};
                AppendQuad(item, camera, tile, kQuadUvs, segments(textured, tile, 0), segments(textured, tile, 1), screenSize);
            }
        if (!item.indices.empty()) planes.push_back({p->sortingOrder, std::move(item)});
    }
    const QualitySettings& quality = world.Subsystem<QualitySettings>();
    std::vector<WorldDrawItem> shadows;
    for (SpriteRenderer* s : world.FindObjectsOfType<SpriteRenderer>()) {
        if (!s->isActiveAndEnabled()) continue;
        if (s->detail && !quality.detailEffects) continue;
        std::array<Vector2, 4> uvs = kQuadUvs;
        for (auto& uv : uvs) {
            if (s->flipX) uv.x = 1 - uv.x;
            if (s->flipY) uv.y = 1 - uv.y;
        }
        WorldDrawItem item{s->sprite(), s->color, {}, {}, depthOf(*s)};
        auto corners = s->WorldCorners(&camera);
        // A billboard is parallel to the screen, where linear interpolation is exact.
        bool cut = s->sprite() != nullptr && !s->billboard;
        AppendQuad(item, camera, corners, uvs, segments(cut, corners, 0), segments(cut, corners, 1), screenSize);
        if (!item.indices.empty()) sprites.push_back({s->sortingOrder, std::move(item)});
        if (quality.shadows && s->castShadows && s->billboard && s->color.a > 0) {
            WorldDrawItem shadow{s->sprite(), {0, 0, 0, kShadowAlpha * s->color.a}, {}, {}, depthOf(*s)};
            std::array<Vector3, 4> ground;
            std::array<Vector2, 4> groundUvs;
            if (ShadowQuad(corners, uvs, s->transform()->position().y + s->shadowOffset, ground, groundUvs))
                AppendQuad(shadow, camera, ground, groundUvs, 1, 1, screenSize);
            if (!shadow.indices.empty()) shadows.push_back(std::move(shadow));
        }
    }
    std::stable_sort(planes.begin(), planes.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    std::stable_sort(sprites.begin(), sprites.end(), [](const Entry& a, const Entry& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.item.depth > b.item.depth;
    });
    std::vector<WorldDrawItem> out;
    out.reserve(planes.size() + shadows.size() + sprites.size());
    for (auto& e : planes) out.push_back(std::move(e.item));
    for (auto& shadow : shadows) out.push_back(std::move(shadow));
    for (auto& e : sprites) out.push_back(std::move(e.item));
    return out;
}

}  // namespace engine
