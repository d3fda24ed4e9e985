#include "game/ui/screens/home/HomeView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/core/IViewEventCenter.h"
#include "game/interface/ComponentProvider.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiEvents.h"
#include "game/utility/Bezier.h"
#include "game/utility/PixelTo3D.h"

namespace Korvane {

namespace {

constexpr const char* kCoinSprite = "Art/Icon/UI/coin";
constexpr const char* kDiamondSprite = "Art/Icon/UI/diamond";
constexpr float kBend = 120;        // how far a coin's curve swings off the straight line, design pixels
constexpr float kFlightDelay = 0.5f;

void PlayClick() {
    if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayUISound("btn_click");
}

void SetShown(Engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

void HomeView::Awake() {
    BaseGameView::Awake();
    bgMask = FindObject("BgMask");
    startBtn = FindComponent<Engine::Button>("StartBtn");
    coinText = FindComponent<Engine::Text>("Coin/Tab/Quantity");
    addCoinBtn = FindComponent<Engine::Button>("Coin/AddBtn");
    diamondText = FindComponent<Engine::Text>("Diamond/Tab/Quantity");
    addDiamondBtn = FindComponent<Engine::Button>("Diamond/AddBtn");
    if (Engine::GameObject* go = FindObject("Coin/Icon")) coinIcon = go->GetTransform();
    if (Engine::GameObject* go = FindObject("Diamond/Icon")) diamondIcon = go->GetTransform();
    improvehubGo = FindObject("ImproveHub");
    levelupBtn = FindComponent<Engine::Button>("ImproveHub/LevelUpBtn");
    reforgeBtn = FindComponent<Engine::Button>("ImproveHub/ReforgeBtn");
    rewardBtn = FindComponent<Engine::Button>("ImproveHub/RewardBtn");
    settingsBtn = FindComponent<Engine::Button>("SettingsBtn");
    random.Seed(Engine::World::Current().Config().seed ^ 0xC011A5ull);

    // The buttons are children of the view and go with it, so `this` outlives every click.
    if (Engine::Button* b = startBtn.Get()) b->OnClick().AddListener([this] { StartBattle(); });
    auto post = [this](Engine::Button* button, const UIFrameWork::UiEventKey<UIFrameWork::NoPayload>& key) {
        if (!button) return;
        button->OnClick().AddListener([this, &key] {
            PlayClick();
            if (UIFrameWork::IViewEventCenter* center = ViewEventCenter()) key.RaiseOn(*center);
        });
    };
    post(addCoinBtn.Get(), UiEvents::RewardEnter);
    post(addDiamondBtn.Get(), UiEvents::RewardEnter);
    post(rewardBtn.Get(), UiEvents::RewardEnter);
    post(levelupBtn.Get(), UiEvents::LevelupEnter);
    post(reforgeBtn.Get(), UiEvents::ReforgeEnter);
    post(settingsBtn.Get(), UiEvents::SettingsEnter);
}

bool HomeView::StartBattle() {
    if (state != OverlayState::Home) return false;
    PlayClick();
    state = OverlayState::Battle;
    SetHomeShown(false);
    if (UIFrameWork::IViewEventCenter* center = ViewEventCenter()) UiEvents::BattleEnter.RaiseOn(*center);
    return true;
}

void HomeView::Back() {
    state = OverlayState::Home;
    SetHomeShown(true);
    RaiseOverResult(false);
}

void HomeView::ShowImproveHub(bool shown) {
    // A result's buttons are the only way on from the gap; the mask and start stay hidden meanwhile.
    if (state == OverlayState::Home) return;
    state = shown ? OverlayState::Gap : OverlayState::Battle;
    SetShown(improvehubGo.Get(), shown);
    RaiseOverResult(shown);
}

bool HomeView::OverResult() const {
    Engine::GameObject* upper = UIManager::UIUpperCanvas();
    return upper && GetTransform()->GetParent() == upper->GetTransform();
}

void HomeView::RaiseOverResult(bool raised) {
    if (!raised) {
        // Back under the battle's canvas, where it was: the battle screen's own popups go over it again.
        Engine::Transform* home = homeCanvas.Get();
        if (OverResult() && home) {
            GetTransform()->SetParent(home, false);
            GetTransform()->SetSiblingIndex(homeIndex);
        }
        return;
    }
    // The result screens live on the upper canvas with a backdrop that takes every click, so the hub would be
    // out of reach under it: the view goes to the top of that canvas (mask and start are hidden in the gap).
    // At the frame's end, since the result may be made after this handler ran.
    Engine::Ref<HomeView> self(this);
    Engine::World::Current().RunAtEndOfFrame([self] {
        HomeView* view = self.Get();
        Engine::GameObject* upper = UIManager::UIUpperCanvas();
        if (!view || view->IsDoomed() || view->state != OverlayState::Gap || !upper) return;
        Engine::Transform* t = view->GetTransform();
        if (!view->OverResult()) {
            view->homeCanvas = t->GetParent();
            view->homeIndex = t->GetSiblingIndex();
            t->SetParent(upper->GetTransform(), false);
        }
        t->SetAsLastSibling();
    });
}

void HomeView::SetHomeShown(bool shown) {
    SetShown(bgMask.Get(), shown);
    if (Engine::Button* b = startBtn.Get()) SetShown(b->GetGameObject(), shown);
    SetShown(improvehubGo.Get(), shown);
}

void HomeView::SetCoinText(const std::string& text) {
    if (Engine::Text* t = coinText.Get()) t->SetText(text);
}

void HomeView::SetDiamondText(const std::string& text) {
    if (Engine::Text* t = diamondText.Get()) t->SetText(text);
}

// ---- the coin rain -----------------------------------------------------------------------------------------

Engine::RectTransform* HomeView::RainHolder() const {
    Engine::Transform* t = rainHolder.Get();
    return t ? t->AsRect() : nullptr;
}

Engine::RectTransform* HomeView::RainHolderOrMake() {
    if (Engine::RectTransform* holder = RainHolder()) return holder;
    Engine::GameObject* go = Engine::World::Current().CreateGameObject("Rain", GetTransform(), true);
    Engine::RectTransform* rt = go->GetTransform()->AsRect();
    rt->SetAnchorMin({0.5f, 0});
    rt->SetAnchorMax({0.5f, 0});
    rt->SetSizeDelta({0, 0});
    // The rain starts at the top of the battle interface, where the coins were won.
    rt->SetAnchoredPosition({0, static_cast<float>(Utility::PixelTo3D::battleUiDesignHeight)});
    rainHolder = rt;
    return rt;
}

void HomeView::CoinRain() {
    RainHolderOrMake();
    const int coins = random.Range(3, 6);
    for (int i = 0; i < coins; ++i) Drop(kCoinSprite, coinIcon.Get(), 25, 15, 3);
    const int diamonds = random.Range(2, 5);
    for (int i = 0; i < diamonds; ++i) Drop(kDiamondSprite, diamondIcon.Get(), 35, 30, 5);
}

void HomeView::Drop(const char* sprite, Engine::Transform* icon, int stepX, int stepY, int reach) {
    Engine::RectTransform* holder = RainHolder();
    if (!holder || !icon) return;
    Engine::GameObject* go = Engine::World::Current().CreateGameObject("Drop", holder, true);
    auto* image = go->AddComponent<Engine::Image>();
    image->SetSprite(Engine::Sprites::Load(sprite));
    image->SetRaycastTarget(false);
    image->SetNativeSize();
    const float a = static_cast<float>(random.Range(-reach, reach + 1));
    const float b = static_cast<float>(random.Range(-reach, reach + 1));
    go->GetTransform()->AsRect()->SetAnchoredPosition({stepX * a, stepY * b});
    ++flying;
    StartRoutine(BezierMove(go->GetTransform(), icon));
}

Engine::Vector3 HomeView::GetControl(Engine::Vector3 start, Engine::Vector3 end, float dis) {
    const Engine::Vector3 mid = (start + end) * 0.5f;
    if (end.x - start.x < 5) return {mid.x + dis, mid.y, mid.z};
    const float rise = end.y - start.y;
    // Level ends: the perpendicular is vertical and its slope infinite, so bend straight up or down.
    if (std::fabs(rise) < 1e-4f) return {mid.x, mid.y + dis, 0};
    const float k = -1 / (rise / (end.x - start.x));
    const float x = mid.x + dis / std::sqrt(k * k + 1);
    return {x, mid.y + k * (x - mid.x), 0};
}

Engine::Routine HomeView::BezierMove(Engine::Ref<Engine::Transform> sprite, Engine::Ref<Engine::Transform> icon) {
    co_await Engine::Wait::Seconds(kFlightDelay);
    Engine::Transform* s = sprite.Get();
    Engine::Transform* i = icon.Get();
    Engine::Transform* holder = rainHolder.Get();
    if (!s || !i || !holder) {
        --flying;
        co_return;
    }
    Engine::Vector3 start = s->GetLocalPosition();
    start.z = 0;
    // The icon's place in the holder's space: the tab and the holder are both children of the view.
    Engine::Vector3 end = i->GetLocalPosition() + i->GetParent()->GetLocalPosition() - holder->GetLocalPosition();
    end.z = 0;
    const float dis = random.Value() < 0.5f ? -kBend : kBend;
    const Engine::Vector3 control = GetControl(start, end, dis);
    float t = 0;
    while (t <= 1) {
        t += Engine::Time::DeltaTime() * 0.5f;
        if (Engine::Transform* live = sprite.Get()) live->SetLocalPosition(Utility::Bezier::Bezier2(start, end, control, std::fmin(t, 1.0f)));
        co_await Engine::Wait::EndOfFrame{};
    }
    // Landed on its icon: the tab shows the coins now, so the copy goes rather than piling up over it.
    if (Engine::Transform* live = sprite.Get()) Engine::Destroy(live->GetGameObject());
    --flying;
}

}  // namespace Korvane
