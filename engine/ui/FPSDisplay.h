#pragma once
/// FPSDisplay: a frame-time readout across the top of the screen ("16.7 ms (60 fps)"), white, sized from the
/// screen height, smoothed over about ten frames. For debug runs of scenes and the gallery.
#include <string>

#include "engine/core/Component.h"

namespace Engine {

class FPSDisplay : public Component {
public:
    /// The smoothed frame time in seconds: each frame moves it a tenth of the way to that frame's time.
    float deltaTime = 0;

    /// The readout as it is drawn.
    std::string Label() const;

protected:
    void Update() override;
    void OnGUI() override;
};

}  // namespace Engine
