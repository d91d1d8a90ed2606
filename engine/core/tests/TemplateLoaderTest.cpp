/*
 * Checks how template files turn into object trees and how faulty ones are reported. A template is
 * loaded from the test resources, instantiated, and the resulting objects are looked up by path
 * and compared with the files' values. Nested templates may override fields, and an override must
 * touch neither the template nor its other instances. The last test runs faulty files through both
 * the throwing and the lenient loader.
 */
#include <gtest/gtest.h>

#include "engine/core/tests/MathExpect.h"
#include "engine/core/tests/Recorder.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {
namespace {

TEST(Templates, InstantiateCopiesTheTreeAndNestedTemplatesOverride) {
    TestWorld t;
    auto squad = t.world.resources().Load<Template>("Prefabs/Squad");
    ASSERT_TRUE(squad);
    GameObject* s1 = t.world.Instantiate(*squad);
    // A second instance of the same template, left untouched so that edits to the first would show
    // if the two shared anything.
    GameObject* s2 = t.world.Instantiate(*squad);
    Transform* leader = s1->transform()->Find("Leader");
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->gameObject()->tag(), "Player");
    EXPECT_EQ(leader->gameObject()->layer(), 8);
    ExpectNear(leader->localPosition(), {5, 0, 0});
    ExpectNear(leader->localScale(), {2, 2, 2});
    ASSERT_NE(leader->Find("Model/Weapon"), nullptr);
    // Weapon is inactive, yet the path lookup still has to reach it.
    EXPECT_FALSE(leader->Find("Model/Weapon")->gameObject()->activeSelf());
    // Copies are independent.
    leader->SetLocalPosition({0, 0, 0});
    ExpectNear(s2->transform()->Find("Leader")->localPosition(), {5, 0, 0});
    EXPECT_NE(s1->transform()->Find("Leader/Model")->gameObject()->GetComponent<Recorder>(),
              s2->transform()->Find("Leader/Model")->gameObject()->GetComponent<Recorder>());
    // "set" changes fields of the instance's own parts and leaves the template alone.
    Transform* scout = s1->transform()->Find("Scout");
    ASSERT_NE(scout, nullptr);
    EXPECT_EQ(scout->gameObject()->GetComponent<Recorder>()->label, "scout");
    EXPECT_EQ(scout->Find("Model")->gameObject()->GetComponent<Recorder>()->label, "scout model");
    // Leader and Scout both have a Model with a Recorder; the label set for Scout's must not show
    // up on Leader's.
    EXPECT_EQ(leader->Find("Model")->gameObject()->GetComponent<Recorder>()->label, "model");
}

TEST(Templates, AnInstanceChangesOnlyTheRectFieldsItGives) {
    TestWorld t;
    // TestWorld registers only Recorder. This has to come before the load, since an unknown
    // component type makes a template fail.
    t.world.components().Register<RectTransform>();
    auto tabs = t.world.resources().Load<Template>("Prefabs/Tabs");
    ASSERT_TRUE(tabs);
    GameObject* row = t.world.Instantiate(*tabs);
    auto* tab = RectTransform::Of(row->transform()->Find("Tab")->gameObject());
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->anchoredPosition.x, -240);
    EXPECT_EQ(tab->sizeDelta.x, 220) << "kept from the template";
    EXPECT_EQ(tab->sizeDelta.y, 64);
    EXPECT_EQ(tab->anchorMin.y, 1);
}

TEST(Templates, BadFilesFailWithTheFileAndTheField) {
    TestWorld t;
    struct Case { const char* path; const char* expected; };
    // Each expected text is looked for as a substring, so some cases leave out the file name.
    // Indexes count from zero: children[1].components[0] is the first component of the second
    // child. The misspelled keys "positon" and "lable" are the errors under test and must stay as
    // they are.
    const Case cases[] = {
        {"Prefabs/BadJson", "Prefabs/BadJson: invalid JSON"},
        {"Prefabs/BadComponent", "Prefabs/BadComponent: children[1].components[0].type: unknown component \"NoSuchThing\""},
        {"Prefabs/BadField", "Prefabs/BadField: components[0].label: expected a string"},
        {"Prefabs/UnknownField", "Prefabs/UnknownField: transform.positon: unknown field"},
        {"Prefabs/Cycle", "nested too deeply"},
        {"Prefabs/Missing", "Prefabs/Missing: no such template or scene"},
        {"Prefabs/BadSet", "Prefabs/BadSet: children[0].set.Model/Shield: the template has no child 'Model/Shield'"},
        {"Prefabs/BadSetComponent", "children[0].set.Marker.Recorder: 'Marker' has no Recorder"},
        {"Prefabs/BadSetField", "children[0].set.Model.Recorder.lable: unknown field"},
    };
    for (auto& c : cases) {
        try {
            t.world.resources().LoadTemplateOrThrow(c.path);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.path << " loaded";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
        // The lenient loader logs and answers none.
        EXPECT_EQ(t.world.resources().Load<Template>(c.path), nullptr);
    }
}

}  // namespace
}  // namespace engine::test
