#pragma once
/// Canvas: the root of a UI tree drawn over the world in screen space. Its RectTransform covers the screen
/// and its world space is screen pixels (lower-left origin), so a widget's world position is where it is on
/// screen. Canvases draw by sorting order (the upper canvas above the normal one), widgets in hierarchy order.
///
/// CanvasScaler: sizes its canvas so that the design width (720) fills the screen's width; the canvas is
/// then 720 design pixels wide and as tall as the screen's aspect makes it (1280 on a 9:16 screen).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class CanvasScaler;

class Canvas : public Component {
public:
    int GetSortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value);
    /// A canvas behind the world is drawn before the world's sprites (a battlefield background the actors stand
    /// in front of); it still takes the pointer, below every canvas in front.
    bool IsBehindWorld() const { return behindWorld; }
    void SetBehindWorld(bool value) { behindWorld = value; }
    /// Screen pixels per design pixel (1 without a scaler).
    float GetScaleFactor() const { return scaleFactor; }
    void SetScaleFactor(float value);
    /// Re-fits the canvas rectangle to the current screen (the UI system does this every frame).
    void FitToScreen();
    /// Canvases of the current world, bottom first (sorting order, then creation order). The world's UI keeps
    /// the list until a canvas is enabled, disabled, made, gone, moved in the hierarchy or re-sorted.
    static std::vector<Canvas*> AllSorted();
    /// The same list found afresh from the enabled canvases (what the kept one must always equal).
    static std::vector<Canvas*> AllSortedFresh();

    /// Fields: "sortingOrder", "behindWorld".
    void Deserialize(const Json& fields, TemplateContext& context) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder = 0;
    bool behindWorld = false;
    float scaleFactor = 1;
    // The scaler's answer for the screen it was last asked about: its log and pow are most of a fit, and the
    // fit runs for every canvas every frame while screens rarely change.
    struct FitMemo {
        uint64_t hierarchy = 0;  // the world's hierarchy count when `scaler` was looked up
        const CanvasScaler* scaler = nullptr;
        bool known = false;  // `scale` answers the fields below
        int width = 0, height = 0;
        Vector2 reference;
        float match = 0;
        float scale = 1;
    } fitMemo;
};

class CanvasScaler : public Component {
public:
    Vector2 GetReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vector2 value) { referenceResolution = value; }
    /// 0 fits the width (the game's choice), 1 fits the height; values between blend them.
    float GetMatchWidthOrHeight() const { return match; }
    void SetMatchWidthOrHeight(float value) { match = value; }
    float ScaleFor(int screenWidth, int screenHeight) const;

    /// Fields: "referenceResolution", "matchWidthOrHeight".
    void Deserialize(const Json& fields, TemplateContext& context) override;

protected:
    void Awake() override;

private:
    Vector2 referenceResolution{720, 1280};
    float match = 0;
};

}  // namespace Engine
