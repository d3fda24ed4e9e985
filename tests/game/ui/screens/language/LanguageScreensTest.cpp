// Every screen in the player's language: with English chosen, no label of a screen template that carries a
// text id still shows Chinese, every id a template names is in both language files, and the texts the
// screens write from code (stage titles, hours, button captions, toasts) come from the language too. The
// home overlay and the level-up screen are drawn headless: set MIRELO_PLAY_SHOTS=<folder> to keep
// home-english.png, guide-english.png and levelup-english.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Settings.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "framework/core/IViewControllerCenter.h"
#include "framework/core/UIComponentProvider.h"
#include "framework/core/UIRoot.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizedText.h"
#include "game/GameModule.h"
#include "game/bullets/BulletInfo.h"
#include "game/data/DataCache.h"
#include "game/interface/BattleUi.h"
#include "game/interface/ComponentProvider.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiEvents.h"
#include "game/ui/UiText.h"
#include "game/ui/screens/battle/BattleView.h"
#include "game/ui/screens/guide/GuideView.h"
#include "game/ui/screens/guide/GuideViewController.h"
#include "game/ui/screens/home/ExtraDiaView.h"
#include "game/ui/screens/home/HomeView.h"
#include "game/ui/screens/home/HomeViewController.h"
#include "game/ui/screens/levelup/LevelupFormat.h"
#include "game/ui/screens/levelup/LevelupView.h"
#include "game/ui/screens/offline/OfflineView.h"
#include "game/ui/screens/reforge/BulletEffectBehaviour.h"
#include "game/ui/screens/reforge/ReforgeStatusView.h"
#include "game/ui/screens/result/StageClearView.h"
#include "game/ui/screens/result/StageFailView.h"
#include "tests/support/Canvases.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/Shots.h"

namespace {

using namespace Korvane;
namespace UIF = Korvane::UIFrameWork;

/// True when the UTF-8 text holds a CJK ideograph or CJK punctuation (U+3000..U+9FFF, U+FF00..U+FFEF).
bool HasCjk(const std::string& text) {
    // Each pass starts on a lead byte, because the index moves past one whole character at a time.
    // This relies on the text being valid UTF-8; an empty text skips the loop and counts as having
    // no CJK.
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte tells the sequence length. Both ranges looked for lie between U+0800 and
        // U+FFFF, which UTF-8 writes in three bytes, so a two-byte sign such as × and a four-byte
        // one are stepped over without being decoded.
        const int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        // The bound keeps a sequence cut off at the end of the text from being read past its last
        // byte.
        if (len == 3 && i + 2 < text.size()) {
            // Four bits come from the lead byte and six from each of the two that follow. 升 is E5
            // 8D 87, which gives 0x5000 | 0x340 | 0x07 = U+5347, inside the first range.
            const unsigned cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                                (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
            // The long dash is three bytes as well, but U+2014 lies below 0x3000, so English
            // captions may use it. The full-width bracket （ is U+FF08 and is caught by the second
            // range.
            if ((cp >= 0x3000 && cp <= 0x9FFF) || (cp >= 0xFF00 && cp <= 0xFFEF)) return true;
        }
        i += static_cast<std::size_t>(len);
    }
    return false;
}

// Parses the language file straight from the assets rather than through Localization, so the
// expected texts don't depend on the code being tested.
Engine::Json ReadLanguage(const std::string& name) {
    std::ifstream in(std::filesystem::path(Testing::AssetsDir()) / "Localization" / (name + ".json"));
    return Engine::Json::parse(in);
}

// Gives the raw table rows, with the column names as the file spells them, apart from what
// DataCache makes of them.
Engine::Json ReadTable(const std::string& name) {
    std::ifstream in(std::filesystem::path(Testing::AssetsDir()) / "Config" / (name + ".json"));
    return Engine::Json::parse(in);
}

// Builds the path from the label upwards and leaves out the root's own name, unless the label is
// the root itself. For a Text under LevelLabel in the BattleView template the result is
// "LevelLabel/Text"; with the template's name and a colon before it, that is the form of the
// kCodeFilled entries, so a change here must be made there too.
std::string PathOf(const Engine::GameObject* go, const Engine::GameObject* root) {
    std::string path = go->Name();
    if (go == root) return path;
    // Starts at the parent because the object's own name is already in the path, and puts each
    // name in front since the walk goes from the inside out.
    for (const Engine::Transform* t = go->GetTransform()->GetParent(); t && t->GetGameObject() != root; t = t->GetParent())
        path = t->GetGameObject()->Name() + "/" + path;
    return path;
}

/// The game's UI root over its two canvases with the tables loaded, in the language asked for.
class LanguageWorld : public ::testing::Test {
protected:
    // Tests that use Upper() or the UI root call this first. The language is stored before the
    // tables are loaded and the UI root is set up, so anything that reads the setting while
    // starting finds the chosen one.
    void Open(const std::string& language) {
        RegisterGameComponents();
        Testing::MakeScreenCanvas(W(), "UICanvas", 0);
        upper = Testing::MakeUpperCanvas(W());
        W().Settings().SetString(UIF::Localization::languageKey, language);
        DataCache::Instance()->LoadData();
        UIF::UIRoot::Init();
    }
    ~LanguageWorld() override {
        // These four are reached through static calls and would carry their state into the next
        // test. The destructor's body runs before the members are destroyed, so the world still
        // exists while the UI root is released.
        UIF::UIRoot::Release();
        BattleUi::Reset();
        ComponentProvider::Reset();
        // Also undoes the screen size that Shoot sets.
        Engine::Screen::Reset();
    }
    Engine::World& W() { return world.World(); }
    // Valid only after Open, since upper is null until then.
    Engine::Transform* Upper() { return upper->GetTransform(); }
    void Shoot(const std::string& name) {
        // Without the variable nothing is drawn and the screen keeps its size, so the checks
        // around a shot must hold at either size.
        if (!std::getenv("MIRELO_PLAY_SHOTS")) return;
        // The size is not put back here: the rest of the test runs at 720 by 1280, until the
        // destructor's reset.
        Engine::Screen::SetSize(720, 1280);
        Testing::RenderShot(W(), 720, 1280, name);
    }
    /// "path: text" for every visible label under root that shows Chinese.
    static std::vector<std::string> ChineseLabels(const Engine::GameObject* root) {
        // The result is a list rather than a yes or no, so that comparing it with an empty vector
        // prints the path and text of each offending label.
        std::vector<std::string> found;
        for (Engine::Text* t : root->GetComponentsInChildren<Engine::Text>(false))
            if (t->GetGameObject()->ActiveInHierarchy() && HasCjk(t->GetText()))
                found.push_back(PathOf(t->GetGameObject(), root) + ": " + t->GetText());
        return found;
    }

