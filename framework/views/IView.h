#pragma once
/// Marker for view classes.
namespace Korvane::UIFrameWork {
class IView {
public:
    virtual ~IView() = default;
};
}  // namespace Korvane::UIFrameWork
