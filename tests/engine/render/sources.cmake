target_sources(engine_tests PRIVATE render/CameraTest.cpp render/RenderTest.cpp render/GalleryTest.cpp)
target_sources(engine_tests PRIVATE render/WindowTest.cpp render/WindowRendererTest.cpp)
target_sources(engine_tests PRIVATE render/SpriteTest.cpp render/SvgHeaderTest.cpp)