    /// English runs wider than Chinese: the label's English text (written here, for labels not shown yet) must
    /// fit the box it was drawn for, on one line unless it wraps, else within its height.
    static void ExpectEnglishFits(Engine::Text* t, const std::string& english, const std::string& where) {
        // A separate name for the English case only; the measuring is the same for both languages.
        ExpectFits(t, english, where);
    }
    /// The same for a text in either language.
    static void ExpectFits(Engine::Text* t, const std::string& text, const std::string& where) {
        // The shown text is kept and put back at the end. The template test compares the label
        // with the English text right after this call, and without the restore that check would be
        // reading the text written here and could not fail.
        const std::string shown = t->GetText();
        t->SetText(text);
        const Engine::Rect box = t->GetRectTransform()->GetRect();
        // A wrapping label can grow only downwards, so its height is measured; another label grows
        // sideways, so its width is. The one unit added allows for rounding. The EXPECT checks
        // don't leave the function, so the restore below is reached after a failure too.
        if (t->GetHorizontalOverflow() == Engine::Text::HorizontalOverflow::Wrap)
            EXPECT_LE(t->GetPreferredHeight(), box.height + 1) << where << " wraps past its box: " << text;
        else
            EXPECT_LE(t->GetPreferredWidth(), box.width + 1) << where << " is wider than its box: " << text;
        t->SetText(shown);
    }

