#pragma once
// A headless world with the battlefield's components registered, the battle messages counted as the bus
// delivers them, and an upper canvas for the UI widgets.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "game/events/BattleEvents.h"
#include "game/events/EventManager.h"
#include "game/field/FieldModule.h"
#include "tests/support/Canvases.h"
#include "tests/support/HeadlessWorld.h"

namespace FieldTesting {

/// Counts every delivered battle message of the classes it listens to, in delivery order.
class MessageLog {
public:
    template <class T>
    void Listen() {
        const std::string name = Engine::SimpleTypeName<T>();
        Korvane::EventManager::Instance()->AddEventListener<T>(Korvane::EventCallback::FromCallable(
            [this, name](const Korvane::EventMessage&) { delivered.push_back(name); }));
    }
    int Count(const std::string& type) const {
        int n = 0;
        for (const auto& t : delivered) n += t == type;
        return n;
    }
    std::vector<std::string> delivered;
};

class FieldTest : public ::testing::Test {
protected:
    explicit FieldTest(Testing::HeadlessWorldOptions options = {}) : world(options) {
        Korvane::RegisterFieldComponents();
    }

    Engine::World& W() { return world.World(); }

    /// A screen canvas tagged "UIUpperCanvas", as the UI root finds it.
    Engine::GameObject* MakeUpperCanvas() { return Testing::MakeUpperCanvas(W()); }

    Engine::GameObject* Instantiate(const std::string& path, Engine::Transform* parent = nullptr) {
        Engine::GameObject* go = Engine::TemplateLoader::Instantiate(path, parent);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }

    Testing::HeadlessWorld world;
};

}  // namespace FieldTesting
