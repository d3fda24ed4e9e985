#pragma once
/// Shared libraries opened at their first use rather than linked. SDL_ttf and SDL_image bring some seventeen
/// libraries (FreeType, HarfBuzz, GLib, libtiff, libjpeg, ...) whose loading and relocation are a quarter of a
/// headless start, and a run that draws nothing never calls them. The function pointers keep the library
/// headers' own types (decltype), so a signature cannot drift from the library's.
#include <initializer_list>
#include <string>

namespace Engine::LateLibrary {

/// The first of the names that opens, kept loaded for the rest of the process; nullptr with the reason in
/// error.
void* Open(std::initializer_list<const char*> names, std::string& error);

/// The address of a function of the library, or nullptr.
void* Find(void* library, const char* name);

/// Looks `name` up into `out`; false, with `missing` set to the name, when the library lacks it.
template <class F>
bool Bind(void* library, const char* name, F& out, std::string& missing) {
    out = reinterpret_cast<F>(Find(library, name));
    if (!out) missing = name;
    return out != nullptr;
}

/// Opens the first of `names` and binds what `bindAll` asks for (with Bind); false, logged once as an error
/// naming the library (`what`, e.g. "SDL_ttf") and what the game goes without (`without`), when it cannot
/// be opened or lacks a function.
bool OpenAndBind(std::initializer_list<const char*> names, const char* what, const char* without,
                 bool (*bindAll)(void* library, std::string& missing));

}  // namespace Engine::LateLibrary