    // Must stay declared before pointer, which is built from W(): members are initialised in the
    // order of their declaration.
    Testing::HeadlessWorld world;
    Engine::ScriptedInput pointer{W()};
    Engine::GameObject* upper = nullptr;
};

TEST(LanguageFiles, CjkFinderSeesIdeographsAndFullWidthPunctuationOnly) {
    // The false cases include signs outside ASCII on purpose: × and · take two bytes and the dash
    // three. "Stage 第" checks that the search goes on past plain letters.
    const struct {
        const char* text;
        bool cjk;
    } cases[] = {{"Level Up", false}, {"Collect ×2", false}, {"— Rewards —", false}, {"Sling hero · One", false},
                 {"升级", true},      {"Stage 第", true},    {"（", true},           {"Max", false}};
    for (const auto& c : cases) EXPECT_EQ(HasCjk(c.text), c.cjk) << c.text;
}

TEST(LanguageFiles, FormatFillsNumberedMarkersAndLeavesTheRest) {
    // A marker may repeat or come out of order. An index with no argument, a name in braces, empty
    // braces and a lone brace all come through as written.
    const struct {
        const char* pattern;
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        {"第{0}关", {"3"}, "第3关"},
        {"{0}/{1}", {"4", "5"}, "4/5"},
        {"{1} before {0}", {"a", "b"}, "b before a"},
        {"{0}{0}", {"x"}, "xx"},
        {"{2} stays", {"a"}, "{2} stays"},
        {"{name} {} {", {"a"}, "{name} {} {"},
        {"no markers", {"a"}, "no markers"},
    };
    for (const auto& c : cases) {
        std::string out;
        // The arguments are spelled out as a braced list, so a case must hold one or two of them:
        // the default branch reads the second, and a third would be dropped.
        switch (c.args.size()) {
            case 1: out = UiText::Fill(c.pattern, {c.args[0]}); break;
            default: out = UiText::Fill(c.pattern, {c.args[0], c.args[1]}); break;
        }
        EXPECT_EQ(out, c.out) << c.pattern;
    }
}

/// The text ids a template or scene file names, found by walking its JSON.
void CollectIds(const Engine::Json& node, std::vector<std::string>& ids) {
    // Walks the whole tree, since components can sit at any depth. An object that yields an id is
    // still searched for nested ones, and an id used twice is listed twice.
    if (node.is_object()) {
        if (node.value("type", std::string()) == "LocalizedText") {
            // Both spellings of the field are accepted; an object with both would give two ids.
            for (const char* field : {"_textID", "textID"})
                if (node.contains(field)) ids.push_back(node[field].get<std::string>());
        }
        for (const auto& [key, value] : node.items()) CollectIds(value, ids);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectIds(value, ids);
    }
}

TEST(LanguageFiles, EveryIdATemplateOrSceneNamesIsInBothLanguages) {
    const Engine::Json zh = ReadLanguage("Chinese");
    const Engine::Json en = ReadLanguage("English");
    const std::filesystem::path assets = Testing::AssetsDir();
    // Counts only files in which an id was found, so the floor at the end also fails if CollectIds
    // stops recognising the component and the loop has nothing left to check.
    int files = 0;
    for (const char* folder : {"Prefab/UI", "Scenes"}) {
        // Looks at the folder itself and not at folders inside it; a template moved one level down
        // would drop out of this test.
        for (const auto& entry : std::filesystem::directory_iterator(assets / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            std::vector<std::string> ids;
            CollectIds(Engine::Json::parse(in), ids);
            if (!ids.empty()) ++files;
            for (const std::string& id : ids) {
                EXPECT_TRUE(zh.contains(id)) << entry.path().filename() << " names " << id << ", not in Chinese";
                EXPECT_TRUE(en.contains(id)) << entry.path().filename() << " names " << id << ", not in English";
            }
        }
    }
    EXPECT_GE(files, 13) << "the screens and the splash scene use text ids";
}

// The tables name bullets and effects in Chinese; the screens show those names by the row's key, so every row
// needs one in both languages, the Chinese one as the table writes it (Chinese players read what they read
// before), the English one in English.
TEST(LanguageFiles, EveryBulletAndEffectRowHasItsNamesInBothLanguages) {
    const Engine::Json zh = ReadLanguage("Chinese");
    const Engine::Json en = ReadLanguage("English");
    // Each entry ties a table column to a text id made of prefix, row Id and key. For the
    // ConfigBulletExEff row with Id 2001 that is "effect.2001.name", checked against the row's
    // Name.
    struct Field {
        const char* table;
        const char* prefix;
        const char* key;
        const char* column;
    };
    const Field fields[] = {{"ConfigBullet", "bullet.", ".name", "Name"},
                            {"ConfigBullet", "bullet.", ".skill", "SpName"},
                            {"ConfigBullet", "bullet.", ".desc", "Description"},
                            {"ConfigBulletExEff", "effect.", ".name", "Name"}};
    int checked = 0;
    for (const Field& f : fields) {
        for (const Engine::Json& row : ReadTable(f.table)) {
            // A missing column reads as empty and is skipped like a blank one. A renamed column
            // would therefore go unchecked here, and it is the count at the end that notices.
            const std::string chinese = row.value(f.column, std::string());
            // A bullet without a skill shows a blank skill line in both languages.
            if (chinese.empty()) continue;
            const std::string id = f.prefix + std::to_string(row.at("Id").get<int>()) + f.key;
            SCOPED_TRACE(id);
            ++checked;
            // These two are ASSERT because the lookups below need the id to exist in both files.
            ASSERT_TRUE(zh.contains(id)) << "not in Chinese";
            ASSERT_TRUE(en.contains(id)) << "not in English";
            EXPECT_EQ(zh[id].get<std::string>(), chinese) << "the Chinese text is the table's";
            EXPECT_FALSE(en[id].get<std::string>().empty());
            EXPECT_FALSE(HasCjk(en[id].get<std::string>())) << en[id].get<std::string>();
        }
    }
    // 18 names, 18 descriptions and 40 effect names make 76. Skills are left out of the sum
    // because a bullet may have none; those that exist only raise the count.
    EXPECT_GE(checked, 18 * 2 + 40) << "every bullet's name and description and the effects' names";
}

// Labels the screens fill from code: they keep a Chinese placeholder in the template and have no text id,
// because the code writes them (from a format id) every time the screen fills in.
const std::set<std::string> kCodeFilled = {
    "BattleView:LevelLabel/Text",
    "BulletEffectBar:Description",
    "BulletLevelupBox:LevelupBtn/Text",
    "LevelupView:Main/CharacterPanel/LevelupBtn/Text",
    "OfflineView:Main/Duration/Value",
    "StageClearView:Main/Content/Title/Data",
    "StageFailView:Main/Title/Data",
};

TEST_F(LanguageWorld, EveryScreenTemplateShowsItsKeyedLabelsInEnglish) {
    Open("en");
    const Engine::Json zh = ReadLanguage("Chinese");
    const Engine::Json en = ReadLanguage("English");
    std::vector<std::string> templates;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(Testing::AssetsDir()) / "Prefab/UI"))
        if (entry.path().extension() == ".json") templates.push_back(entry.path().stem().string());
    // Guards the loop below, which would pass without checking anything if the folder held no
    // templates.
    ASSERT_GE(templates.size(), 15u) << "the screen templates are where they were";

