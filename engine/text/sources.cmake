target_sources(engine PRIVATE
  text/Font.cpp
  text/TtfApi.cpp
  text/RichText.cpp
  text/TextLayout.cpp)
target_sources(engine PRIVATE text/GlyphAtlas.cpp)
