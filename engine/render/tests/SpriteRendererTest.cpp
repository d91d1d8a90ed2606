/*
 * Loads sprite and plane renderers from JSON templates and checks their fields, their default
 * size, the lazy decoding of PNG pixels and the world position of their corners. The fixture
 * writes a 64x32 PNG before each test, so templates and direct resource loads can both name
 * "Sprites/Unit". Tests of loading go through Instantiate, the billboard test builds its objects
 * by hand, and the last test needs no world because it makes its sprite in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Json.h"
#include "engine/render/tests/RenderTestWorld.h"

namespace engine::test {
namespace {

struct SpriteRendererTest : ::testing::Test {
    RenderTestWorld t;
    void SetUp() override { t.WritePng("Sprites/Unit", 64, 32, {200, 40, 10, 255}); }
    // Wraps one component in a template, so its errors are reported under components[0]. A load
    // that succeeds gives "", in which no field name can be found, so the calling test then fails.
    // Exceptions other than DataError pass through.
    std::string LoadError(const std::string& component) {
        try {
            t.Instantiate(Json::parse(R"({"name": "U", "components": [)" + component + "]}"));
        } catch (const DataError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(SpriteRendererTest, TemplateFieldsAndThePngSpriteAreLoaded) {
    GameObject* o = t.Instantiate(Json::parse(R"({"name": "U", "components": [{"type": "SpriteRenderer",
        "sprite": "Sprites/Unit", "color": [1, 0.5, 0.25, 0.75], "size": [2, 3], "flipX": true, "flipY": true,
        "sortingOrder": 4, "billboard": false}]})"));
    auto* r = o->GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->sprite(), nullptr);
    EXPECT_EQ(r->sprite()->width, 64);
    EXPECT_EQ(r->sprite()->height, 32);
    EXPECT_EQ(r->sprite()->path, "Sprites/Unit");
    // (63, 31) is the last pixel of the 64x32 image, and (64, 0) below is one column past it.
    // Reading outside gives Clear instead of running on into the next row.
    Color px = r->sprite()->PixelAt(63, 31);
    EXPECT_NEAR(px.r, 200 / 255.0f, 1e-6f);
    EXPECT_NEAR(px.g, 40 / 255.0f, 1e-6f);
    EXPECT_NEAR(px.a, 1, 1e-6f);
    EXPECT_EQ(r->sprite()->PixelAt(64, 0), Color::Clear());
    EXPECT_EQ(r->color, Color(1, 0.5f, 0.25f, 0.75f));
    EXPECT_EQ(r->size(), Vector2(2, 3));
    EXPECT_TRUE(r->flipX);
    EXPECT_TRUE(r->flipY);
    EXPECT_EQ(r->sortingOrder, 4);
    EXPECT_FALSE(r->billboard);
}

TEST_F(SpriteRendererTest, DefaultsComeFromTheSpritePixelsAndAreSharedByCopies) {
    GameObject* o = t.Instantiate(Json::parse(R"({"components": [{"type": "SpriteRenderer", "sprite": "Sprites/Unit"}]})"));
    auto* r = o->GetComponent<SpriteRenderer>();
    // With no "size" in the template the sprite's pixels decide: 64 and 32 pixels become 0.64 and
    // 0.32, which is 100 pixels to a world unit.
    EXPECT_NEAR(r->size().x, 0.64f, 1e-6f);
    EXPECT_NEAR(r->size().y, 0.32f, 1e-6f);
    EXPECT_TRUE(r->billboard);
    EXPECT_EQ(r->color, Color::White());
    auto* copy = t.world.Instantiate(*o)->GetComponent<SpriteRenderer>();
    EXPECT_EQ(copy->sprite(), r->sprite()) << "one decoded sprite, cached by the resources";
    // Only the original loses its sprite and falls back to a 1x1 size. The copy keeps its own, so
    // sharing the decoded image does not tie the two renderers together.
    r->SetSprite(nullptr);
    EXPECT_EQ(r->size(), Vector2(1, 1));
    EXPECT_NE(copy->sprite(), nullptr);
}

// Headless runs never draw, so a PNG sprite reads only its header until its pixels are wanted; a
// file that is no PNG at all still fails the load, one whose pixels are broken shows nothing.
TEST_F(SpriteRendererTest, APngSpriteKnowsItsSizeAtOnceAndDecodesItsPixelsOnFirstUse) {
    auto sprite = t.world.resources().Load<Sprite>("Sprites/Unit");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->width, 64);
    EXPECT_EQ(sprite->height, 32);
    // This has to be checked before PixelAt, because the first pixel read is what triggers the
    // decoding. Width and height were already known without it.
    EXPECT_FALSE(sprite->pixelsDecoded());
    EXPECT_NEAR(sprite->PixelAt(10, 10).r, 200 / 255.0f, 1e-6f);
    EXPECT_TRUE(sprite->pixelsDecoded());
    EXPECT_EQ(sprite->rgba().size(), 64u * 32u * 4u);

    const std::filesystem::path good = t.root / "Sprites/Unit.png";
    auto write = [&](const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before a later Load opens it.
        std::ofstream(t.root / ("Sprites/" + name + ".png"), std::ios::binary) << bytes;
    };
    std::ifstream in(good, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A PNG starts with an 8-byte signature and a 25-byte IHDR chunk, 33 bytes together. Keeping
    // 40 leaves the size readable and cuts the file off inside the next chunk's header, before any
    // pixel data.
    write("Truncated", whole.substr(0, 40));
    write("NotAPng", "GIF89a and then nothing");
    auto truncated = t.world.resources().Load<Sprite>("Sprites/Truncated");
    ASSERT_TRUE(truncated) << "the header holds the size";
    EXPECT_EQ(truncated->width, 64);
    EXPECT_TRUE(truncated->rgba().empty());
    EXPECT_EQ(truncated->PixelAt(1, 1), Color::Clear());
    EXPECT_FALSE(t.world.resources().Load<Sprite>("Sprites/NotAPng"));
}

TEST_F(SpriteRendererTest, BadFieldsFailTheLoadNamingTheField) {
    struct Case { const char* component; const char* field; };
    // The cases cover a sprite that does not exist, sizes with too few, negative or too many
    // numbers, a value of the wrong type, and an unknown key: "colour" is rejected, not ignored.
    // Each error must contain the full path of its field.
    const Case cases[] = {
        {R"({"type": "SpriteRenderer", "sprite": "Sprites/Missing"})", "components[0].sprite"},
        {R"({"type": "SpriteRenderer", "size": [1]})", "components[0].size"},
        {R"({"type": "SpriteRenderer", "size": [-1, 1]})", "components[0].size"},
        {R"({"type": "SpriteRenderer", "billboard": "yes"})", "components[0].billboard"},
        {R"({"type": "SpriteRenderer", "colour": "red"})", "components[0].colour"},
        {R"({"type": "PlaneRenderer", "sprite": "Sprites/Missing"})", "components[0].sprite"},
        {R"({"type": "PlaneRenderer", "size": [2, 2, 2]})", "components[0].size"},
    };
    for (const auto& c : cases) {
        std::string error = LoadError(c.component);
        EXPECT_NE(error.find(c.field), std::string::npos) << c.component << " -> \"" << error << "\"";
    }
}

TEST_F(SpriteRendererTest, BillboardFacesTheCameraAndFlatSpriteLiesOnTheGround) {
    GameObject* camObject = t.world.CreateObject("Camera");
    camObject->transform()->SetPosition({0, 10, -10});
    camObject->transform()->SetEulerAngles({45, 30, 0});
    auto* cam = camObject->AddComponent<Camera>();

    GameObject* o = t.world.CreateObject("Unit");
    o->transform()->SetPosition({2, 1, 3});
    o->transform()->SetLocalScale({2, 1, 1});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSize({1, 2});
    // Corners run clockwise as seen: 0 top left, 1 top right, 2 bottom right, 3 bottom left. Equal
    // viewport depth at the four corners and at the object's position shows that the quad is
    // parallel to the view plane, even with the camera pitched and turned.
    auto corners = r->WorldCorners(cam);
    for (auto& c : corners)
        EXPECT_NEAR(cam->WorldToViewportPoint(c).z, cam->WorldToViewportPoint({2, 1, 3}).z, 1e-4f) << "in a plane facing the camera";
    EXPECT_NEAR(Vector3::Distance(corners[0], corners[1]), 2, 1e-4f) << "width 1 times scale 2";
    // The height is 2 at scale 1; the x scale of 2 must not leak into it.
    EXPECT_NEAR(Vector3::Distance(corners[1], corners[2]), 2, 1e-4f);
    EXPECT_GT(cam->WorldToViewportPoint(corners[0]).y, cam->WorldToViewportPoint(corners[3]).y) << "the top is up on screen";
    EXPECT_LT(cam->WorldToViewportPoint(corners[0]).x, cam->WorldToViewportPoint(corners[1]).x) << "the left is left";

    r->billboard = false;
    corners = r->WorldCorners(cam);
    for (auto& c : corners) EXPECT_NEAR(c.y, 1, 1e-5f);
    // The flat quad is centred on (2, 1, 3). Its width 1 times scale 2 puts the left edge at 2 - 1
    // = 1, and its height 2 puts the top edge at 3 + 1 = 4.
    EXPECT_NEAR(corners[0].z, 4, 1e-5f) << "the top of the image points to +z";
    EXPECT_NEAR(corners[0].x, 1, 1e-5f);
}

TEST_F(SpriteRendererTest, PlaneCornersFollowTheTransform) {
    GameObject* o = t.Instantiate(Json::parse(R"({"transform": {"position": [1, 0, 2], "rotation": [0, 90, 0]},
        "components": [{"type": "PlaneRenderer", "size": [4, 2], "color": "#00FF00", "sortingOrder": -1}]})"));
    auto* p = o->GetComponent<PlaneRenderer>();
    EXPECT_EQ(p->sortingOrder, -1);
    EXPECT_EQ(p->color, Color(0, 1, 0, 1));
    // Corner 0 is local (-2, 0, 1) for a 4x2 plane. Turned and moved by (1, 0, 2) it becomes x = 1
    // + 1 = 2 and z = 2 + 2 = 4. Corner 2, the opposite one, lands on x = 0, z = 0.
    auto c = p->WorldCorners();
    // Turned 90 degrees about y: local +x points to world -z, local +z to world +x.
    EXPECT_NEAR(c[0].x, 2, 1e-5f);
    EXPECT_NEAR(c[0].z, 4, 1e-5f);
    EXPECT_NEAR(c[2].x, 0, 1e-5f);
    EXPECT_NEAR(c[2].z, 0, 1e-5f);
}

TEST(Sprite, SolidSpriteHasItsColourEverywhere) {
    auto s = Sprite::Solid(3, 2, Color(1, 0, 0.5f, 1));
    ASSERT_EQ(s->rgba().size(), 3u * 2u * 4u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            Color c = s->PixelAt(x, y);
            EXPECT_EQ(c.r, 1);
            // Channels are stored as bytes, so 0.5 becomes 127.5, is rounded up to 128 and reads
            // back as 128 / 255, slightly more than 0.5.
            EXPECT_NEAR(c.b, 128 / 255.0f, 1e-6f);
        }
    EXPECT_EQ(s->PixelAt(-1, 0), Color::Clear());
}

}  // namespace
}  // namespace engine::test
