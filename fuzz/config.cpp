// The configuration tables with the data check: the first byte picks one of the seven tables, the rest is its
// file. The check never crashes, and a set of tables it passes is one the game loads and plays with finite
// numbers: colliders built, act scripts played, every effect and skill read into finite battle values.
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetFileSystem.h"
#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"
#include "game/bullets/BulletInfo.h"
#include "game/data/ActScript.h"
#include "game/data/ConfigLoader.h"
#include "game/data/DataCache.h"
#include "game/data/DataCheck.h"
#include "game/utility/ColliderUtility.h"

namespace fs = std::filesystem;
using namespace Korvane::Config;

namespace {

const char* const kTables[] = {"ConfigBullet", "ConfigBulletExEff", "ConfigMonster", "ConfigPCHp",
                               "ConfigStage",  "ConfigStatLvScale", "ConfigGuide"};

// Built once, on the first input, and shared by the later ones: a scratch copy of the tables,
// which inputs overwrite in turn, and the shipped texts for putting them back.
struct Content {
    std::string root;
    std::vector<std::string> shipped;  // the shipped text of each table
    std::unique_ptr<Engine::World> world;
    Korvane::DataCache* cache = nullptr;
    Content() {
        Fuzz::Init();
        root = Fuzz::ScratchDir() + "/content";
        // The tables, both languages and the device tables; no pictures or sounds, so their names are not checked.
        for (const char* dir : {"Config", "Localization", "table"}) {
            fs::create_directories(root + "/" + dir);
            // Working on copies keeps the build's own content folder unchanged; overwrite_existing
            // replaces a leftover file in the scratch folder instead of throwing.
            for (const auto& e : fs::directory_iterator(Fuzz::AssetsDir() + "/" + dir))
                fs::copy_file(e.path(), root + "/" + dir + "/" + e.path().filename().string(), fs::copy_options::overwrite_existing);
        }
        // Must run before the first input is written, and in kTables order, since shipped[i] is
        // later written back as table i. Each of these files has to exist, as the optional is
        // dereferenced at once.
        for (const char* t : kTables) shipped.push_back(*Fuzz::ReadFile(root + "/Config/" + t + ".json"));
        Engine::WorldConfig config;
        config.fixedDelta = 1.0 / 60.0;
        config.assetsRoot = root;
        config.seed = 1;
        world = std::make_unique<Engine::World>(config);
        cache = Korvane::DataCache::Instance();
    }
};

void Finite(float v, const std::string& what) {
    if (!std::isfinite(v)) Fuzz::Fail(what + " is not finite");
}

// What the battle makes of tables the check passed.
void Play(Engine::Resources& resources, Korvane::DataCache& cache) {
    std::vector<BulletConfig> bullets;
    std::vector<MonsterConfig> monsters;
    // For the last four tables only whether the load throws matters. An exception here means the
    // check and the loader disagree, so it becomes a broken property and not an ordinary refusal.
    try {
        bullets = ConfigLoader::LoadConfig<BulletConfig>(resources);
        cache.BulletExEffConfigs = ConfigLoader::LoadConfig<BulletExEffConfig>(resources);
        monsters = ConfigLoader::LoadConfig<MonsterConfig>(resources);
        (void)ConfigLoader::LoadConfig<PCHpInfo>(resources);
        (void)ConfigLoader::LoadConfig<StageInfo>(resources);
        (void)ConfigLoader::LoadConfig<StatLvScaleInfo>(resources);
        (void)ConfigLoader::LoadConfig<GuideConfig>(resources);
    } catch (const std::exception& e) {
        Fuzz::Fail(std::string("the check passed tables the game does not load: ") + e.what());
    }
    std::string why;
    for (const BulletConfig& b : bullets)
        if (!Korvane::ColliderUtility::Read(b.Collision, why)) Fuzz::Fail("passed bullet collider not built: " + b.Collision);
    for (const MonsterConfig& m : monsters) {
        for (const std::string* c : {&m.NormalColl1, &m.CrtColl})
            if (!Korvane::ColliderUtility::Read(*c, why)) Fuzz::Fail("passed monster collider not built: " + *c);
        if (!Korvane::ActScript::Parse(m.Act).Ok()) Fuzz::Fail("passed act script not played: " + m.Act);
    }
    size_t effects = 0;
    for (const BulletConfig& row : bullets) {
        for (const BulletExEffConfig& effect : cache.BulletExEffConfigs) {
            // Caps the work per input at 64 bullet and effect pairs, counted across both loops:
            // with 10 effects, six bullets meet all ten, the seventh meets four, and the 65th pair
            // returns.
            if (++effects > 64) return;
            Korvane::BulletInfo info(row, 3, std::vector<int32_t>{effect.Id});
            const std::string what = "bullet " + std::to_string(row.Id) + " with effect \"" + effect.Effect + "\": ";
            Finite(info.Atk(), what + "attack");
            Finite(info.GetCurAtkFactor(0, 0, 0), what + "attack factor");
            Finite(info.CriticalFactor, what + "critical factor");
            // One check covers both factors: an infinite or NaN factor never gives a finite
            // product, as even infinity times 0 is NaN.
            Finite(info.UltimateFactor * info.StockFactor, what + "finisher and charge factors");
            for (float v : info.SpValues) Finite(v, what + "skill value");
            (void)info.CoinCost();
            info.BeforeShoot(3);
            (void)info.GetCpAfterShoot(true, true);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Content content;
    // Without a first byte there is no table to pick, and size - 1 below would wrap around.
    if (size < 1) return 0;
    // The first byte wraps around the seven tables: 9 % 7 = 2 picks ConfigMonster.
    const size_t table = data[0] % std::size(kTables);
    const std::string path = content.root + "/Config/" + kTables[table] + ".json";
    Fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    {
        Engine::AssetFileSystem files(content.root);
        Engine::Resources resources(files);
        // An empty result means the check has no complaint. A refused table is a normal outcome
        // and skips the play.
        if (DataCheck::Run(resources).empty()) Play(resources, *content.cache);
    }
    // Without this the next input could run against two changed tables, and a failure would depend
    // on earlier inputs as well as the one saved.
    Fuzz::WriteFile(path, content.shipped[table]);
    return 0;
}
