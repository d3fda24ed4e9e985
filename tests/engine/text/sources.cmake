target_sources(engine_tests PRIVATE text/TextLayoutTest.cpp text/GlyphAtlasTest.cpp)
# The glyph test renders through SDL_ttf itself; the engine only loads it when asked.
target_link_libraries(engine_tests PRIVATE PkgConfig::SDL2_TTF)
