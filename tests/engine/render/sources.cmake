target_sources(engine_tests PRIVATE render/CameraTest.cpp render/RenderTest.cpp render/DrawCallsTest.cpp render/SpriteDrawOrderTest.cpp render/GalleryTest.cpp)
target_sources(engine_tests PRIVATE render/WindowTest.cpp render/WindowRendererTest.cpp)
target_sources(engine_tests PRIVATE render/SpriteTest.cpp render/SvgHeaderTest.cpp)
# These tests write and read PNGs through SDL_image themselves; the engine only loads it when asked.
target_link_libraries(engine_tests PRIVATE PkgConfig::SDL2_IMAGE)
