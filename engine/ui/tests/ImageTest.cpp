/*
 * Checks an Image both as data and as drawing: fields set from code or from a JSON template, then
 * the commands that Draw produces for them. Filled images carry their fill in a command, sliced
 * ones split into nine, and preserveAspect shrinks the drawn rectangle inside the given one. Bad
 * templates must raise a DataError.
 */
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/ui/tests/UIFixture.h"

namespace engine::test {
namespace {

TEST(Image, FillAmountIsClampedFromCodeAndTemplates) {
    UIWorld ui;
    struct Case {
        float given, kept;
    };
    for (Case c : {Case{-0.5f, 0}, Case{0, 0}, Case{0.3f, 0.3f}, Case{1, 1}, Case{1.7f, 1}}) {
        Image image;
        image.SetFillAmount(c.given);
        EXPECT_FLOAT_EQ(image.fillAmount(), c.kept) << c.given;
        // The same value goes in through the template too, since loading has to clamp just as the
        // setter does.
        GameObject* o = ui.Load(R"({"name": "Bar", "components": [{"type": "Image", "imageType": "Filled", "fillAmount": )" +
                                std::to_string(c.given) + "}]}");
        EXPECT_FLOAT_EQ(o->GetComponent<Image>()->fillAmount(), c.kept) << c.given;
        EXPECT_EQ(o->GetComponent<Image>()->type, Image::Type::Filled);
    }
}

TEST(Image, DrawCommandCarriesFillOnlyWhenFilled) {
    UIWorld ui;
    Image* image = ui.AddImage(ui.AddCanvas(), "Bar", {10, 20, 200, 30});
    image->SetFillAmount(0.25f);
    image->fillMethod = FillMethod::Radial360;
    auto simple = ui.Draw();
    ASSERT_EQ(simple.size(), 1u);
    EXPECT_FALSE(simple[0].filled);
    // An image that is not filled reports a full amount, whatever was set on it.
    EXPECT_FLOAT_EQ(simple[0].fillAmount, 1);
    image->type = Image::Type::Filled;
    auto filled = ui.Draw();
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_TRUE(filled[0].filled);
    EXPECT_FLOAT_EQ(filled[0].fillAmount, 0.25f);
    EXPECT_EQ(filled[0].fillMethod, FillMethod::Radial360);
    ExpectRect(filled[0].rect, {10, 20, 200, 30});
}

// A sliced image keeps its corners at their pixel size and stretches the rest; a rect smaller than
// the borders shrinks them instead of overlapping.
TEST(Image, SlicedKeepsCornersAndStretchesEdgesAndCentre) {
    UIWorld ui;
    Image* image = ui.AddImage(ui.AddCanvas(), "Panel", {10, 20, 200, 100});
    image->SetSprite(Sprite::Solid(40, 40, Color::White()));
    image->type = Image::Type::Sliced;
    // Ten pixels of a 40 pixel sprite, hence the 0.25 in the source checks below.
    image->border[0] = image->border[1] = image->border[2] = image->border[3] = 10;
    auto parts = ui.Draw();
    ASSERT_EQ(parts.size(), 9u);
    ExpectRect(parts[0].rect, {10, 20, 10, 10});
    // Parts run row by row, so 4 is the centre: 200 - 2 * 10 = 180 wide and 100 - 2 * 10 = 80
    // high.
    ExpectRect(parts[4].rect, {20, 30, 180, 80});
    ExpectRect(parts[8].rect, {200, 110, 10, 10});
    EXPECT_FLOAT_EQ(parts[0].source.width, 0.25f);
    EXPECT_FLOAT_EQ(parts[4].source.x, 0.25f);
    EXPECT_FLOAT_EQ(parts[4].source.width, 0.5f);
    // Narrower than the two side borders, 10 + 10, so they have to shrink to fit.
    image->rectTransform()->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 10);
    auto squeezed = ui.Draw();
    float width = 0;
    // Adds up the top row only, picked out by its shared y; overlapping corners would make the sum
    // exceed 10.
    for (auto& c : squeezed)
        if (c.rect.y == squeezed[0].rect.y) width += c.rect.width;
    EXPECT_NEAR(width, 10, 1e-3);
    EXPECT_NO_THROW(ui.Load(R"({"name": "P", "components": [{"type": "Image", "imageType": "Sliced", "border": [4, 4, 4, 4]}]})"));
    // A border needs all four sides; two values are refused.
    EXPECT_THROW(ui.Load(R"({"name": "P", "components": [{"type": "Image", "border": [4, 4]}]})"), DataError);
}

TEST(Image, PreserveAspectCentresTheSprite) {
    Image image;
    image.SetSprite(Sprite::Solid(20, 10, Color::White()));
    ExpectRect(image.DrawRect({0, 0, 100, 100}), {0, 0, 100, 100});
    image.preserveAspect = true;
    // A 20x10 sprite grows five times to 100x50, leaving 25 above and below. In the 100x20
    // rectangle height is the limit: twice the size, 40x20, with 30 on each side.
    ExpectRect(image.DrawRect({0, 0, 100, 100}), {0, 25, 100, 50});
    ExpectRect(image.DrawRect({0, 0, 100, 20}), {30, 0, 40, 20});
}

TEST(Image, TemplateErrorsNameTheField) {
    UIWorld ui;
    // Caught by hand because the message itself is checked: it has to name the offending field.
    try {
        ui.Load(R"({"name": "I", "components": [{"type": "Image", "fillMethod": "Radial90"}]})");
        FAIL() << "expected a DataError";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("fillMethod"), std::string::npos) << e.what();
    }
    EXPECT_THROW(ui.Load(R"({"name": "I", "components": [{"type": "Image", "sprite": "Missing/Sprite"}]})"), DataError);
    // A key the component does not know is an error, so a misspelt field cannot go unnoticed.
    EXPECT_THROW(ui.Load(R"({"name": "I", "components": [{"type": "Image", "fill": 1}]})"), DataError);
}

}  // namespace
}  // namespace engine::test