    int keyed = 0;
    for (const std::string& name : templates) {
        SCOPED_TRACE(name);
        Engine::GameObject* root = Engine::TemplateLoader::Instantiate("Prefab/UI/" + name, Upper());
        ASSERT_NE(root, nullptr);
        // The labels are read after two frames, so that components have had the chance to start
        // and write their texts.
        world.Step(2);
        // Hidden labels are included: their ids and their fit are checked as well, while the text
        // on show is compared for active ones only.
        for (Engine::Text* t : root->GetComponentsInChildren<Engine::Text>(true)) {
            const std::string where = name + ":" + PathOf(t->GetGameObject(), root);
            // The component sits on the same object as the Text; one on a parent would not count.
            auto* loc = t->GetGameObject()->GetComponent<UIF::LocalizedText>();
            if (!loc) {
                // A Chinese label with no text id never changes language: only code-filled ones may be so.
                if (HasCjk(t->GetText())) {
                    EXPECT_TRUE(kCodeFilled.count(where)) << where << " has no text id: " << t->GetText();
                }
                continue;
            }
            ++keyed;
            EXPECT_TRUE(zh.contains(loc->TextID())) << where << " names " << loc->TextID() << ", not in Chinese";
            EXPECT_TRUE(en.contains(loc->TextID())) << where << " names " << loc->TextID() << ", not in English";
            // An id missing from the file measures as an empty text here; the check above has
            // already reported it.
            ExpectEnglishFits(t, en.value(loc->TextID(), std::string()), where);
            // A hidden label may still hold the template's own text, so what it shows right now
            // proves nothing.
            if (t->GetGameObject()->ActiveInHierarchy()) {
                // A language's own name is written in that language, whichever is chosen.
                if (loc->TextID() != "language.chinese") {
                    EXPECT_FALSE(HasCjk(t->GetText())) << where << ": " << t->GetText();
                }
                EXPECT_EQ(t->GetText(), en.value(loc->TextID(), std::string())) << where;
            }
        }
        // The step gives the world a frame to let go of this template before the next one is put
        // under the same canvas.
        W().Destroy(root);
        world.Step(1);
    }
    // A floor for the whole run, so that labels losing their ids in bulk can't pass unnoticed.
    EXPECT_GE(keyed, 50) << "the screens' labels carry their ids";
}

