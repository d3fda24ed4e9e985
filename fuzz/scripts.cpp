// The short texts of the tables: act scripts, collider descriptions, effects and skills. Each reader and the
// data check on any text; what the check passes the battle reads into finite values, and the battle's values
// stay finite and in range whatever the text.
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"
#include "game/bullets/BulletInfo.h"
#include "game/data/ActScript.h"
#include "game/data/DataCache.h"
#include "game/data/DataCheck.h"
#include "game/utility/ColliderUtility.h"

using Korvane::Config::DataCheck;

namespace {

// Lives for the whole process, so the cache carries over from input to input and has to be reset
// where an input uses it.
struct Store {
    std::unique_ptr<Engine::World> world;
    Korvane::DataCache* cache = nullptr;
    Store() {
        Fuzz::Init();
        Engine::WorldConfig config;
        config.fixedDelta = 1.0 / 60.0;
        config.seed = 1;
        world = std::make_unique<Engine::World>(config);
        cache = Korvane::DataCache::Instance();
    }
};

void Finite(float v, const char* what, const std::string& text) {
    if (!std::isfinite(v)) Fuzz::Fail(std::string(what) + " is not finite for \"" + text + "\"");
}

// Only the skill varies; the other fields set here are fixed finite numbers, so a non-finite value
// later on cannot be put down to them.
Korvane::Config::BulletConfig Bullet(const std::string& skill) {
    Korvane::Config::BulletConfig b;
    b.Id = 7;
    b.Weight = 3;
    b.SpSkill = skill;
    b.Atk = {0.5f, 2, 10};
    b.ExAtk = {0, 1, 0};
    b.CoinCost = {10.9f, 5, 100};
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Store store;
    // The explicit length keeps zero bytes inside the text instead of ending it there.
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;

    (void)Korvane::ActScript::Parse(text);
    (void)DataCheck::IsValidActScript(text, why);

    if (auto c = Korvane::ColliderUtility::Read(text, why)) {
        for (float v : {c->offset.x, c->offset.y}) Finite(v, "collider offset", text);
        // Written as !(x > 0) because an ordering comparison with NaN is false, so x <= 0 would
        // let NaN through; isfinite then rules out infinity.
        if (!(c->size.x > 0 && c->size.y > 0) || !std::isfinite(c->size.x) || !std::isfinite(c->size.y))
            Fuzz::Fail("collider size not finite and above 0 for \"" + text + "\"");
    } else if (why.empty() && text.find_first_not_of(" \t\r\n\v\f") != std::string::npos) {
        Fuzz::Fail("a collider refused without a reason");
    }

    // The text as an effect row, then as a bullet's skill.
    store.cache->BulletExEffConfigs.clear();
    Korvane::Config::BulletExEffConfig effect;
    // Must match the id handed to BulletInfo below. The list was just cleared, so this is its only
    // row.
    effect.Id = 100;
    effect.Effect = text;
    store.cache->BulletExEffConfigs.push_back(effect);
    (void)DataCheck::IsValidEffect(text, why);
    // The empty skill tries the effect alone, then the same text serves as both. The checks'
    // answers are dropped: the values must be finite even for text they refuse.
    for (const std::string& skill : {std::string(), text}) {
        (void)DataCheck::IsValidSkill(skill, why);
        Korvane::BulletInfo info(Bullet(skill), 4, std::vector<int32_t>{100});
        Finite(info.Atk(), "attack", text);
        Finite(info.GetCurAtkFactor(0, 0, 0), "attack factor", text);
        Finite(info.CriticalFactor + info.CriticalChance, "critical values", text);
        // A sum is finite only if each term is, so one call covers all five.
        Finite(info.UltimateFactor + info.UltimateShield + info.StockFactor + info.StockShield + info.StockCrtChance,
               "finisher and charge values", text);
        Finite(info.SpeedScale * info.GravityScale, "flight scales", text);
        (void)info.CoinCost();
        info.BeforeShoot(3);
        (void)info.GetCpAfterShoot(true, true);
        (void)info.GetCpAfterShoot(false, false);
        (void)info.PreviewCp();
        (void)info.GetLostCpInFin();
    }
    return 0;
}
