/*
 * Builds the list of world quads for one camera and an 800x600 screen, and checks its order, its
 * projected vertices, its clipping and the quads it leaves out. Tests add sprites and planes
 * through the fixture, call Build and compare the resulting items, often telling them apart by
 * colour. Build reads the world anew each time, so a test can change a component or a quality
 * setting and build again. The last test also calls ShadowQuad directly, with corners taken from a
 * real caster.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/QualitySettings.h"
#include "engine/render/WorldDrawList.h"
#include "engine/render/tests/RenderTestWorld.h"

namespace engine::test {
namespace {

struct WorldDrawListTest : ::testing::Test {
    RenderTestWorld t;
    Camera* camera = nullptr;
    const Vector2 screen{800, 600};

    void SetUp() override {
        GameObject* o = t.world.CreateObject("Camera");
        // The eye is at height 1 looking along +z, so sprites placed at x = 0, y = 1 sit at the
        // middle of the screen and ground at y = 0 lies one unit below the eye.
        o->transform()->SetPosition({0, 1, 0});
        camera = o->AddComponent<Camera>();
    }
    SpriteRenderer* AddSprite(Vector3 at, Color color, int order = 0) {
        GameObject* o = t.world.CreateObject("Sprite");
        o->transform()->SetPosition(at);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->color = color;
        s->sortingOrder = order;
        return s;
    }
    PlaneRenderer* AddPlane(Vector3 at, Vector2 size, Color color, int order = 0) {
        GameObject* o = t.world.CreateObject("Plane");
        o->transform()->SetPosition(at);
        auto* p = o->AddComponent<PlaneRenderer>();
        p->size = size;
        p->color = color;
        p->sortingOrder = order;
        return p;
    }
    std::vector<WorldDrawItem> Build() { return WorldDrawList::Build(t.world, *camera, screen); }
};

TEST_F(WorldDrawListTest, PlanesByOrderFirstThenSpritesByOrderAndFarToNear) {
    AddSprite({0, 1, 5}, Color(1, 0, 0));
    AddPlane({0, 0, 10}, {4, 4}, Color(0, 0, 1), 2);
    AddSprite({0, 1, 20}, Color(0, 1, 0));
    AddPlane({0, 0, 10}, {40, 40}, Color(0, 0, 0.5f), 0);
    AddSprite({0, 1, 50}, Color(1, 1, 0), 1);
    AddSprite({0, 1, 12}, Color(0, 1, 1));
    // Expected: planes with order 0 and 2, then the order 0 sprites at distances 20, 12 and 5,
    // then the order 1 sprite. That last one is the farthest at 50, which shows that sortingOrder
    // outranks distance among sprites.
    std::vector<Color> order;
    for (auto& item : Build()) order.push_back(item.color);
    EXPECT_EQ(order, (std::vector<Color>{Color(0, 0, 0.5f), Color(0, 0, 1), Color(0, 1, 0), Color(0, 1, 1), Color(1, 0, 0),
                                         Color(1, 1, 0)}));
}

// A tiled sprite repeats whole: every tile spans the full texture, and the tiles cover the quad.
TEST_F(WorldDrawListTest, TiledPlanesRepeatTheWholeTexturePerTile) {
    PlaneRenderer* p = AddPlane({0, 0, 8}, {4, 4}, Color::White());
    p->SetSprite(Sprite::Solid(4, 4, Color::White()));
    auto single = Build();
    ASSERT_EQ(single.size(), 1u);
    p->tiling = {3, 2};
    auto tiled = Build();
    ASSERT_EQ(tiled.size(), 1u);
    EXPECT_GT(tiled[0].vertices.size(), single[0].vertices.size());
    // Three columns by two rows: each column's right edge needs at least a top and a bottom vertex
    // at u = 1, which makes six.
    int fullU = 0;
    for (auto& v : tiled[0].vertices)
        if (v.uv.x > 0.999f) ++fullU;
    // The right edge of each of the three columns reaches u = 1.
    EXPECT_GE(fullU, 3 * 2);
}

TEST_F(WorldDrawListTest, SpriteAheadLandsAtTheProjectedPixels) {
    SpriteRenderer* s = AddSprite({0, 1, 10}, Color::White());
    auto items = Build();
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(items[0].vertices.size(), 4u);
    // Two triangles share the diagonal from corner 0 to corner 2, and the vertices keep the order
    // of WorldCorners. The loop below relies on that to compare them index by index.
    EXPECT_EQ(items[0].indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    auto corners = s->WorldCorners(camera);
    for (size_t i = 0; i < 4; ++i) {
        Vector3 p = camera->WorldToScreenPoint(corners[i]);
        // WorldToScreenPoint measures y upwards from the bottom of the screen while the draw list
        // measures it downwards from the top, so the expected y is flipped within the height of
        // 600.
        Vector2 expected = Camera::FlipY({p.x, p.y}, 600);
        EXPECT_NEAR(items[0].vertices[i].position.x, expected.x, 1e-2f);
        EXPECT_NEAR(items[0].vertices[i].position.y, expected.y, 1e-2f);
    }
    EXPECT_EQ(items[0].vertices[0].uv, Vector2(0, 0));
    s->flipX = true;
    // Flipping exchanges the texture coordinates: the top left vertex now samples u = 1. The list
    // must be built again, since `items` still holds the state from before the flip.
    EXPECT_EQ(Build()[0].vertices[0].uv, Vector2(1, 0));
    EXPECT_NEAR(items[0].depth, 10, 1e-4f);
}

TEST_F(WorldDrawListTest, GroundReachingBehindTheCameraIsCutToTheView) {
    // The 10x10 plane reaches from z = -5 to z = 5 with the camera above its middle. Its rear
    // corners lie behind the eye, where a perspective projection gives no usable screen position,
    // so the quad must be cut before it is projected.
    AddPlane({0, 0, 0}, {10, 10}, Color::White());
    auto items = Build();
    ASSERT_EQ(items.size(), 1u);
    // The guard band: 1% of the screen beyond each edge.
    int onBottomEdge = 0;
    // The smallest y is the highest point on screen, so the minimum starts from the bottom edge.
    // The expected result is 300 + 300 * 0.2 / tan(30), about 403.9.
    float top = 600;
    for (auto& v : items[0].vertices) {
        // One percent of 800x600 is 8 by 6 pixels, which gives the limits -8 to 808 and -6 to 606.
        // The extra 0.01 allows for rounding.
        EXPECT_TRUE(v.position.x >= -8.01f && v.position.x <= 808.01f && v.position.y >= -6.01f && v.position.y <= 606.01f)
            << "no vertex far off screen: " << v.position.x << ", " << v.position.y;
        onBottomEdge += std::fabs(v.position.y - 606) < 0.01f;
        top = std::min(top, v.position.y);
    }
    EXPECT_EQ(onBottomEdge, 2) << "the ground fills the bottom of the screen, corner to corner";
    // The far edge, 5 ahead and 1 below the eye, is the top of the drawn ground.
    EXPECT_NEAR(top, 300 + 300 * (1.0f / 5.0f) / std::tan(30 * Mathf::Deg2Rad), 0.05f);
}

TEST_F(WorldDrawListTest, LargeTexturedPlanesAreCutIntoCells) {
    // Looking straight down from 20 up, the view reaches about 11.5 units above and below the
    // centre (20 * tan(30)). The plane reaches only 5, so it is not cut by the screen edges and
    // any extra vertices come from the cells.
    camera->transform()->SetPosition({0, 20, 0});
    camera->transform()->SetEulerAngles({90, 0, 0});
    PlaneRenderer* plane = AddPlane({0, 0, 0}, {10, 10}, Color::White());
    EXPECT_EQ(Build()[0].indices.size(), 6u) << "a solid colour needs no cells";
    plane->SetSprite(Sprite::Solid(2, 2, Color::White()));
    auto item = Build()[0];
    // Four by four cells, each of two triangles with three indices: 96 in all.
    EXPECT_EQ(item.indices.size(), 4u * 4u * 6u);
    Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
    // With four cells along each side the plane's centre falls on a cell corner. Cells do not
    // share vertices, so that point appears once for each of the four cells around it, with the
    // same uv of (0.5, 0.5).
    int atCentre = 0;
    for (auto& v : item.vertices)
        if (std::fabs(v.position.x - centre.x) < 0.01f && std::fabs(v.position.y - (600 - centre.y)) < 0.01f) {
            ++atCentre;
            EXPECT_NEAR(v.uv.x, 0.5f, 1e-5f);
            EXPECT_NEAR(v.uv.y, 0.5f, 1e-5f);
        }
    EXPECT_EQ(atCentre, 4) << "four cells meet at the centre";
}

TEST_F(WorldDrawListTest, HiddenAndOutOfRangeQuadsAreLeftOut) {
    AddSprite({0, 1, -5}, Color(1, 0, 0));            // behind
    AddSprite({0, 1, 2000}, Color(1, 0, 0));          // beyond the far plane
    AddSprite({0, 1, 0.1f}, Color(1, 0, 0));          // between the camera and its near plane
    // A disabled component and an inactive object are separate ways to hide a quad, so both are
    // tried at a place that would otherwise be visible.
    AddSprite({0, 1, 5}, Color(1, 0, 0))->SetEnabled(false);
    AddPlane({0, 0, 5}, {1, 1}, Color(1, 0, 0))->gameObject()->SetActive(false);
    AddSprite({0, 1, 5}, Color(0, 1, 0));
    auto items = Build();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].color, Color(0, 1, 0));
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Detail sprites follow QualitySettings::detailEffects; a shadow caster lays a dark copy of its
// quad on the ground under it, after the planes and before every sprite, while shadows are on.
TEST_F(WorldDrawListTest, QualityDropsDetailSpritesAndAddsTheShadowsOfCasters) {
    AddPlane({0, 0, 10}, {40, 40}, Color(0, 0, 0.5f));
    SpriteRenderer* detail = AddSprite({2, 1, 8}, Color(1, 0, 1));
    detail->detail = true;
    SpriteRenderer* caster = AddSprite({0, 1, 10}, Color(1, 0, 0));
    caster->castShadows = true;
    AddSprite({-2, 1, 12}, Color(0, 1, 0));
    // Held by reference: the loop changes the world's own settings, and the next Build sees them.
    auto& quality = t.world.Subsystem<QualitySettings>();
    const Color shadow(0, 0, 0, WorldDrawList::kShadowAlpha);
    struct Case {
        bool detailEffects, shadows;
        std::vector<Color> drawn;
    };
    // Far to near, the sprites are green at 12, red at 10 and magenta at 8. Magenta is the detail
    // sprite and drops out in the last two rows. Only red casts, so the third row gains a single
    // shadow, between the plane and the first sprite.
    const Case cases[] = {
        {true, false, {Color(0, 0, 0.5f), Color(0, 1, 0), Color(1, 0, 0), Color(1, 0, 1)}},
        {false, false, {Color(0, 0, 0.5f), Color(0, 1, 0), Color(1, 0, 0)}},
        {false, true, {Color(0, 0, 0.5f), shadow, Color(0, 1, 0), Color(1, 0, 0)}},
    };
    for (const Case& c : cases) {
        quality.detailEffects = c.detailEffects;
        quality.shadows = c.shadows;
        std::vector<Color> drawn;
        for (auto& item : Build()) drawn.push_back(item.color);
        EXPECT_EQ(drawn, c.drawn) << "detail " << c.detailEffects << ", shadows " << c.shadows;
    }
    // The part of the caster above its ground lies on the ground from its feet away from the light.
    const auto caster4 = caster->WorldCorners(camera);  // a 1x1 quad centred at y = 1: 0.5 to 1.5
    // Same corner order as WorldCorners: top left, top right, bottom right, bottom left, with v
    // growing downwards.
    const std::array<Vector2, 4> uvs{Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}};
    struct Ground {
        float y;
        bool cast;
        float footV, height;
    };
    // The caster spans y = 0.5 to 1.5. Ground at 0 leaves the whole height of 1 above it, so the
    // foot samples v = 1. Ground at 1 cuts the quad in half: height 0.5, foot at v = 0.5. At 1.5
    // and 2 nothing rises above the ground, so there is no shadow and ShadowQuad returns false.
    const Ground grounds[] = {{0.0f, true, 1.0f, 1.0f}, {1.0f, true, 0.5f, 0.5f}, {1.5f, false, 0, 0}, {2.0f, false, 0, 0}};
    for (const Ground& g : grounds) {
        std::array<Vector3, 4> corners;
        std::array<Vector2, 4> shadowUvs;
        ASSERT_EQ(WorldDrawList::ShadowQuad(caster4, uvs, g.y, corners, shadowUvs), g.cast) << g.y;
        if (!g.cast) continue;
        for (const Vector3& corner : corners) EXPECT_NEAR(corner.y, g.y + 0.01f, 1e-4f) << g.y;
        EXPECT_NEAR(corners[3].x, caster4[3].x, 1e-4f) << "the foot stays where the caster stands";
        EXPECT_NEAR(corners[3].z, caster4[3].z, 1e-4f);
        // The throw grows with the height above ground. The direction (0.35, 0, 0.9) has length
        // about 0.966 and is not normalised, so its length counts too. Ground at 1 therefore gives
        // half the throw of ground at 0.
        const float thrown = g.height * WorldDrawList::kShadowLength * Vector3(0.35f, 0, 0.9f).Magnitude();
        EXPECT_NEAR(Vector3::Distance(corners[0], corners[3]), thrown, 1e-3f);
        EXPECT_GT(corners[0].x, corners[3].x) << "away from the light";
        EXPECT_FLOAT_EQ(shadowUvs[3].y, g.footV) << "only the part above the ground";
        EXPECT_FLOAT_EQ(shadowUvs[0].y, 0.0f);
    }
}

}  // namespace
}  // namespace engine::test
