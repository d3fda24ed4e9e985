#pragma once
/// FrameTimeOverlay: a frame-time readout in the overlay's top-left corner ("16.7 ms (60 fps)"), smoothed
/// over about ten frames. For debug builds of scenes and the gallery.
#include "engine/core/Component.h"

namespace Engine {

class FrameTimeOverlay : public Component {
public:
    float SmoothedSeconds() const { return smoothed; }

    /// Fields: "fontSize".
    void Deserialize(const Json& fields, TemplateContext& context) override;

protected:
    void Update() override;
    void OnGUI() override;

private:
    float smoothed = 0;
    int fontSize = 18;
};

}  // namespace Engine
