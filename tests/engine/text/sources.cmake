target_sources(engine_tests PRIVATE text/TextLayoutTest.cpp text/GlyphAtlasTest.cpp)
