// The real window under a virtual X server: the gallery opens, takes mouse clicks sent through X, and its
// screenshot shows what they did. Skips when xvfb-run or xdotool is not installed.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/HeadlessWorld.h"

namespace {

namespace fs = std::filesystem;

bool Installed(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

// Dark (ink) pixels in a square around a window point.
int DarkPixels(SDL_Surface* s, int cx, int cy, int radius) {
    int dark = 0;
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x) {
            Uint8 r, g, b;
            const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
            SDL_GetRGB(p, s->format, &r, &g, &b);
            if (r + g + b < 200) ++dark;
        }
    return dark;
}

TEST(WindowTest, GalleryOpensUnderXvfbAndTogglesFollowClicksSentThroughX) {
    if (!Installed("xvfb-run") || !Installed("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    const fs::path mirelo = fs::path(Testing::AssetsDir()).parent_path() / "mirelo";
    if (!fs::exists(mirelo)) GTEST_SKIP() << "no mirelo executable next to the assets";
    Testing::TempDir dir;
    const std::string shot = dir.File("window.png");
    const std::string script = dir.File("run.sh");
    // At 450 x 800 the design is scaled by 0.625: the second toggle's centre (562, 670) is at (351, 419).
    // The first click closes the gallery's open dropdown (its blocker covers the screen), the second toggles.
    // SIGTERM, not SIGINT: a background job of a script ignores SIGINT.
    // The X, D-Bus and audio client libraries a real window loads keep allocations until exit, which the
    // sanitizer build would report as leaks of ours; this test is about the window and its input.
    std::ofstream(script) << "#!/bin/sh\n"
                             "export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"\n"
                             "\"$1\" --scene gallery --window 450x800 --screenshot \"$2\" --data-dir \"$3\" &\n"
                             "P=$!\n"
                             "W=$(timeout 20 xdotool search --sync --onlyvisible --name '^Mirelo$' | head -n 1)\n"
                             "if [ -z \"$W\" ]; then kill -TERM $P; wait $P; exit 3; fi\n"
                             "sleep 1\n"
                             "xdotool mousemove --window \"$W\" 351 419 click 1\n"
                             "sleep 0.5\n"
                             "xdotool mousemove --window \"$W\" 351 419 click 1\n"
                             "sleep 0.5\n"
                             "kill -TERM $P\n"
                             "wait $P\n";
    const std::string command = "timeout 90 xvfb-run -a -s '-screen 0 1024x1024x24' sh '" + script + "' '" +
                                mirelo.string() + "' '" + shot + "' '" + dir.File("data") + "' >'" +
                                dir.File("log.txt") + "' 2>&1";
    const int rc = std::system(command.c_str());
    ASSERT_EQ(rc, 0) << std::ifstream(dir.File("log.txt")).rdbuf();
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 450);
    EXPECT_EQ(s->h, 800);
    EXPECT_GT(DarkPixels(s, 351, 419, 11), 20) << "the clicked toggle shows its check";
    EXPECT_LT(DarkPixels(s, 301, 419, 11), 5) << "the first toggle was switched off by its group";
    SDL_FreeSurface(s);
}

}  // namespace
