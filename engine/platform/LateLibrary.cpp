#include "engine/platform/LateLibrary.h"

#include <SDL.h>

namespace Engine::LateLibrary {

void* Open(std::initializer_list<const char*> names, std::string& error) {
    std::string tried;
    for (const char* name : names) {
        if (void* library = SDL_LoadObject(name)) return library;
        tried += std::string(tried.empty() ? "" : "; ") + SDL_GetError();
    }
    error = tried;
    return nullptr;
}

void* Find(void* library, const char* name) { return library ? SDL_LoadFunction(library, name) : nullptr; }

}  // namespace Engine::LateLibrary
