// Language tables, labels that follow the language, and letter spacing on the text mesh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/Template.h"
#include "engine/core/World.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizedText.h"
#include "framework/localization/TextSpacing.h"
#include "tests/support/HeadlessWorld.h"

namespace fs = std::filesystem;
using Korvane::UIFrameWork::Localization;
using Korvane::UIFrameWork::LocalizedText;
using Korvane::UIFrameWork::UiSingleton;

namespace {

// Runs the language tables and the labels against small JSON files written to a temporary assets
// folder, and the letter spacing against a text mesh. The fixture writes the two tables, starts a
// world on that folder and clears the Localization singleton, so a test begins with no table
// loaded. Switching language must replace the table and call the registered listeners, while a
// missing or unusable file must leave the earlier texts in use. The spacing test needs no files
// and compares glyph positions before and after the component is added.
void Write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() {
        Write(assets.File("Scenes/Scenes.json"), "[]");
        // The three leading bytes are a UTF-8 byte order mark, which the reader has to get past
        // before the JSON. "only_zh" has no English counterpart and "num" is not a string; both
        // are looked up below.
        Write(assets.File("Localization/Chinese.json"), "\xEF\xBB\xBF{\"start\": \"开始\", \"only_zh\": \"中\", \"num\": 3}");
        Write(assets.File("Localization/English.json"), "{\"start\": \"Start\"}");
        Testing::HeadlessWorldOptions options;
        options.assetsRoot = assets.Path();
        world = std::make_unique<Testing::HeadlessWorld>(options);
        // Drops a table left from before, so that the next one created reads this fixture's
        // folder.
        UiSingleton<Localization>::Destroy();
    }
    // The destructor's body runs before the members are destroyed, so the table goes while the
    // world and its folder still exist.
    ~LocalizationTest() override { UiSingleton<Localization>::Destroy(); }

    // Declared before the world, so it is destroyed after it and the folder outlasts the world
    // that reads from it.
    Testing::TempDir assets;
    std::unique_ptr<Testing::HeadlessWorld> world;
};

TEST_F(LocalizationTest, StartsInChineseAndSwitchesByLanguageCode) {
    Localization& l = *UiSingleton<Localization>::Create();
    EXPECT_EQ(l.Language(), Localization::CHINESE);
    EXPECT_EQ(l.GetText("start"), "开始");
    EXPECT_EQ(l.GetText("absent"), std::nullopt);
    EXPECT_EQ(l.GetText("num"), std::nullopt);  // not a text

    int runs = 0;
    // The callback refers to the local counter and must be unregistered before the test returns,
    // which the returned id is for.
    const int id = l.Register([&] { ++runs; });
    struct Case {
        const char* code;
        const std::string* language;
        int runsAfter;
    };
    // Listeners run only when the language really changes: "en-US" takes the count from 0 to 1,
    // and "fr" also ends in English, so it stays at 1. The empty code leaves English in place
    // without a call.
    const Case cases[] = {
        {"en-US", &Localization::ENGLISH, 1}, {"fr", &Localization::ENGLISH, 1}, {"zh-cn", &Localization::CHINESE, 2},
        {"zh-tw", &Localization::CHINESE, 2}, {"en", &Localization::ENGLISH, 3}, {"", &Localization::ENGLISH, 3},
    };
    for (const auto& c : cases) {
        l.ChangeLanguage(c.code);
        EXPECT_EQ(l.Language(), *c.language) << c.code;
        EXPECT_EQ(runs, c.runsAfter) << c.code;
    }
    EXPECT_EQ(l.GetText("start"), "Start");
    // The English table replaces the Chinese one outright; an id it lacks does not fall back to
    // the earlier text.
    EXPECT_EQ(l.GetText("only_zh"), std::nullopt);

    l.UnRegister(id);
    l.ChangeLanguage("zh-cn");
    EXPECT_EQ(runs, 3);
}

TEST_F(LocalizationTest, AMissingLanguageResourceKeepsThePreviousTable) {
    Localization& l = *UiSingleton<Localization>::Create();
    l.SetLanguage("Localization/Klingon");
    // The requested path is reported as the language even though its table could not be loaded.
    EXPECT_EQ(l.Language(), "Localization/Klingon");
    EXPECT_EQ(l.GetText("start"), "开始");
}

