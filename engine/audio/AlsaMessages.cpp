#include "engine/audio/AlsaMessages.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// snd_lib_error_handler_t. ALSA may call it from SDL's audio thread; the log is thread-safe.
extern "C" void OnAlsaMessage(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    std::string message = std::string("ALSA: ") + text;
    if (err != 0) message += std::string(" (") + std::strerror(err < 0 ? -err : err) + ")";
    (void)file;
    (void)line;
    (void)function;
    Log::Debug(message);
}

}  // namespace

void AlsaMessages::RouteToLog() {
    static bool done = false;
    if (done) return;
    done = true;
    // Kept loaded for the process: ALSA holds the handler in the library's own state.
    void* alsa = SDL_LoadObject("libasound.so.2");
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(SDL_LoadFunction(alsa, "snd_lib_error_set_handler"));
    if (set) set(&OnAlsaMessage);
}

}  // namespace Engine
