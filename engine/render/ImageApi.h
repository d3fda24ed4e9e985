#pragma once
/// SDL_image, opened at the first picture a run decodes or writes instead of linked (see
/// platform/LateLibrary.h): a headless run that draws nothing never maps libtiff, libjpeg and libwebp.
#include <SDL_image.h>

namespace Engine {

#define MIRELO_IMG_FUNCTIONS(X) X(Load) X(LoadSizedSVG_RW) X(LoadPNG_RW) X(SavePNG)

/// The functions the engine calls, each with the type of its IMG_ namesake.
struct ImageApi {
#define MIRELO_IMG_MEMBER(name) decltype(&IMG_##name) name = nullptr;
    MIRELO_IMG_FUNCTIONS(MIRELO_IMG_MEMBER)
#undef MIRELO_IMG_MEMBER
};

/// SDL_image, opened at the first call and kept; nullptr when it cannot be opened (logged once as an error).
const ImageApi* Image();

}  // namespace Engine
