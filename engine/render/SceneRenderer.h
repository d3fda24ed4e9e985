#pragma once
/// SceneRenderer: draws one frame of a world into a RenderDevice: the camera's background, the world sprites
/// (sorting order, then hierarchy order), the UI canvases (sorting order, then hierarchy), and the
/// immediate-mode overlay on top. Black bars fill the letterbox.
namespace Engine {

class World;
class RenderDevice;
struct DrawCalls;

class SceneRenderer {
public:
    /// `record`, when given, receives every SDL call of the frame (see DrawCalls.h), cleared first.
    static void Render(World& world, RenderDevice& device, DrawCalls* record = nullptr);
};

}  // namespace Engine
