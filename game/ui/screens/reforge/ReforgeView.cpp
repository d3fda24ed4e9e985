/*
 * Builds and keeps the bullet boxes of the reforge screen and runs the look of replace mode. The
 * controller empties the view and adds boxes one by one; bhvs keeps them in that order, and the
 * searches go through it. PreReplace starts the pulsing and remembers the waiting box in
 * lastSelectBhv, and CancelReplace or SwapBullets ends it. A swap changes what two boxes show and
 * moves neither, so slot order survives it.
 */
#include "game/ui/screens/reforge/ReforgeView.h"

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollRect.h"
#include "game/interface/BattleUi.h"
#include "game/interface/ComponentProvider.h"
#include "game/ui/UiEvents.h"
#include "game/ui/screens/reforge/BulletReforgeBehaviour.h"

namespace Korvane {

void ReforgeView::Awake() {
    BaseGameView::Awake();
    if (Engine::GameObject* row = FindObject("Main/ActiveList")) activeHolder = row->GetTransform();
    // The reserve boxes go under the scroll rect's content, not the rect itself, so that they
    // scroll.
    if (auto* scroll = FindComponent<Engine::ScrollRect>("Main/DeactiveList"))
        if (Engine::RectTransform* content = scroll->GetContent()) deactiveHolder = content;
    guideBtn = FindComponent<Engine::Button>("Main/GuideBtn");
    closeBtn = FindComponent<UI::CloseBtnBehaviour>("CloseBtn");
    // Both are children of the view and go with it.
    if (Engine::Button* b = guideBtn.Get())
        b->OnClick().AddListener([] {
            if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayUISound("btn_click");
            BattleUi::ShowGuide("reforge");
        });
    if (UI::CloseBtnBehaviour* c = closeBtn.Get()) c->OnClicked().AddListener([] { UiEvents::ReforgeClose.Raise(); });
    // Starts from empty holders, so children the template brings along do not mix with the boxes
    // added later.
    Clear();
}

void ReforgeView::Clear() {
    ClearContent(activeHolder.Get());
    ClearContent(deactiveHolder.Get());
    // The references go with the boxes, and so does the selection, which pointed at one of them.
    bhvs.clear();
    lastSelectBhv.Reset();
}

BulletReforgeBehaviour* ReforgeView::AddBox(int32_t id, const Engine::SpritePtr& icon, bool inBattle) {
    Engine::Transform* holder = inBattle ? activeHolder.Get() : deactiveHolder.Get();
    if (!holder) return nullptr;
    Engine::GameObject* go = Engine::TemplateLoader::Instantiate(BoxTemplate, holder);
    BulletReforgeBehaviour* box = go ? go->GetComponent<BulletReforgeBehaviour>() : nullptr;
    if (!box) {
        Engine::Log::Error(std::string("ReforgeView: ") + BoxTemplate + " has no BulletReforgeBehaviour");
        // An instance without the behaviour is destroyed, or it would stay in the list as a box
        // nobody tracks.
        if (go) Engine::World::Current().Destroy(go);
        return nullptr;
    }
    box->SetContent(id, icon, inBattle);
    bhvs.emplace_back(box);
    return box;
}

// Skips references whose box is gone, so callers get no null pointers.
std::vector<BulletReforgeBehaviour*> ReforgeView::Boxes() const {
    std::vector<BulletReforgeBehaviour*> out;
    for (const auto& ref : bhvs)
        if (BulletReforgeBehaviour* box = ref.Get()) out.push_back(box);
    return out;
}

std::vector<BulletReforgeBehaviour*> ReforgeView::ActiveBoxes() const {
    std::vector<BulletReforgeBehaviour*> out;
    for (BulletReforgeBehaviour* box : Boxes())
        if (box->InBattle()) out.push_back(box);
    return out;
}

// Both the id and the place must match; the first such box in display order wins.
BulletReforgeBehaviour* ReforgeView::FindBox(int32_t id, bool inBattle) const {
    for (BulletReforgeBehaviour* box : Boxes())
        if (box->BulletId() == id && box->InBattle() == inBattle) return box;
    return nullptr;
}

// May be called again while the mode is on: if bullet 12 waits and then 15 is chosen, box 12 stops
// pulsing before box 15 starts. With no reserve box for the id, the battle boxes still pulse and
// lastSelectBhv stays empty.
void ReforgeView::PreReplace(int32_t id) {
    if (BulletReforgeBehaviour* last = lastSelectBhv.Get()) last->ShowHighlight(false);
    lastSelectBhv.Reset();
    if (BulletReforgeBehaviour* reserve = FindBox(id, false)) {
        reserve->ShowHighlight(true);
        lastSelectBhv = reserve;
    }
    for (BulletReforgeBehaviour* box : ActiveBoxes()) {
        box->ShowHighlight(true);
        box->SetWillBeReplace(true);
    }
}

// Undoes PreReplace for the battle boxes and the remembered reserve box; outside replace mode it
// finds nothing remembered.
void ReforgeView::EndReplace() {
    for (BulletReforgeBehaviour* box : ActiveBoxes()) {
        box->ShowHighlight(false);
        box->SetWillBeReplace(false);
    }
    if (BulletReforgeBehaviour* last = lastSelectBhv.Get()) last->ShowHighlight(false);
    lastSelectBhv.Reset();
}

void ReforgeView::CancelReplace() { EndReplace(); }

void ReforgeView::SwapBullets(int32_t waitingId, const Engine::SpritePtr& waitingIcon, int32_t tappedId,
                              const Engine::SpritePtr& tappedIcon) {
    // Both boxes are looked up before anything changes: EndReplace forgets the selection, and
    // SetContent changes the ids FindBox goes by.
    BulletReforgeBehaviour* slot = FindBox(tappedId, true);
    BulletReforgeBehaviour* reserve = lastSelectBhv.Get();
    // The remembered box counts only if it still shows the waiting bullet; otherwise the reserve
    // list is searched.
    if (!reserve || reserve->BulletId() != waitingId) reserve = FindBox(waitingId, false);
    EndReplace();
    if (slot) slot->SetContent(waitingId, waitingIcon, true);
    if (reserve) reserve->SetContent(tappedId, tappedIcon, false);
}

}  // namespace Korvane
