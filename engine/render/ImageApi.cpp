/*
 * Loads SDL_image on demand and hands out its functions through a table.
 */
#include "engine/render/ImageApi.h"

#include <string>

#include "engine/platform/LateLibrary.h"

namespace Engine {

const ImageApi* Image() {
    static ImageApi api;
    // The static runs this once, and a failure is kept too: later calls return nullptr without
    // trying again.
    static const bool loaded = LateLibrary::OpenAndBind(
        {"libSDL2_image-2.0.so.0", "libSDL2_image.so"}, "SDL_image", "no picture is drawn",
        [](void* library, std::string& missing) {
            return true
#define MIRELO_IMG_BIND(name) &&LateLibrary::Bind(library, "IMG_" #name, api.name, missing)
                MIRELO_IMG_FUNCTIONS(MIRELO_IMG_BIND)
#undef MIRELO_IMG_BIND
                ;
        });
    return loaded ? &api : nullptr;
}

}  // namespace Engine
