// The recorded SDL calls of a frame: a bare loop replaying them must give the engine's frame pixel for pixel
// (the benchmark's floor relies on it), whatever the output held before.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/DrawCalls.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using Engine::Color;
using Engine::DrawCalls;

Engine::SpritePtr Arrow(const char* fill) {
    // Not symmetric, so that a lost flip or angle shows.
    const std::string svg = std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"60\">") +
                            "<rect width=\"120\" height=\"60\" fill=\"" + fill + "\" fill-opacity=\"0.8\"/>" +
                            "<rect x=\"80\" y=\"0\" width=\"40\" height=\"20\" fill=\"#FFFFFF\"/></svg>";
    return Engine::Sprite::FromBytes("arrow", std::string("test/arrow") + fill, Engine::Sprite::Kind::Vector,
                                     std::make_shared<const std::string>(svg));
}

using Pixels = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

class DrawCallsTest : public Testing::UiTest {
protected:
    DrawCallsTest() {
        auto* cam = W().CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        cam->AddComponent<Engine::Camera>()->SetBackgroundColor(Color::FromBytes(0x2B, 0x22, 0x38));
    }
    // Sprites turned, flipped, tinted, faded and off screen; images plain, filled (triangles), masked and faded
    // by a group; a text with a tag colour; and a canvas behind the world.
    void BuildScene() {
        const char* fills[] = {"#FF0000", "#00FF00", "#3366FF"};
        for (int i = 0; i < 12; ++i) {
            auto* go = W().CreateGameObject("S" + std::to_string(i));
            go->GetTransform()->SetPosition({float(i % 4) * 1.5f - 2.2f, float(i / 4) * 2.5f - 2.5f, 0});
            go->GetTransform()->SetRotation(float(i) * 25);
            auto* sr = go->AddComponent<Engine::SpriteRenderer>();
            sr->SetSprite(Arrow(fills[i % 3]));
            sr->SetSortingOrder(i % 3);
            sr->SetFlipX(i % 2 == 1);
            sr->SetFlipY(i % 5 == 2);
            sr->SetColor({1, 1 - float(i) / 20, 1, 1 - float(i) / 30});
        }
        auto* far = W().CreateGameObject("Far");
        far->GetTransform()->SetPosition({40, 0, 0});
        far->AddComponent<Engine::SpriteRenderer>()->SetSprite(Arrow("#FF0000"));

        auto* back = W().CreateGameObject("Background", nullptr, true);
        back->AddComponent<Engine::Canvas>()->SetBehindWorld(true);
        back->AddComponent<Engine::CanvasScaler>();
        AddImage("Sky", 0, 900, 720, 380, back->GetTransform())->GetGameObject()->GetComponent<Engine::Image>()->SetColor(
            {0.1f, 0.2f, 0.5f});

        AddImage("Plain", 20, 20, 200, 60)->GetGameObject()->GetComponent<Engine::Image>()->SetColor({0.9f, 0.6f, 0.1f, 0.7f});
        auto* bar = AddImage("Bar", 20, 100, 400, 40)->GetGameObject()->GetComponent<Engine::Image>();
        bar->SetType(Engine::Image::Type::Filled);
        bar->SetFillMethod(Engine::Image::FillMethod::Radial360);
        bar->SetFillAmount(0.6f);
        auto* mask = AddRect("Mask", 300, 200, 150, 100);
        mask->GetGameObject()->AddComponent<Engine::RectMask2D>();
        AddImage("Inside", -50, -20, 400, 200, mask)->GetGameObject()->GetComponent<Engine::Image>()->SetColor({0, 0.8f, 0.3f});
        auto* faded = AddImage("Faded", 500, 20, 200, 200);
        faded->GetGameObject()->AddComponent<Engine::CanvasGroup>()->SetAlpha(0.5f);
        auto* text = AddRect("Label", 0, 600, 720, 120)->GetGameObject()->AddComponent<Engine::Text>();
        text->SetFontSize(48);
        text->SetAlignment(Engine::TextAnchor::MiddleCenter);
        text->SetColor({1, 1, 0.5f, 0.9f});
        text->SetText("Wave 3 <color=#FF4040>boss</color> 条目");
    }
    static Pixels Read(const Engine::RenderDevice& device) { return {device.ReadPixels(), &SDL_FreeSurface}; }
    // Paints the output and every texture state a replay must set itself.
    static void Dirty(Engine::RenderDevice& device, const DrawCalls& calls) {
        SDL_Renderer* r = device.Renderer();
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, 255, 0, 255, 255);
        SDL_RenderClear(r);
        SDL_SetRenderDrawColor(r, 10, 200, 30, 128);
        for (const DrawCalls::Call& c : calls.calls)
            if (c.texture) {
                SDL_SetTextureColorMod(c.texture, 17, 99, 201);
                SDL_SetTextureAlphaMod(c.texture, 40);
            }
        SDL_Rect corner{0, 0, 50, 50};
        SDL_RenderSetClipRect(r, &corner);
    }
    static bool Same(const Pixels& a, const Pixels& b) {
        if (!a || !b || a->w != b->w || a->h != b->h) return false;
        for (int y = 0; y < a->h; ++y)
            if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                            static_cast<const char*>(b->pixels) + y * b->pitch, size_t(a->w) * 4) != 0)
                return false;
        return true;
    }
};

