#pragma once
/// Glides a vertical list (the scroll view's content on this object) so that a chosen item ends up in the
/// middle of the view. Sits on the scroll view's own object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutGroup.h"

namespace Korvane::UIFrameWork {

class ScrollCenter : public Engine::Component {
public:
    bool isCentering = false;
    Engine::Ref<Engine::RectTransform> contentTr;
    float targetPos = 0;  ///< the content's target local y
    float MoveToCenterSpeed = 5;
    float minEndValue = 0.05f;
    int contentMaxNum = 8;  ///< how many items fit in the view
    float itemHeight = 0;
    float Spacing = 0;
    Engine::Ref<Engine::VerticalLayoutGroup> verticalLayout;
    float scrollHeight = 0;  ///< non-zero: contentMaxNum is fixed and not recomputed

    /// Takes the scroll view's content and its vertical layout's spacing.
    void InitScroll();
    /// Sets the item height and how many items fit in the view's height (below the layout's top padding).
    void SetItemHeight(float height);
    /// Starts a glide that brings item indexInScroll to the middle (items in the first half: the top).
    void UpdateTargetItemPosY(int indexInScroll);
    float CalculateYPosViaIndex(int index) const;
    /// One frame of the glide; called every frame.
    virtual void Centering();

    /// Fields: "MoveToCenterSpeed", "minEndValue", "contentMaxNum", "itemHeight", "scrollHeight".
    void Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) override;

protected:
    void Awake() override { InitScroll(); }
    void Update() override { Centering(); }

private:
    int FittingCount() const;
};

}  // namespace Korvane::UIFrameWork
