// Which renderer a window gets: SDL's software one exactly where GL would be a software rasteriser, and never
// against what the player or the environment asked for.
#include <gtest/gtest.h>

#include "engine/render/WindowRenderer.h"

namespace {

using Engine::RendererFacts;
using Engine::WindowRenderer;

// Feeds made-up facts about the video driver and GL to ResolveWindowRenderer and checks its
// choice, so no window or display is needed. The helper's two defaulted flags stand for a plain
// environment in which nobody hinted a driver or forced software GL. The tests cover the automatic
// choice, the explicit ones and the names used to write a choice as text.
RendererFacts Facts(const char* driver, bool directGl, bool hinted = false, bool forcedSoftware = false) {
    RendererFacts f;
    f.videoDriver = driver;
    f.directGl = directGl;
    f.driverHinted = hinted;
    f.glForcedSoftware = forcedSoftware;
    return f;
}

TEST(WindowRendererTest, AutoChoosesSoftwareOnlyWhereGlWouldBeSoftware) {
    struct Case {
        const char* what;
        RendererFacts facts;
        WindowRenderer expected;
    };
    // Software is expected just for x11 without direct GL or with GL forced to software, and a
    // driver hint overrides both. Missing direct GL means nothing on the other drivers: Wayland
    // and dummy report false and stay accelerated.
    const Case cases[] = {
        {"X server with DRI", Facts("x11", true), WindowRenderer::Accelerated},
        {"X server without DRI (Xvfb)", Facts("x11", false), WindowRenderer::Software},
        {"LIBGL_ALWAYS_SOFTWARE on a GPU desktop", Facts("x11", true, false, true), WindowRenderer::Software},
        {"SDL_RENDER_DRIVER set under Xvfb", Facts("x11", false, true), WindowRenderer::Accelerated},
        {"SDL_RENDER_DRIVER set beside LIBGL_ALWAYS_SOFTWARE", Facts("x11", true, true, true), WindowRenderer::Accelerated},
        {"Wayland", Facts("wayland", false), WindowRenderer::Accelerated},
        {"SDL's dummy driver", Facts("dummy", false), WindowRenderer::Accelerated},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Engine::ResolveWindowRenderer(WindowRenderer::Auto, c.facts), c.expected) << c.what;
}

TEST(WindowRendererTest, AnExplicitChoiceWinsOverEveryFact) {
    // The facts include ones that would push the automatic choice each way, so both explicit
    // choices are tried against a contrary environment.
    for (WindowRenderer asked : {WindowRenderer::Accelerated, WindowRenderer::Software})
        for (const RendererFacts& f : {Facts("x11", false), Facts("x11", true, false, true), Facts("x11", true, true)})
            EXPECT_EQ(Engine::ResolveWindowRenderer(asked, f), asked) << Engine::WindowRendererName(asked);
}

TEST(WindowRendererTest, NamesReadBackAndOtherWordsAreRefused) {
    for (WindowRenderer r : {WindowRenderer::Auto, WindowRenderer::Accelerated, WindowRenderer::Software})
        EXPECT_EQ(Engine::ParseWindowRenderer(Engine::WindowRendererName(r)), r);
    // Names must match exactly: a capital letter, a shortened word or a trailing space is refused,
    // not tidied up.
    for (const char* word : {"", "gl", "Software", "soft", "auto "}) EXPECT_FALSE(Engine::ParseWindowRenderer(word)) << word;
}

}  // namespace
