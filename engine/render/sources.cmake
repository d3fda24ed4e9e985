target_sources(engine PRIVATE
  render/Camera.cpp
  render/Screen.cpp
  render/Sprite.cpp
  render/SpriteRenderer.cpp
  render/SvgHeader.cpp)
target_sources(engine PRIVATE
  render/RenderDevice.cpp
  render/SceneRenderer.cpp
  render/SpriteDrawOrder.cpp
  render/WindowRenderer.cpp
  render/ImageApi.cpp)
