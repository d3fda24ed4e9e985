#include "engine/render/ImageApi.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/LateLibrary.h"

namespace Engine {

const ImageApi* Image() {
    static ImageApi api;
    static const bool loaded = [] {
        std::string error;
        void* library = LateLibrary::Open({"libSDL2_image-2.0.so.0", "libSDL2_image.so"}, error);
        std::string missing;
        const bool all = library
#define MIRELO_IMG_BIND(name) &&LateLibrary::Bind(library, "IMG_" #name, api.name, missing)
                         MIRELO_IMG_FUNCTIONS(MIRELO_IMG_BIND)
#undef MIRELO_IMG_BIND
            ;
        if (!library) Log::Error("SDL_image cannot be loaded, so no picture is drawn: " + error);
        else if (!all) Log::Error("SDL_image lacks " + missing + ", so no picture is drawn");
        return all;
    }();
    return loaded ? &api : nullptr;
}

}  // namespace Engine
