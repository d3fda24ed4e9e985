/*
 * Holds the options and one selected index, and builds the open list out of ordinary UI objects
 * each time it is shown, destroying them when it closes. The list hangs under the dropdown itself,
 * while the blocker behind it sits under the outermost canvas; two references track them, and the
 * one to the list decides whether the dropdown counts as open. A chosen row goes through SetValue,
 * which refreshes the caption and then tells the listeners, and the list is hidden after that.
 * Changes to the options do not rebuild a list that is already open.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/content/JsonRead.h"
#include "engine/content/Template.h"

namespace Engine {

namespace {
// Anchors are fractions of the parent. Where they are stretched apart, sizeDelta is the difference
// from the parent's size, so a negative value insets the rectangle.
RectTransform* MakeRect(World& world, const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 pivot, Vector2 anchored, Vector2 sizeDelta) {
    GameObject* go = world.CreateGameObject(name, parent, true);
    RectTransform* rt = go->GetTransform()->AsRect();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(anchored);
    rt->SetSizeDelta(sizeDelta);
    return rt;
}

// Open lists sit above everything else on their canvas; the blocker just below them.
constexpr int listSortingOrder = 30000;
}  // namespace

void Dropdown::SetOptions(std::vector<OptionData> v) {
    options = std::move(v);
    // Keeps the selection where possible: index 4 becomes 2 when only three options remain.
    // Listeners are not told of this move.
    selectedIndex = options.empty() ? 0 : std::clamp(selectedIndex, 0, int(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, nullptr});
    // The index stays, but options added to an empty dropdown give it something to show.
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    selectedIndex = 0;
    RefreshShownValue();
}

// The index is clamped before it is compared, so asking for 9 when the last of three options is
// already selected counts as no change and notifies nobody.
void Dropdown::Set(int index, bool notify) {
    if (!options.empty()) index = std::clamp(index, 0, int(options.size()) - 1);
    else index = 0;
    if (index == selectedIndex) {
        RefreshShownValue();
        return;
    }
    selectedIndex = index;
    // The caption is refreshed first, so listeners already see the new value shown.
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(selectedIndex);
}

void Dropdown::RefreshShownValue() {
    // An index outside the options, as in an empty dropdown, gives no option and clears the
    // caption.
    const OptionData* option = selectedIndex >= 0 && selectedIndex < int(options.size()) ? &options[size_t(selectedIndex)] : nullptr;
    if (Text* t = captionText.Get()) t->SetText(option ? option->text : std::string());
    if (Image* img = captionImage.Get()) {
        img->SetSprite(option ? option->image : nullptr);
        // The caption image is switched off when the option has no sprite.
        img->SetEnabled(option && option->image);
    }
}

void Dropdown::Start() {
    RefreshShownValue();
    if (startExpanded) Show();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnDestroy() {
    // The blocker lives under the outermost canvas, so unlike the list it does not go away with
    // the dropdown's own children.
    if (GameObject* b = blocker.Get()) World::Current().Destroy(b);
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::Show() {
    if (IsExpanded() || !IsInteractable() || options.empty()) return;
    World& world = GetGameObject()->GetWorld();
    Transform* self = GetTransform();
    Canvas* rootCanvas = GetGameObject()->GetComponentInParent<Canvas>();
    // Climbs from the nearest canvas to the outermost, so that the blocker covers the whole UI
    // tree and not just a nested canvas.
    while (rootCanvas && rootCanvas->GetTransform()->GetParent())
        if (Canvas* up = rootCanvas->GetTransform()->GetParent()->GetGameObject()->GetComponentInParent<Canvas>()) rootCanvas = up;
        else break;

    // Must be paired with the EndBuild below, so no early return may be added in between.
    world.BeginBuild();
    // The blocker covers the whole canvas and closes the list when anything but an option is clicked.
    if (rootCanvas) {
        RectTransform* b = MakeRect(world, "Blocker", rootCanvas->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        // One below the list's order, so the rows stay clickable above the blocker while
        // everything under it is covered.
        b->GetGameObject()->AddComponent<Canvas>()->SetSortingOrder(listSortingOrder - 1);
        b->GetGameObject()->AddComponent<Image>()->SetColor(Color::Clear());
        auto* button = b->GetGameObject()->AddComponent<Button>();
        button->SetTransition(Selectable::Transition::None);
        // The button is not a child of the dropdown, so the listener holds a Ref and tests it
        // instead of keeping a bare this.
        Ref<Dropdown> me(this);
        button->OnClick().AddListener([me] { if (me) me->Hide(); });
        blocker = b->GetGameObject();
    }

    const int n = int(options.size());
    const float padding = 6;
    // With the default sizes, three options give 192 + 12 = 204, while ten would need 640 and are
    // capped at 320 + 12 = 332.
    const float listHeight = std::min(maxListHeight, itemHeight * float(n)) + 2 * padding;
    // Anchored to the dropdown's bottom edge with the pivot at the top: the list is as wide as the
    // dropdown and hangs 4 below it.
    RectTransform* listRt = MakeRect(world, "Dropdown List", self, {0, 0}, {1, 0}, {0.5f, 1}, {0, -4}, {0, listHeight});
    GameObject* listGo = listRt->GetGameObject();
    listGo->AddComponent<Canvas>()->SetSortingOrder(listSortingOrder);
    listGo->AddComponent<Image>()->SetColor(Color::FromBytes(0x2B, 0x22, 0x38, 235));
    auto* scroll = listGo->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);

    // Shifted by the padding and smaller by twice as much, which leaves an even border of 6 on all
    // sides.
    RectTransform* viewport = MakeRect(world, "Viewport", listRt, {0, 0}, {1, 1}, {0, 1}, {padding, -padding},
                                       {-2 * padding, -2 * padding});
    viewport->GetGameObject()->AddComponent<RectMask2D>();
    // The content has the full height of all rows, 640 for ten, and the viewport's mask cuts off
    // what does not fit.
    RectTransform* contentRt = MakeRect(world, "Content", viewport, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, itemHeight * float(n)});
    scroll->SetViewport(viewport);
    scroll->SetContent(contentRt);

    Ref<Dropdown> me(this);
    for (int i = 0; i < n; ++i) {
        // Rows are stacked downward from the top of the content: with a height of 64, row 2 starts
        // at -128.
        RectTransform* item = MakeRect(world, "Item " + std::to_string(i) + ": " + options[size_t(i)].text, contentRt,
                                       {0, 1}, {1, 1}, {0.5f, 1}, {0, -itemHeight * float(i)}, {0, itemHeight});
        // Four less in height than the row leaves a gap of 2 above and below.
        RectTransform* bg = MakeRect(world, "Item Background", item, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, -4});
        auto* bgImage = bg->GetGameObject()->AddComponent<Image>();
        bgImage->SetColor(Color::FromBytes(0xFF, 0xF4, 0xE0, 40));
        RectTransform* check = MakeRect(world, "Item Checkmark", item, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {24, 0}, {16, 16});
        auto* checkImage = check->GetGameObject()->AddComponent<Image>();
        checkImage->SetColor(Color::FromBytes(0xFF, 0xC8, 0x3D));
        // Neither the checkmark nor the label takes the pointer, so the background image behind
        // them stays the row's target.
        checkImage->SetRaycastTarget(false);
        // The offset and the reduced width together make the label run from 56 to 8 short of the
        // right edge, clear of the checkmark, which ends at 32.
        RectTransform* label = MakeRect(world, "Item Label", item, {0, 0}, {1, 1}, {0.5f, 0.5f}, {24, 0}, {-64, 0});
        auto* text = label->GetGameObject()->AddComponent<Text>();
        text->SetText(options[size_t(i)].text);
        text->SetFontSize(itemFontSize);
        text->SetAlignment(TextAnchor::MiddleLeft);
        text->SetColor(Color::FromBytes(0xFF, 0xF4, 0xE0));
        text->SetRaycastTarget(false);
        auto* toggle = item->GetGameObject()->AddComponent<Toggle>();
        toggle->SetTargetGraphic(bgImage);
        toggle->SetGraphic(checkImage);
        // Set without notifying, because marking the current option is not a choice by the player.
        toggle->SetIsOnWithoutNotify(i == selectedIndex);
        toggle->OnValueChanged().AddListener([me, i](bool on) {
            if (!me || !on) return;
            // Listeners of the value run inside this call, while the list still counts as open.
            me->SetValue(i);
            me->Hide();
        });
    }
    // From here on IsExpanded is true.
    list = listGo;
    world.EndBuild();
    // Show the chosen option: scroll so that it is in view.
    if (n > 0 && itemHeight * float(n) > listHeight - 2 * padding)
        scroll->SetVerticalNormalizedPosition(1.0f - float(selectedIndex) / float(std::max(1, n - 1)));
}

// Does nothing when closed, since both references are then empty. Resetting them makes IsExpanded
// false at once, so Show may open a new list straight away.
void Dropdown::Hide() {
    if (GameObject* l = list.Get()) World::Current().Destroy(l);
    if (GameObject* b = blocker.Get()) World::Current().Destroy(b);
    list.Reset();
    blocker.Reset();
}

// Fields are written directly, without notifying; Start later brings the caption up to date.
void Dropdown::Deserialize(const Json& fields, TemplateContext& context) {
    Selectable::Deserialize(fields, context);
    const JsonFields read(fields, context.Source(), context.FieldsPath());
    if (const Json* given = read.Find("options")) {
        // Only a real array replaces the options; any other type is reported and the old ones
        // stay.
        if (!given->is_array()) read.LeftOut("options", "needs an array, not " + JsonRead::Describe(*given));
        else options.clear();
        for (size_t i = 0; given->is_array() && i < given->size(); ++i) {
            const Json& o = (*given)[i];
            const std::string path = JsonRead::Child(read.PathOf("options"), i);
            if (o.is_string()) {
                options.push_back({o.get<std::string>(), nullptr});
            } else if (o.is_object()) {
                const JsonFields option(o, context.Source(), path);
                OptionData d{std::string(), nullptr};
                option.String("text", d.text);
                if (std::string image; option.String("image", image)) d.image = Sprites::Load(image);
                options.push_back(d);
            } else {
                // A left-out entry takes no index: in ["A", 5, "B"], B becomes option 1, and
                // "value" counts accordingly.
                Log::Warning(context.Source() + ": " + path + ": an option needs a text or an object, not " +
                             JsonRead::Describe(o) + "; left out");
            }
        }
    }
    read.Int("value", selectedIndex);  // clamped to the options below
    if (std::string path; read.String("captionText", path))
        if (GameObject* go = context.FindObject(path)) captionText = go->GetComponent<Text>();
    if (std::string path; read.String("captionImage", path))
        if (GameObject* go = context.FindObject(path)) captionImage = go->GetComponent<Image>();
    read.Float("itemHeight", itemHeight, 0, 1e6f);
    read.Float("maxListHeight", maxListHeight, 0, 1e6f);
    read.Int("itemFontSize", itemFontSize, 1, 1000);
    read.Bool("expanded", startExpanded);
    // Clamped last, once both the options and the value are known. With no options the value stays
    // as read, and can still take effect when options are added in code.
    if (!options.empty()) selectedIndex = std::clamp(selectedIndex, 0, int(options.size()) - 1);
}

}  // namespace Engine
