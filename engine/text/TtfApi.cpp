#include "engine/text/TtfApi.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/LateLibrary.h"

namespace Engine {

const TtfApi* Ttf() {
    static TtfApi api;
    static const bool loaded = [] {
        std::string error;
        void* library = LateLibrary::Open({"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"}, error);
        std::string missing;
        const bool all = library
#define MIRELO_TTF_BIND(name) &&LateLibrary::Bind(library, "TTF_" #name, api.name, missing)
                         MIRELO_TTF_FUNCTIONS(MIRELO_TTF_BIND)
#undef MIRELO_TTF_BIND
            ;
        if (!library) Log::Error("SDL_ttf cannot be loaded, so no text is drawn: " + error);
        else if (!all) Log::Error("SDL_ttf lacks " + missing + ", so no text is drawn");
        return all;
    }();
    return loaded ? &api : nullptr;
}

}  // namespace Engine
