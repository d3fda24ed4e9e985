#pragma once
/// Snaps a list to the child nearest the middle of the view when a drag ends, and glides to a child on request.
/// Sits on the scroll view's object; the content needs a vertical, horizontal or grid layout matching Dir.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ScrollRect.h"

namespace Korvane::UIFrameWork {

enum class ScrollDir { Horizontal = 0, Vertical = 1 };

class ScrollViewDrag : public Engine::Component,
                       public Engine::IBeginDragHandler,
                       public Engine::IDragHandler,
                       public Engine::IEndDragHandler {
public:
    ScrollDir Dir = ScrollDir::Vertical;
    float MoveToCenterSpeed = 20;
    bool initCenter = false;

    /// The content's child now centred (or being glided to); nullptr when none.
    Engine::GameObject* CurCenterChildItem() const;
    int CurCenterChildIndex() const { return _curCenterChildIndex; }
    bool IsCentering() const { return _isCentering; }
    float TargetPos() const { return _targetPos; }
    /// Content positions that centre each child, in child order.
    const std::vector<float>& ChildrenPos() const { return _childrenPos; }

    /// Glides to child index.
    void ChangeTagByClicking(int index);
    /// The child position nearest pos (the first on a tie), with its index; 0 and -1 when there is none.
    float FindClosestChildPos(float currentPos, int& index) const;
    void CalculateTargetOffset();
    float GetChildItemWidth(int index) const;
    float GetChildItemHeight(int index) const;

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    /// Fields: "Dir" ("Horizontal"|"Vertical"), "MoveToCenterSpeed", "initCenter".
    void Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) override;

protected:
    void Start() override;
    void Update() override;

private:
    float ContentPos() const;
    void SetContentPos(float value);

    bool _isCentering = false;
    Engine::Ref<Engine::ScrollRect> _scrollView;
    Engine::Ref<Engine::RectTransform> _content;
    std::vector<float> _childrenPos;
    float _targetPos = 0;
    int _curCenterChildIndex = -1;
};

}  // namespace Korvane::UIFrameWork