TEST_F(LanguageWorld, TheSplashScenesLabelsAreInEnglishAndFit) {
    // Open is not used: the scene is loaded without the fixture's canvases, so the components and
    // the language have to be in place before the load. Upper() must not be used in this test.
    RegisterGameComponents();
    W().Settings().SetString(UIF::Localization::languageKey, "en");
    ASSERT_TRUE(W().LoadSceneNow(0));
    world.Step(2);
    const Engine::Json en = ReadLanguage("English");
    int keyed = 0;
    for (Engine::Text* t : W().FindObjectsOfType<Engine::Text>(true)) {
        auto* loc = t->GetGameObject()->GetComponent<UIF::LocalizedText>();
        if (!loc) continue;
        ++keyed;
        const std::string where = "Splash:" + t->GetGameObject()->Name() + " (" + loc->TextID() + ")";
        // Measured for hidden labels too, since pages that are not open yet must fit once they
        // are.
        ExpectEnglishFits(t, en.value(loc->TextID(), std::string()), where);
        if (t->GetGameObject()->ActiveInHierarchy()) {
            EXPECT_FALSE(HasCjk(t->GetText())) << where << ": " << t->GetText();
        }
    }
    EXPECT_GE(keyed, 8) << "the title, the advice, the agreement page and the notice carry ids";
}

TEST_F(LanguageWorld, ChineseStaysTheDefaultAndTheTemplatesLookAsBefore) {
    Open("zh-cn");
    // A sample of labels from different screens, with the Chinese written out here, so a changed
    // language file shows up as a difference.
    const struct {
        const char* templ;
        const char* path;
        const char* text;
    } cases[] = {{"HomeView", "StartBtn/Label", "开始战斗"},
                 {"HomeView", "ImproveHub/RewardBtn/Label", "宝箱"},
                 {"LevelupView", "Main/QuickLevelupBtn/Text", "一键升级"},
                 {"ReforgeView", "Main/Title", "子弹重铸"},
                 {"StageClearView", "Main/Content/BtnHub/ContinueBtn/Label", "继续"},
                 {"OfflineView", "Main/DoubleBtn/Label", "双倍领取"}};
    for (const auto& c : cases) {
        Engine::GameObject* root = Engine::TemplateLoader::Instantiate(std::string("Prefab/UI/") + c.templ, Upper());
        ASSERT_NE(root, nullptr) << c.templ;
        world.Step(2);
        // The path starts below the root, with a slash between names, in the form PathOf builds.
        Engine::GameObject* label = root->Find(c.path);
        ASSERT_NE(label, nullptr) << c.templ << " " << c.path;
        EXPECT_EQ(label->GetComponent<Engine::Text>()->GetText(), c.text) << c.templ << " " << c.path;
        W().Destroy(root);
        world.Step(1);
    }
}