TEST_F(DrawCallsTest, AReplayedFrameHasTheEnginesPixelsOnAnyOutput) {
    BuildScene();
    const struct {
        int width, height;
    } outputs[] = {{720, 1280}, {1000, 800}, {600, 1400}};  // exact, bars at the sides, bars above and below
    for (const auto& o : outputs) {
        SCOPED_TRACE(std::to_string(o.width) + "x" + std::to_string(o.height));
        auto device = Engine::RenderDevice::CreateOffscreen(o.width, o.height);
        ASSERT_TRUE(device);
        DrawCalls calls;
        for (int i = 0; i < 3; ++i) {  // textures and glyphs made, and the last frame's states left behind
            W().Step();
            Engine::SceneRenderer::Render(W(), *device, &calls);
        }
        const Pixels engine = Read(*device);
        int copies = 0, triangles = 0, clips = 0;
        for (const DrawCalls::Call& c : calls.calls) {
            copies += c.op == DrawCalls::Op::CopyEx;
            triangles += c.op == DrawCalls::Op::Geometry;
            clips += c.op == DrawCalls::Op::Clip;
        }
        EXPECT_GT(copies, 20);  // sprites, images and glyphs
        EXPECT_GT(triangles, 0);  // the radial fill
        EXPECT_GT(clips, 2);  // the mask among them

        Dirty(*device, calls);
        calls.Replay(device->Renderer());
        EXPECT_TRUE(Same(engine, Read(*device))) << "the replay differs from the engine's frame";

        // And the engine itself draws the whole output over whatever was there.
        Dirty(*device, calls);
        Engine::SceneRenderer::Render(W(), *device);
        EXPECT_TRUE(Same(engine, Read(*device))) << "the engine's frame depends on the output's old pixels";
    }
}

TEST_F(DrawCallsTest, RenderingWithoutARecorderDrawsTheSameFrame) {
    BuildScene();
    auto device = Engine::RenderDevice::CreateOffscreen(720, 1280);
    ASSERT_TRUE(device);
    DrawCalls calls;
    W().Step();
    Engine::SceneRenderer::Render(W(), *device, &calls);
    const Pixels recorded = Read(*device);
    Dirty(*device, calls);  // so that a frame drawing nothing could not pass for the recorded one
    Engine::SceneRenderer::Render(W(), *device);
    EXPECT_TRUE(Same(recorded, Read(*device)));
    const size_t count = calls.calls.size();
    Engine::SceneRenderer::Render(W(), *device, &calls);
    EXPECT_EQ(calls.calls.size(), count) << "a recording starts empty";
}

// Raster sizes are kept per place in the draw list from frame to frame: after a resize, a sprite swap or a
// new order, every sprite must still get the texture rasterised for its own sprite at its drawn size.
TEST_F(DrawCallsTest, EachSpriteGetsTheRasterOfItsSizeAfterResizesSwapsAndReorders) {
    auto square = Engine::Sprite::FromBytes(
        "square", "test/square", Engine::Sprite::Kind::Vector,
        std::make_shared<const std::string>("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><rect width=\"100\" height=\"100\" fill=\"#FF0000\"/></svg>"));
    auto wide = Arrow("#00FF00");
    std::vector<Engine::SpriteRenderer*> renderers;
    for (int i = 0; i < 3; ++i) {
        auto* go = W().CreateGameObject("R" + std::to_string(i));
        go->GetTransform()->SetPosition({float(i) * 2 - 2, 0, 0});
        auto* sr = go->AddComponent<Engine::SpriteRenderer>();
        sr->SetSprite(i == 1 ? wide : square);
        sr->SetSortingOrder(i);
        if (i > 0) sr->SetSize({1.2f, 0.6f});  // the same drawn size for both sprites: only the sprite tells them apart
        renderers.push_back(sr);
    }
    auto device = Engine::RenderDevice::CreateOffscreen(720, 1280);
    ASSERT_TRUE(device);
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"first frame", [] {}},
        {"the first grows", [&] { renderers[0]->GetTransform()->SetLocalScale({2.5f, 2.5f, 1}); }},
        {"sprites swap", [&] {
             renderers[1]->SetSprite(square);
             renderers[2]->SetSprite(wide);
         }},
        {"order reversed", [&] {
             for (int i = 0; i < 3; ++i) renderers[size_t(i)]->SetSortingOrder(2 - i);
         }},
        {"the first shrinks", [&] { renderers[2]->GetTransform()->SetLocalScale({0.4f, 0.4f, 1}); }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        edit();
        std::vector<Engine::SpriteRenderer*> order = renderers;
        std::stable_sort(order.begin(), order.end(),
                         [](auto* a, auto* b) { return a->GetSortingOrder() < b->GetSortingOrder(); });
        DrawCalls calls;
        W().Step();
        Engine::SceneRenderer::Render(W(), *device, &calls);
        size_t k = 0;
        for (const DrawCalls::Call& c : calls.calls) {
            if (c.op != DrawCalls::Op::CopyEx) continue;
            ASSERT_LT(k, order.size());
            // The device's texture for this sprite at the size the copy was drawn (the sprites stand upright,
            // so the copy's size is the drawn size).
            EXPECT_EQ(c.texture, device->SpriteTexture(*order[k]->GetSprite(), c.frect.w, c.frect.h)) << "sprite " << k;
            ++k;
        }
        EXPECT_EQ(k, order.size());
    }
}

}  // namespace