TEST_F(LocalizationTest, AnUnusableLanguageFileKeepsThePreviousTableEachTimeItIsAskedFor) {
    // Valid JSON of the wrong shape, an array at the top, while the next file breaks off before
    // its value: two different ways to be unusable.
    Write(assets.File("Localization/List.json"), "[\"start\"]");
    Write(assets.File("Localization/Broken.json"), "{\"start\": ");
    struct Case {
        const char* path;
        const char* warning;
    } cases[] = {
        {"Localization/List", "Localization: Localization/List is unusable: not a JSON object of text ids"},
        {"Localization/Broken",
         "Localization: Localization/Broken is unusable: [json.exception.parse_error.101] parse error at line 1, "
         "column 11: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {"Localization/Klingon", "Localization: no language resource Localization/Klingon"},
    };
    Localization& l = *UiSingleton<Localization>::Create();
    for (const auto& c : cases) {
        // The second time the file comes from the resources' caches: the same answer.
        for (int time = 0; time < 2; ++time) {
            // A new capture for each pass, so the second request has to log the warning again and
            // cannot pass on the first one.
            Engine::LogCapture log;
            l.SetLanguage(c.path);
            EXPECT_TRUE(log.Contains(c.warning)) << c.path << " " << time;
            EXPECT_EQ(l.GetText("start"), "开始") << c.path;
        }
    }
    // A table made again (the game scene after the splash) reads the same tree.
    UiSingleton<Localization>::Destroy();
    Localization& again = *UiSingleton<Localization>::Create();
    EXPECT_EQ(again.GetText("start"), "开始");
    EXPECT_EQ(again.GetText("only_zh"), "中");
}

TEST_F(LocalizationTest, LabelsShowTheirTextAndFollowTheLanguage) {
    Engine::World& w = world->World();
    Engine::GameObject* go = w.CreateGameObject("Title", nullptr, true);
    auto* label = go->AddComponent<Engine::Text>();
    auto* localized = go->AddComponent<LocalizedText>();
    Engine::TemplateContext context(w, go, "test");
    localized->Deserialize(Engine::Json{{"_textID", "start"}}, context);
    world->Step();
    EXPECT_EQ(label->GetText(), "开始");

    UiSingleton<Localization>::Instance()->ChangeLanguage("en");
    // Checked without a step in between: the label is updated inside ChangeLanguage, not on the
    // next frame.
    EXPECT_EQ(label->GetText(), "Start");

    localized->SetupTextID("absent");  // no text: the label keeps what it shows
    EXPECT_EQ(label->GetText(), "Start");

    // A destroyed label no longer hears language changes.
    w.Destroy(go);
    world->Step();
    // Nothing is asserted afterwards; the test passes if this call does not reach the destroyed
    // label.
    UiSingleton<Localization>::Instance()->ChangeLanguage("zh-cn");
}

TEST(TextSpacingTest, EachCharacterOfALineMovesOneSpacingFurther) {
    Testing::HeadlessWorld world;
    Engine::GameObject* go = world.World().CreateGameObject("Label", nullptr, true);
    auto* text = go->AddComponent<Engine::Text>();
    text->SetText("ab<color=#ff0000>c</color>\nde");
    std::vector<float> plain, widths;
    // Records each left edge and width before the spacing component exists, as the baseline for
    // the offsets below.
    for (const auto& g : text->GetMesh().glyphs) {
        plain.push_back(g.corners[0].x);
        widths.push_back(g.corners[2].x - g.corners[0].x);
    }
    ASSERT_EQ(plain.size(), 6u);  // a b c \n d e: tags have no quads

    auto* spacing = go->AddComponent<TextSpacing>();
    spacing->SetTextSpacing(10);
    const auto& glyphs = text->GetMesh().glyphs;
    // The offset is 10 times the position in the line: a, b, c and the line break get 0, 10, 20
    // and 30, then d starts again at 0.
    const float expected[] = {0, 10, 20, 30, 0, 10};
    for (size_t i = 0; i < glyphs.size(); ++i) {
        EXPECT_FLOAT_EQ(glyphs[i].corners[0].x - plain[i], expected[i]) << i;
        EXPECT_FLOAT_EQ(glyphs[i].corners[2].x - glyphs[i].corners[0].x, widths[i]) << "a quad moves whole";
    }

    spacing->SetEnabled(false);
    // The second glyph had moved by 10, so finding it at its old place shows that disabling undoes
    // the spacing.
    EXPECT_FLOAT_EQ(text->GetMesh().glyphs[1].corners[0].x, plain[1]);
}

}  // namespace