TEST_F(LanguageWorld, TextsTheScreensWriteFollowTheLanguage) {
    Open("en");
    Engine::GameObject* clear = Engine::TemplateLoader::Instantiate("Prefab/UI/StageClearView", Upper());
    Engine::GameObject* fail = Engine::TemplateLoader::Instantiate("Prefab/UI/StageFailView", Upper());
    Engine::GameObject* offline = Engine::TemplateLoader::Instantiate("Prefab/UI/OfflineView", Upper());
    world.Step(2);
    clear->GetComponent<StageClearView>()->SetContent(3, 40, nullptr);
    fail->GetComponent<StageFailView>()->SetContent(7, 2);
    // A part of an hour counts as a whole one: 4.2 is expected to read 5 of 24, where rounding to
    // the nearest would give 4.
    offline->GetComponent<OfflineView>()->SetContent(4.2f, 100, 5);
    // Takes for granted that the path exists and carries a Text; a renamed object would crash here
    // rather than fail a check.
    const auto label = [](Engine::GameObject* root, const char* path) {
        return root->Find(path)->GetComponent<Engine::Text>()->GetText();
    };
    EXPECT_EQ(label(clear, "Main/Content/Title/Data"), "Stage 3");
    EXPECT_EQ(label(fail, "Main/Title/Data"), "Stage 7");
    EXPECT_EQ(label(offline, "Main/Duration/Value"), "5/24 h");
    EXPECT_EQ(LevelupFormat::LevelupCaption(), "Level up");
    EXPECT_EQ(UiText::Format("toast.coin", {"12"}), "Coins 12");
    EXPECT_EQ(UiText::Format("toast.saveFailed", {"Disk full"}), "Progress not saved, retrying at the next save: Disk full");

    // The world is not stepped between the change and the checks, so the texts must be rewritten
    // within the call itself.
    UIF::UiSingleton<UIF::Localization>::Instance()->ChangeLanguage("zh-cn");
    EXPECT_EQ(label(fail, "Main/Title/Data"), "关卡7") << "an open screen's written texts follow at once";
    EXPECT_EQ(label(offline, "Main/Duration/Value"), "5/24小时");
    clear->GetComponent<StageClearView>()->SetContent(4, 40, nullptr);
    EXPECT_EQ(label(clear, "Main/Content/Title/Data"), "关卡4") << "and the next fill is in the new language";
    // The title was filled with 3 in English and then with 4 in Chinese. Expecting "Stage 4" shows
    // that the second fill replaced the remembered value, not just the text on screen.
    UIF::UiSingleton<UIF::Localization>::Instance()->ChangeLanguage("en");
    EXPECT_EQ(label(clear, "Main/Content/Title/Data"), "Stage 4") << "with the latest values";
    UIF::UiSingleton<UIF::Localization>::Instance()->ChangeLanguage("zh-cn");
    EXPECT_EQ(LevelupFormat::LevelupCaption(), "升级");
    EXPECT_EQ(UiText::Format("toast.diamond", {"3"}), "钻石 3");
    EXPECT_EQ(UiText::Get("no.such.id"), "no.such.id") << "a missing id shows itself, never a blank";
}

TEST_F(LanguageWorld, TheHomeOverlayAndTheLevelupScreenShowNoChineseInEnglish) {
    Open("en");
    // The task is held but not awaited; the frames stepped next give the screen time to come up
    // before the enter event is raised.
    Engine::Task<> home = UIF::UIComponentProvider::ViewControllerCenter()->GetViewController<HomeViewController>()->Show();
    world.Step(2);
    UiEvents::HomeEnter.Raise();
    world.Advance(6);  // the overlay's entrance has played out
    HomeView* overlay = nullptr;
    // A view that is being destroyed can still be found, so doomed ones are passed over.
    for (HomeView* v : W().FindObjectsOfType<HomeView>())
        if (!v->GetGameObject()->IsDoomed()) overlay = v;
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(ChineseLabels(overlay->GetGameObject()), std::vector<std::string>{});
    BattleView* battle = W().FindObjectOfType<BattleView>();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(ChineseLabels(battle->GetGameObject()), std::vector<std::string>{}) << "nor the battle screen under it";
    // Kept for the end of the test, where the same label is read again after the language change.
    Engine::Text* stage = battle->GetGameObject()->Find("LevelLabel/Text")->GetComponent<Engine::Text>();
    EXPECT_EQ(stage->GetText(), "Stage 1");
    Shoot("home-english.png");

    UiEvents::LevelupEnter.Raise();
    world.Advance(2);
    // The first visit puts its guide on top: drawn too, then closed with its own button.
    GuideViewController* guides = UIManager::HasInstance() ? UIManager::Instance()->GuideController() : nullptr;
    // A missing manager or controller ends up as null here and is reported by the ASSERT below
    // instead of crashing.
    GuideView* guide = guides ? guides->View() : nullptr;
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(ChineseLabels(guide->GetGameObject()), std::vector<std::string>{});
    Shoot("guide-english.png");
    // The centre is worked out at this point because the shot above may have changed the screen's
    // size. The guide is closed first so that the level-up shot is not covered by it.
    pointer.Tap(*Engine::ScriptedInput::CentreOf(guide->CloseBtn()->GetGameObject()));
    world.Advance(1);
    LevelupView* levelup = nullptr;
    // Searched for only after the guide has closed, with the same care for doomed views as for the
    // overlay.
    for (LevelupView* v : W().FindObjectsOfType<LevelupView>())
        if (!v->GetGameObject()->IsDoomed()) levelup = v;
    ASSERT_NE(levelup, nullptr);
    EXPECT_EQ(ChineseLabels(levelup->GetGameObject()), std::vector<std::string>{})
        << "the rows and the buttons the screen captions itself too";
    Shoot("levelup-english.png");

    // From here on no frame is stepped, so both labels must change inside the call.
    UIF::UiSingleton<UIF::Localization>::Instance()->ChangeLanguage("zh-cn");
    EXPECT_EQ(stage->GetText(), "第1关") << "the stage label under the overlay follows a change at once";
    Engine::GameObject* start = overlay->StartBtn()->GetGameObject()->Find("Label");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->GetComponent<Engine::Text>()->GetText(), "开始战斗");
}

