/*
 * Fills one static table of function pointers on the first call to Ttf and hands it out only if
 * loading succeeded.
 */
#include "engine/text/TtfApi.h"

#include <string>

#include "engine/platform/LateLibrary.h"

namespace Engine {

const TtfApi* Ttf() {
    static TtfApi api;
    static const bool loaded = LateLibrary::OpenAndBind(
        {"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"}, "SDL_ttf", "no text is drawn",
        [](void* library, std::string& missing) {
            // Expands to true && Bind(...) && ..., stopping at the first Bind that fails.
            return true
#define MIRELO_TTF_BIND(name) &&LateLibrary::Bind(library, "TTF_" #name, api.name, missing)
                MIRELO_TTF_FUNCTIONS(MIRELO_TTF_BIND)
#undef MIRELO_TTF_BIND
                ;
        });
    return loaded ? &api : nullptr;
}

}  // namespace Engine
