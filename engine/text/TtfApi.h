#pragma once
/// SDL_ttf, opened at the first font a run asks for instead of linked (see platform/LateLibrary.h): a headless
/// run that draws nothing never maps FreeType, HarfBuzz and GLib.
#include <SDL_ttf.h>

namespace Engine {

#define MIRELO_TTF_FUNCTIONS(X)                                                                                 \
    X(WasInit) X(Init) X(OpenFontIndex) X(CloseFont) X(FontAscent) X(FontDescent) X(FontLineSkip) X(SetFontStyle) \
    X(SetFontHinting) X(GlyphIsProvided32) X(GlyphMetrics32) X(GetFontKerningSizeGlyphs32) X(RenderGlyph32_Blended)

/// The functions the engine calls, each with the type of its TTF_ namesake.
struct TtfApi {
#define MIRELO_TTF_MEMBER(name) decltype(&TTF_##name) name = nullptr;
    MIRELO_TTF_FUNCTIONS(MIRELO_TTF_MEMBER)
#undef MIRELO_TTF_MEMBER
};

/// SDL_ttf, opened at the first call and kept; nullptr when it cannot be opened (logged once as an error).
const TtfApi* Ttf();

}  // namespace Engine
