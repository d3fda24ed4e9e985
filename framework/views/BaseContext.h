#pragma once
/// One showing of a view of a type; contexts of the same type are interchangeable.
namespace Korvane::UIFrameWork {

class UIType;

class BaseContext {
public:
    explicit BaseContext(const UIType* viewType) : ViewType(viewType) {}
    virtual ~BaseContext() = default;
    const UIType* ViewType;
};

}  // namespace Korvane::UIFrameWork
