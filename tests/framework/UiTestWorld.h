#pragma once
// A headless world on the framework's own small content (tests/fixtures/framework): a scene with the two
// canvases and a few view templates whose components write their lifecycle hooks to a journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "framework/FrameworkModule.h"
#include "engine/core/RectTransform.h"
#include "framework/core/UIComponentProvider.h"
#include "framework/core/UIRoot.h"
#include "framework/core/UIViewCenter.h"
#include "framework/core/UiViewControllerCenter.h"
#include "framework/localization/Localization.h"
#include "framework/manager/ContextManager.h"
#include "framework/manager/UIMaskManager.h"
#include "framework/manager/UICreateManager.h"
#include "framework/manager/UIType.h"
#include "framework/views/BaseGameView.h"
#include "tests/support/HeadlessWorld.h"

namespace FrameworkTest {

using namespace Korvane::UIFrameWork;

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

/// Writes "<object name> <Hook>" for each lifecycle hook.
class JournalView : public BaseGameView {
public:
    ViewParams received;
    int paramCalls = 0;
    void OnEnter(const BaseContext&) override { Write("OnEnter"); }
    void OnExit(const BaseContext& context) override {
        Write("OnExit");
        BaseGameView::OnExit(context);
    }
    void OnPause(const BaseContext&) override { Write("OnPause"); }
    void OnResume(const BaseContext&) override { Write("OnResume"); }
    void OnClose() override { Write("OnClose"); }
    void SetParams(const ViewParams& params) override {
        ++paramCalls;
        received = params;
    }

private:
    void Write(const std::string& hook) { Journal().push_back(GetGameObject()->Name() + " " + hook); }
};

class HomeView : public JournalView {};
class BattleView : public JournalView {};
class OfflineView : public JournalView {};
class GuideView : public BaseGameViewOf<std::string> {};
/// A view class with no entry in the type table.
class StrayView : public JournalView {};
/// A table entry (PreView) whose template the fixture content does not have.
class PreView : public JournalView {};
class Marker : public Engine::Component {};

inline void RegisterTestComponents() {
    Korvane::UIFrameWork::RegisterFrameworkComponents();
    Engine::ComponentRegistry::Register<HomeView>("FrameworkTest.HomeView");
    Engine::ComponentRegistry::Register<BattleView>("FrameworkTest.BattleView");
    Engine::ComponentRegistry::Register<OfflineView>("FrameworkTest.OfflineView");
    Engine::ComponentRegistry::Register<GuideView>("FrameworkTest.GuideView");
    Engine::ComponentRegistry::Register<Marker>("FrameworkTest.Marker");
}

inline Testing::HeadlessWorldOptions FixtureOptions() {
    Testing::HeadlessWorldOptions options;
    options.assetsRoot = Testing::FixturesDir() + "/framework";
    return options;
}

/// The fixture scene loaded and UIRoot initialised.
class UiTestWorld : public ::testing::Test {
protected:
    UiTestWorld() : world(FixtureOptions()) {}
    void SetUp() override {
        RegisterTestComponents();
        Journal().clear();
        ASSERT_TRUE(W().LoadSceneNow("UiTest"));
        UIRoot::Init();
    }
    void TearDown() override {
        UIRoot::Release();
    }
    Engine::World& W() { return world.World(); }
    ContextManager& Contexts() { return *ContextManager::Instance(); }
    UICreateManager& Creator() { return *UICreateManager::Instance(); }

    template <class T>
    T* Show(const ViewParams& params = {}) {
        const UIType* type = nullptr;
        return UIComponentProvider::ViewCenter()->CreateNormalView<T>(type, params);
    }
    void Hide(const UIType& type) { UIComponentProvider::ViewCenter()->HideNormalView(&type); }

    Testing::HeadlessWorld world;
};

}  // namespace FrameworkTest
