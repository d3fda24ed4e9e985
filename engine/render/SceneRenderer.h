#pragma once
/// SceneRenderer: draws one frame of a world into a RenderDevice: the camera's background, the world sprites
/// (sorting order, then hierarchy order), the UI canvases (sorting order, then hierarchy), and the
/// immediate-mode overlay on top. Black bars fill the letterbox.
namespace Engine {

class World;
class RenderDevice;

class SceneRenderer {
public:
    static void Render(World& world, RenderDevice& device);
};

}  // namespace Engine
