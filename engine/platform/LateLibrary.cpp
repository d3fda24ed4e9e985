/*
 * Loads shared libraries through SDL's loader and lets the caller's bindAll fill in its function
 * pointers, turning either failure into one logged error. No library is unloaded here, so pointers
 * already bound stay usable.
 */
#include "engine/platform/LateLibrary.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace Engine::LateLibrary {

void* Open(std::initializer_list<const char*> names, std::string& error) {
    std::string tried;
    for (const char* name : names) {
        if (void* library = SDL_LoadObject(name)) return library;
        // The reason for each failed name is kept, joined by "; ", since SDL_GetError holds only
        // the latest one.
        tried += std::string(tried.empty() ? "" : "; ") + SDL_GetError();
    }
    error = tried;
    return nullptr;
}

void* Find(void* library, const char* name) { return library ? SDL_LoadFunction(library, name) : nullptr; }

bool OpenAndBind(std::initializer_list<const char*> names, const char* what, const char* without,
                 bool (*bindAll)(void* library, std::string& missing)) {
    std::string error;
    void* library = Open(names, error);
    if (!library) {
        Log::Error(std::string(what) + " cannot be loaded, so " + without + ": " + error);
        return false;
    }
    std::string missing;
    if (!bindAll(library, missing)) {
        Log::Error(std::string(what) + " lacks " + missing + ", so " + without);
        return false;
    }
    return true;
}

}  // namespace Engine::LateLibrary