TEST_F(LanguageWorld, BulletAndEffectNamesAndTheChestCountTheScreensWriteAreEnglish) {
    Open("en");
    const Engine::Json en = ReadLanguage("English");
    // A missing id gives a visible marker rather than a blank, so it can't match a label that
    // happens to be empty.
    const auto english = [&](const std::string& id) { return en.value(id, std::string("(no " + id + ")")); };
    // The second bullet has a skill; the third slot names no effect row (a repaired save), and only four of the
    // five slots are filled.
    const Config::BulletConfig& config = DataCache::Instance()->BulletConfigs.at(1);
    // The test needs a bullet with a skill; if the table's order changes, it stops here instead of
    // comparing blanks.
    ASSERT_FALSE(config.SpName.empty());
    // Slots one, two and four name real effects, slot three holds an id with no row, and slot five
    // is left out, so both kinds of empty slot are covered.
    BulletInfo bullet(config, 1, std::vector<int32_t>{2001, 2012, 1, 2023});
    const std::string bulletKey = "bullet." + std::to_string(config.Id);

    Engine::GameObject* statusRoot = Engine::TemplateLoader::Instantiate("Prefab/UI/ReforgeStatusView", Upper());
    Engine::GameObject* battleRoot = Engine::TemplateLoader::Instantiate("Prefab/UI/BattleView", Upper());
    Engine::GameObject* chestRoot = Engine::TemplateLoader::Instantiate("Prefab/UI/ExtraDiaView", Upper());
    ASSERT_TRUE(statusRoot && battleRoot && chestRoot);
    world.Step(2);
    auto* status = statusRoot->GetComponent<ReforgeStatusView>();
    auto* battle = battleRoot->GetComponent<BattleView>();
    auto* chest = chestRoot->GetComponent<ExtraDiaView>();
    ASSERT_TRUE(status && battle && chest);
    status->FillBullet(bullet, true);
    battle->UpdateBulletIntro(bullet);
    // The last two numbers are the ones the count label shows, as "3/5".
    chest->SetContent(120, 8, 3, 5);
    world.Step(2);

    EXPECT_EQ(ChineseLabels(statusRoot), std::vector<std::string>{}) << "the reforge status screen";
    EXPECT_EQ(ChineseLabels(battleRoot->Find("BulletInfo")), std::vector<std::string>{}) << "the battle's bullet panel";
    EXPECT_EQ(ChineseLabels(chestRoot), std::vector<std::string>{}) << "the extra-diamonds chest";

    const auto text = [](Engine::GameObject* root, const char* path) {
        Engine::GameObject* go = root->Find(path);
        return go ? go->GetComponent<Engine::Text>()->GetText() : std::string("(no ") + path + ")";
    };
    EXPECT_EQ(text(statusRoot, "Main/BulletTab/Name"), english(bulletKey + ".name"));
    EXPECT_EQ(text(statusRoot, "Main/BulletTab/Description"), english(bulletKey + ".desc"));
    // On the status screen both empty slots, the third and the fifth, show the "none" text, while
    // the battle panel leaves the same slots blank.
    const std::vector<std::string> bars = {english("effect.2001.name"), english("effect.2012.name"),
                                           english("reforge.none"), english("effect.2023.name"),
                                           english("reforge.none")};
    // Reads the bars anew on each call, so the same lambda serves before and after a language
    // change.
    const auto barTexts = [&] {
        std::vector<std::string> out;
        for (BulletEffectBehaviour* bar : status->EffectBars()) out.push_back(bar->DescriptionText()->GetText());
        return out;
    };
    EXPECT_EQ(barTexts(), bars);
    // Relies on the order of the labels in the template: index 0 is the skill and 1 to 5 are the
    // effect lines. Hidden ones are included so that the indexes don't shift when a line is
    // switched off.
    const auto panelTexts = [&] {
        std::vector<std::string> out;
        for (Engine::Text* t : battleRoot->Find("BulletInfo")->GetComponentsInChildren<Engine::Text>(true))
            out.push_back(t->GetText());
        return out;
    };
    EXPECT_EQ(panelTexts(), (std::vector<std::string>{english(bulletKey + ".skill"), english("effect.2001.name"),
                                                      english("effect.2012.name"), "", english("effect.2023.name"),
                                                      ""}))
        << "the skill, then the five effect lines, blank where a slot has no effect";
    EXPECT_EQ(text(chestRoot, "Main/Count/Data"), "3/5");

    // Chinese reads as the tables write it, on the open screens at once.
    UIF::UiSingleton<UIF::Localization>::Instance()->ChangeLanguage("zh-cn");
    // Compared with the table row itself, which holds only as long as the Chinese file repeats the
    // table's wording.
    EXPECT_EQ(text(statusRoot, "Main/BulletTab/Name"), config.Name);
    EXPECT_EQ(text(statusRoot, "Main/BulletTab/Description"), config.Description);
    const auto* first = DataCache::Instance()->FindEffectConfig(2001);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(barTexts().at(0), first->Name);
    EXPECT_EQ(barTexts().at(2), ReadLanguage("Chinese").value("reforge.none", std::string()));
    EXPECT_EQ(panelTexts().at(0), config.SpName);
    EXPECT_EQ(panelTexts().at(1), first->Name);
    EXPECT_EQ(panelTexts().at(3), "") << "a blank line stays blank";
    EXPECT_EQ(text(chestRoot, "Main/Count/Data"), "3/5");

    // A bullet without a skill blanks the skill line in either language, also after showing one with a skill.
    const Config::BulletConfig& plain = DataCache::Instance()->BulletConfigs.at(0);
    // The counterpart of the earlier check: row 0 must have no skill for the blank line to mean
    // anything.
    ASSERT_TRUE(plain.SpName.empty());
    BulletInfo plainBullet(plain, 1, std::vector<int32_t>{2002});
    battle->UpdateBulletIntro(plainBullet);
    EXPECT_EQ(panelTexts().at(0), "");
    // If the skill line were still tied to the first bullet's text id, this change would bring its
    // skill name back.
    UIF::UiSingleton<UIF::Localization>::Instance()->ChangeLanguage("en");
    EXPECT_EQ(panelTexts().at(0), "") << "a language change writes no old name back";
    EXPECT_EQ(panelTexts().at(1), english("effect.2002.name"));
    EXPECT_EQ(panelTexts().at(2), "");
    // Zero must be written as a number and not left blank.
    chest->SetContent(120, 8, 0, 5);
    EXPECT_EQ(text(chestRoot, "Main/Count/Data"), "0/5");

    // Every row's English text fits the label the screens write it on, and every effect's Chinese name.
    Engine::Text* name = statusRoot->Find("Main/BulletTab/Name")->GetComponent<Engine::Text>();
    Engine::Text* description = statusRoot->Find("Main/BulletTab/Description")->GetComponent<Engine::Text>();
    // The indexes follow the label order described at panelTexts. Only the first effect line and
    // the first reforge bar are measured, standing for the others.
    Engine::Text* skill = battleRoot->Find("BulletInfo")->GetComponentsInChildren<Engine::Text>(true).at(0);
    Engine::Text* line = battleRoot->Find("BulletInfo")->GetComponentsInChildren<Engine::Text>(true).at(1);
    Engine::Text* bar = status->EffectBars().at(0)->DescriptionText();
    for (const auto& row : DataCache::Instance()->BulletConfigs) {
        const std::string key = "bullet." + std::to_string(row.Id);
        ExpectEnglishFits(name, english(key + ".name"), key + ".name");
        ExpectEnglishFits(description, english(key + ".desc"), key + ".desc");
        // A blank skill has no text id, so without this condition the marker from english() would
        // be measured instead.
        if (!row.SpName.empty()) ExpectEnglishFits(skill, english(key + ".skill"), key + ".skill");
    }
    // Each name is measured on both labels, since the reforge bar and the battle panel have boxes
    // of their own.
    for (const auto& row : DataCache::Instance()->BulletExEffConfigs) {
        const std::string key = "effect." + std::to_string(row.Id) + ".name";
        ExpectEnglishFits(bar, english(key), key + " on the reforge bar");
        ExpectEnglishFits(line, english(key), key + " on the battle panel");
        // The Chinese names are long sentences too: they must say it within the same lines.
        ExpectFits(bar, row.Name, key + " in Chinese on the reforge bar");
        ExpectFits(line, row.Name, key + " in Chinese on the battle panel");
    }
}

}  // namespace
