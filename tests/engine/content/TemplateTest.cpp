/*
 * Builds objects from JSON templates in a headless world and checks the result together with the
 * log. TemplateLoader walks a node, sets its fields, adds its components through ComponentRegistry
 * and goes on to its children; a field it cannot use is logged with source and path, then left
 * out, and the rest is still built. The fixture feeds it JSON text directly, while the file tests
 * write templates to a temporary assets root and load them by path. Two small components
 * registered by the fixture show when objects are woken and what happens when a component throws.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/platform/AtomicFile.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/LayoutGroup.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;

namespace {

/// Counts its creation hook, to see whether the world still wakes what is made.
class Waker : public Component {
public:
    // 0 means not yet woken and 1 woken exactly once; a higher count would mean the hook ran
    // again.
    int awakened = 0;

protected:
    void Awake() override { ++awakened; }
};

/// Reads its fields the careless way a component might: a missing field throws out of Deserialize.
class CarelessReader : public Component {
public:
    void Deserialize(const Json& fields, TemplateContext& context) override {
        Component::Deserialize(fields, context);
        // at() throws when the key is absent and get<int> when the value is no number, so the
        // exception leaves Deserialize before count is set.
        count = fields.at("count").get<int>();
    }
    int count = 0;
};

// Takes its world from WorldTest and adds a short way to build a node from text. The test
// components must be registered before the first Build, or their names would be logged as unknown
// types.
class TemplateTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        ComponentRegistry::Register<Waker>("TestWaker");
        ComponentRegistry::Register<CarelessReader>("TestCarelessReader");
    }
    GameObject* Build(const char* text, const char* source = "Prefab/Bad") {
        // The text is parsed by nlohmann itself, so a malformed one throws here and not in the
        // loader. The null parent makes the node a root, and source becomes the start of its log
        // lines.
        return TemplateLoader::InstantiateNode(Json::parse(text), nullptr, source);
    }
};

TEST_F(TemplateTest, FieldsOfTheWrongTypeAreLoggedWithTheirPathAndLeftOut) {
    // Each row spoils one field of a child, so the logged path must include "/children/0" and not
    // just the field's name. The two range rows use 1e300 and -1e39, which are valid doubles but
    // lie beyond a float's largest value of about 3.4e38.
    struct Case {
        const char* name;
        const char* node;
        const char* childName;  // what the child under the root ends up called
        const char* logged;
    } cases[] = {
        {"name an array", R"({"children":[{"name":[]}]})", "GameObject",
         "Prefab/Bad: /children/0/name: needs a text, not an array of 0; left out"},
        {"name a number", R"({"children":[{"name":7}]})", "GameObject",
         "Prefab/Bad: /children/0/name: needs a text, not 7; left out"},
        {"rect a text", R"({"children":[{"name":"A","rect":"yes"}]})", "A",
         "Prefab/Bad: /children/0/rect: needs true or false, not \"yes\"; left out"},
        {"tag an object", R"({"children":[{"name":"A","tag":{}}]})", "A",
         "Prefab/Bad: /children/0/tag: needs a text, not an object; left out"},
        {"active a number", R"({"children":[{"name":"A","active":0}]})", "A",
         "Prefab/Bad: /children/0/active: needs true or false, not 0; left out"},
        {"type a number", R"({"children":[{"name":"A","components":[{"type":7}]}]})", "A",
         "Prefab/Bad: /children/0/components/0/type: needs a text, not 7; left out"},
        {"components an object", R"({"children":[{"name":"A","components":{"type":"Image"}}]})", "A",
         "Prefab/Bad: /children/0/components: needs an array, not an object; left out"},
        {"template a number", R"({"children":[{"name":"A","template":3}]})", "A",
         "Prefab/Bad: /children/0/template: needs a template's path, not 3; left out"},
        {"position past float range", R"({"children":[{"name":"A","position":[1e300, 2]}]})", "A",
         "Prefab/Bad: /children/0/position: needs [x, y(, z)] of numbers, not an array of 2; left out"},
        {"rotation past float range", R"({"children":[{"name":"A","rotation":-1e39}]})", "A",
         "Prefab/Bad: /children/0/rotation: needs a number in -max .. max, not -1e+39; left out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one world, so the log is emptied to keep an earlier row's line from
        // meeting this row's check.
        world.Log().Clear();
        GameObject* root = nullptr;
        ASSERT_NO_THROW(root = Build(c.node));
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->GetTransform()->ChildCount(), 1);
        GameObject* child = root->GetTransform()->GetChild(0)->GetGameObject();
        // A child without a usable name ends up as "GameObject"; the others keep the name they
        // were given.
        EXPECT_EQ(child->Name(), c.childName);
        // A number is not read as a truth value: "active":0 is refused, and the child stays
        // active.
        EXPECT_TRUE(child->ActiveSelf());
        // A vector is taken whole or not at all: in [1e300, 2] the second number is usable, yet y
        // stays 0.
        EXPECT_EQ(child->GetTransform()->GetLocalPosition(), Vector3(0, 0, 0));
        EXPECT_EQ(child->GetTransform()->GetLocalRotation(), 0.0f);
        EXPECT_TRUE(world.Log().Contains(c.logged));
    }
}

TEST_F(TemplateTest, EveryNodeFieldLandsAndLookalikeKeysAreIgnored) {
    // The lookalike keys have the length of the real ones and differ in a character or two or only
    // in case, so a lookup that checks just the length or the first letter would take them.
    GameObject* root = Build(R"({"name":"Root","tag":"Monster","position":[1,2,3],"rotation":30,"scale":[2,3],
        "nam3":"x","tog":"x","scalE":[9,9],"Rotation":9,"childreN":[{"name":"Ghost"}],"positioN":[9,9],
        "components":[{"type":"TestWaker"},{"type":"TestWaker"}],
        "children":[
            {"name":"Panel","rect":true,"anchorMin":[0.1,0.2],"anchorMax":[0.8,0.9],"pivot":[0.3,0.7],
             "anchoredPosition":[5,6],"sizeDelta":[40,50],"rotation":-15,"scale":[0.5,0.25,4],"position":[9,9,9],
             "active":false,"anchorMaX":[9,9],"sizedelta":[9,9],"componentS":[{"type":"TestWaker"}]},
            {"name":"Sized","sizeDelta":[7,8]},
            {"name":"Anchored","anchorMin":[0.5,0.5]},
            {"name":"Plain","anchoredPosition":[3,4],"pivot":[1,1]}]})");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Root");
    EXPECT_EQ(root->Tag(), "Monster");
    const Transform* t = root->GetTransform();
    // Nothing in the root asks for a rect, so it keeps a plain transform and AsRect gives null.
    EXPECT_EQ(t->AsRect(), nullptr);
    EXPECT_EQ(t->GetLocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(t->GetLocalRotation(), 30.0f);
    // A scale of two numbers leaves z at 1, since 0 would flatten the object.
    EXPECT_EQ(t->GetLocalScale(), Vector3(2, 3, 1));
    // The same component type may be listed twice, and each entry makes its own component.
    EXPECT_EQ(root->GetComponents<Waker>().size(), 2u);
    // Exactly four: Ghost sits under "childreN" and must not be counted.
    ASSERT_EQ(t->ChildCount(), 4);

    GameObject* panel = root->Find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveSelf());
    const RectTransform* rt = panel->GetTransform()->AsRect();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->AnchorMin(), Vector2(0.1f, 0.2f));
    EXPECT_EQ(rt->AnchorMax(), Vector2(0.8f, 0.9f));
    EXPECT_EQ(rt->Pivot(), Vector2(0.3f, 0.7f));
    // Panel also has a position of [9,9,9], which must not displace the anchored position.
    EXPECT_EQ(rt->AnchoredPosition(), Vector2(5, 6));
    EXPECT_EQ(rt->SizeDelta(), Vector2(40, 50));
    EXPECT_EQ(rt->GetLocalRotation(), -15.0f);
    // With three numbers the third is kept as z, unlike the root's scale above.
    EXPECT_EQ(rt->GetLocalScale(), Vector3(0.5f, 0.25f, 4));
    // Panel's only component is listed under "componentS", so it gets none.
    EXPECT_TRUE(panel->GetComponents<Waker>().empty());

    // "sizeDelta" or "anchorMin" alone make a rect; "anchoredPosition" and "pivot" alone do not.
    EXPECT_NE(root->Find("Sized")->GetTransform()->AsRect(), nullptr);
    EXPECT_EQ(root->Find("Sized")->GetTransform()->AsRect()->SizeDelta(), Vector2(7, 8));
    EXPECT_NE(root->Find("Anchored")->GetTransform()->AsRect(), nullptr);
    EXPECT_EQ(root->Find("Plain")->GetTransform()->AsRect(), nullptr);
    EXPECT_EQ(root->Find("Ghost"), nullptr);
    // Unknown keys are passed over silently, with neither a warning nor an error.
    EXPECT_EQ(world.Log().CountAtLevel(LogLevel::Warning) + world.Log().CountAtLevel(LogLevel::Error), 0);
}

TEST_F(TemplateTest, BadFieldsOfOneNodeAreLoggedInReadingOrder) {
    // The fields are deliberately written in another order than they are read. Sorting by key
    // would put "active" first, yet it is expected last, so the order must come from the loader
    // itself.
    Build(R"({"children":[{"name":"A","rect":true,"active":1,"tag":2,"scale":"big","rotation":"r","sizeDelta":0,
        "anchoredPosition":0,"pivot":0,"anchorMax":0,"anchorMin":0,"components":[{"type":3},{"type":"Nope"}]}]})");
    std::vector<std::string> texts;
    // Entries of every level are gathered, so an extra line of any kind breaks the comparison.
    for (const LogEntry& e : world.Log().Entries()) texts.push_back(e.text);
    // Tag comes first, then the rect fields, rotation, scale, components and last active. The
    // unknown component is named by its object's place in the scene, GameObject/A, as the unnamed
    // root is called GameObject.
    const std::vector<std::string> expected = {
        "Prefab/Bad: /children/0/tag: needs a text, not 2; left out",
        "Prefab/Bad: /children/0/anchorMin: needs [x, y] of numbers, not 0; left out",
        "Prefab/Bad: /children/0/anchorMax: needs [x, y] of numbers, not 0; left out",
        "Prefab/Bad: /children/0/pivot: needs [x, y] of numbers, not 0; left out",
        "Prefab/Bad: /children/0/anchoredPosition: needs [x, y] of numbers, not 0; left out",
        "Prefab/Bad: /children/0/sizeDelta: needs [x, y] of numbers, not 0; left out",
        "Prefab/Bad: /children/0/rotation: needs a number in -max .. max, not \"r\"; left out",
        "Prefab/Bad: /children/0/scale: needs [x, y(, z)] of numbers, not \"big\"; left out",
        "Prefab/Bad: /children/0/components/0/type: needs a text, not 3; left out",
        "Prefab/Bad: GameObject/A: unknown component type \"Nope\"",
        "Prefab/Bad: /children/0/active: needs true or false, not 1; left out",
    };
    EXPECT_EQ(texts, expected);
}

TEST_F(TemplateTest, AComponentThatThrowsLeavesTheWorldWakingWhatComesAfter) {
    GameObject* root = nullptr;
    // The Careless child has no "count", so its component throws in the middle of the build,
    // before its sibling Fine is reached.
    ASSERT_NO_THROW(root = Build(R"({"name":"Root","children":[
        {"name":"Careless","components":[{"type":"TestCarelessReader"}]},
        {"name":"Fine","components":[{"type":"TestWaker"}]}]})"));
    ASSERT_NE(root, nullptr);
    // The match ends at the bracket because what follows is the exception's own wording.
    EXPECT_TRUE(world.Log().ContainsSubstring("Prefab/Bad: /children/0/components/0: Root/Careless: TestCarelessReader "
                                              "stopped reading its fields ("));
    auto* fine = root->Find("Fine")->GetComponent<Waker>();
    EXPECT_EQ(fine->awakened, 1) << "the rest of the template is still built and woken";

    // Outside any build again: what is made next wakes at once, as always.
    auto* later = W().CreateGameObject("Later")->AddComponent<Waker>();
    // Had the exception left the world in its building state, this hook would be held back and the
    // count would still be 0.
    EXPECT_EQ(later->awakened, 1);
    GameObject* next = Build(R"({"name":"Next","components":[{"type":"TestWaker"}]})");
    // A whole new build must work too, and wake its component exactly once.
    EXPECT_EQ(next->GetComponent<Waker>()->awakened, 1);
}

TEST_F(TemplateTest, LayoutGroupAndDropdownFieldsOfTheWrongTypeOrRangeAreLeftOut) {
    GameObject* root = nullptr;
    // Padding comes in three forms here: an array of four sides, an object with named sides and a
    // single number. Each form meets a value it must refuse, and Whole adds an array that is good.
    ASSERT_NO_THROW(root = Build(R"({"name":"Panel","rect":true,"children":[
        {"name":"Huge","rect":true,"components":[{"type":"VerticalLayoutGroup","padding":[1e300,0,0,0],"spacing":"wide"}]},
        {"name":"Texts","rect":true,"components":[{"type":"HorizontalLayoutGroup","padding":{"left":"x","top":4}}]},
        {"name":"Whole","rect":true,"components":[{"type":"GridLayoutGroup","padding":[1,2,3,4],"constraintCount":1e12}]},
        {"name":"Wide","rect":true,"components":[{"type":"GridLayoutGroup","padding":3e9}]},
        {"name":"Pick","rect":true,"components":[{"type":"Dropdown","options":["a",{"text":7},{"text":"c","image":[]},5],
                                                 "value":1e300,"itemFontSize":2147483648,"itemHeight":-1e300}]}]})"));
    ASSERT_NE(root, nullptr);
    // The lookup goes through the base class LayoutGroup, so one helper serves the vertical,
    // horizontal and grid groups.
    auto padding = [&](const char* path) { return root->Find(path)->GetComponent<LayoutGroup>()->GetPadding(); };
    EXPECT_EQ(padding("Huge").left, 0);
    EXPECT_EQ(padding("Texts").top, 0) << "a padding with an unusable side stays whole as it was";
    // The fourth number of the array is the bottom side. The bad constraintCount in the same
    // component must not cost it this padding.
    EXPECT_EQ(padding("Whole").bottom, 4);
    EXPECT_EQ(padding("Wide").left, 0);
    // 1e12 is whole but above the limit of 100000, so the count stays at 2.
    EXPECT_EQ(root->Find("Whole")->GetComponent<GridLayoutGroup>()->GetConstraintCount(), 2);
    auto* dropdown = root->Find("Pick")->GetComponent<Dropdown>();
    // Four options are given. The bare 5 is neither a text nor an object and is dropped, while
    // {"text":7} keeps its place with an empty text.
    ASSERT_EQ(dropdown->GetOptions().size(), 3u);
    EXPECT_EQ(dropdown->GetOptions()[1].text, "");
    // The unusable image of this option does not take its text with it.
    EXPECT_EQ(dropdown->GetOptions()[2].text, "c");
    EXPECT_EQ(dropdown->GetValue(), 0);
    // 2147483648 is one more than an int can hold, so it has to be refused before any conversion.
    EXPECT_EQ(dropdown->GetItemFontSize(), 28) << "the default stays";
    EXPECT_EQ(dropdown->GetItemHeight(), 64.0f);
    // A refused number is shown as it was parsed: 1e12 is a floating-point value and prints as
    // 1000000000000.0, while 2147483648 is an integer and prints without a fraction. For lists the
    // path goes down to the element, as in options/1/text.
    for (const char* text : {
             "Prefab/Bad: /children/0/components/0/padding/0: needs a whole number in -100000 .. 100000, not 1e+300; left out",
             "Prefab/Bad: /children/0/components/0/spacing: needs a number in -1000000 .. 1000000, not \"wide\"; left out",
             "Prefab/Bad: /children/1/components/0/padding/left: needs a whole number in -100000 .. 100000, not \"x\"; left out",
             "Prefab/Bad: /children/2/components/0/constraintCount: needs a whole number in 1 .. 100000, not 1000000000000.0; left out",
             "Prefab/Bad: /children/3/components/0/padding: needs a whole number in -100000 .. 100000, not 3000000000.0; left out",
             "Prefab/Bad: /children/4/components/0/options/1/text: needs a text, not 7; left out",
             "Prefab/Bad: /children/4/components/0/options/2/image: needs a text, not an array of 0; left out",
             "Prefab/Bad: /children/4/components/0/options/3: an option needs a text or an object, not 5; left out",
             "Prefab/Bad: /children/4/components/0/value: needs a whole number in -2147483648 .. 2147483647, not 1e+300; left out",
             "Prefab/Bad: /children/4/components/0/itemFontSize: needs a whole number in 1 .. 1000, not 2147483648; left out",
         })
        EXPECT_TRUE(world.Log().Contains(text)) << text;
}

TEST_F(TemplateTest, DeepNestingIsCutWithOneErrorNamingTheFile) {
    // Far more levels than the loader accepts, so that recursion without a limit would risk
    // running out of stack.
    constexpr int levels = 50000;
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"name":"n","children":[)";
    text += "{}";
    for (int i = 0; i < levels; ++i) text += "]}";
    GameObject* root = Build(text.c_str(), "Prefab/Deep");
    ASSERT_NE(root, nullptr);
    int depth = 0;
    // Counts steps below the root, so 64 means a chain of 65 objects with the root included.
    for (Transform* t = root->GetTransform(); t->ChildCount() > 0; t = t->GetChild(0)) ++depth;
    EXPECT_EQ(depth, 64);
    // The text holds 50001 nested objects and 65 are built, yet the 49936 left out cause a single
    // error, not one each.
    EXPECT_EQ(world.Log().CountAtLevel(LogLevel::Error), 1);
    // The path in between repeats the same step many times, so only its start and its end are
    // checked.
    EXPECT_TRUE(world.Log().ContainsSubstring("Prefab/Deep: /children/0/children/0/"));
    EXPECT_TRUE(world.Log().ContainsSubstring("/children: objects nested deeper than 64 levels; the deeper ones are left out"));
}

TEST(TemplateFileTest, ATemplateThatTakesItselfInAsAChildStopsAtTheCap) {
    Testing::TempDir assets;
    ASSERT_TRUE(AtomicFile::Write(assets.File("Prefab/Loop.json"),
                                  R"({"name":"Loop","children":[{"template":"Prefab/Loop"}]})"));
    Testing::HeadlessWorldOptions options;
    // The root must be set before the world is constructed from these options. The folder is
    // declared before the world, so it is removed only after the world is gone.
    options.assetsRoot = assets.Path();
    Testing::HeadlessWorld world(options);
    GameObject* root = TemplateLoader::Instantiate("Prefab/Loop");
    ASSERT_NE(root, nullptr);
    // Three levels below the root show that the template really was nested in itself and not
    // refused at its first repeat.
    EXPECT_NE(root->Find("Loop/Loop/Loop"), nullptr);
    // The path keeps growing through the nested templates instead of starting again at each one,
    // so the error shows how deep the chain went.
    EXPECT_TRUE(world.Log().ContainsSubstring("Prefab/Loop: /children/0/children/0/"));
}

TEST(TemplateFileTest, EachInstanceOfACachedTemplateIsBuiltAfreshFromTheSameTree) {
    Testing::TempDir assets;
    ASSERT_TRUE(AtomicFile::Write(assets.File("Prefab/Base.json"), R"({"name":"Base","children":[{"name":"Label"}]})"));
    // The first child takes its content from Prefab/Base but gives a name of its own, which must
    // win over "Base".
    ASSERT_TRUE(AtomicFile::Write(assets.File("Prefab/Card.json"),
                                  R"({"name":"Card","children":[{"template":"Prefab/Base","name":"Face"},{"name":"Back"}]})"));
    Testing::HeadlessWorldOptions options;
    options.assetsRoot = assets.Path();
    Testing::HeadlessWorld world(options);
    // Writes the tree as text, one name per line with a space for each level, so that two whole
    // trees compare as strings.
    auto shape = [](GameObject* root) {
        std::string out;
        // The lambda calls itself, so it needs a declared type to refer to; std::function gives it
        // one.
        std::function<void(Transform*, int)> walk = [&](Transform* t, int depth) {
            out += std::string(static_cast<size_t>(depth), ' ') + t->GetGameObject()->Name() + "\n";
            for (int i = 0; i < t->ChildCount(); ++i) walk(t->GetChild(i), depth + 1);
        };
        walk(root->GetTransform(), 0);
        return out;
    };
    GameObject* a = TemplateLoader::Instantiate("Prefab/Card");
    ASSERT_NE(a, nullptr);
    // Changing one instance must not reach the tree the next one is built from.
    a->Find("Face/Label")->SetName("Renamed");
    // Moving Back to the top level takes it out of the first card, so a later card sharing these
    // objects would lack it.
    a->Find("Back")->GetTransform()->SetParent(nullptr);
    GameObject* b = TemplateLoader::Instantiate("Prefab/Card");
    GameObject* c = TemplateLoader::Instantiate("Prefab/Card");
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(b, c);
    // The later card shows "Label" and "Back" again, untouched by the changes to the first one.
    EXPECT_EQ(shape(b), "Card\n Face\n  Label\n Back\n");
    EXPECT_EQ(shape(c), shape(b));
    // Equal shapes are not enough: each card must own its objects, down to the grandchildren that
    // came from the nested template.
    EXPECT_NE(b->Find("Face/Label"), c->Find("Face/Label"));
}

}  // namespace
