// The bare baseline for bench_window: an SDL program of our own that opens the window the game opens (450 x 800,
// resizable, high-DPI allowed, the same renderer choice: accelerated with vsync, else software), clears and
// presents, and exits. With a number argument it keeps presenting that many frames, pumping events, so its
// peak memory is read after the same kind of run. Not a benchmark by itself.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 800,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (int frame = 0; frame < frames; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 0x2B, 0x22, 0x38, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        // As the game does for bench_window (MIRELO_REPORT_FIRST_PRESENT): when the first picture was shown.
        if (frame == 0 && std::getenv("MIRELO_REPORT_FIRST_PRESENT")) {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::printf("first present %lld\n",
                        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
            std::fflush(stdout);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
