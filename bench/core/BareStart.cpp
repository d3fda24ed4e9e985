// The bare baseline for bench_startup: an SDL program of our own that does what the headless game does
// before its first frame at the least (dummy video, a software renderer on a 720 x 1280 surface, one clear
// and present) and exits. Not a benchmark by itself.
#include <SDL.h>

#include <cstdlib>

int main(int, char**) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 0x2B, 0x22, 0x38, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    SDL_Quit();
    return 0;
}
