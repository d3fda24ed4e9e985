#include "engine/render/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UIRuntime.h"

namespace Engine {

namespace {

SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Screen point (lower-left origin) to output pixel.
struct ScreenMap {
    const Letterbox& box;
    SDL_FPoint operator()(Vector2 p) const { return {float(box.x) + p.x, float(box.y + box.height) - p.y}; }
};

void SetClip(SDL_Renderer* r, const Letterbox& box, bool clipped, Rect clip) {
    SDL_Rect rect{box.x, box.y, box.width, box.height};
    if (clipped) {
        const int x0 = std::max(box.x, int(std::floor(float(box.x) + clip.xMin())));
        const int x1 = std::min(box.x + box.width, int(std::ceil(float(box.x) + clip.xMax())));
        const int y0 = std::max(box.y, int(std::floor(float(box.y + box.height) - clip.yMax())));
        const int y1 = std::min(box.y + box.height, int(std::ceil(float(box.y + box.height) - clip.yMin())));
        rect = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    SDL_RenderSetClipRect(r, &rect);
}

void DrawQuad(SDL_Renderer* r, SDL_Texture* texture, const SDL_FPoint corners[4], const SDL_FPoint uv[4], SDL_Color c) {
    // corners: bottom-left, top-left, top-right, bottom-right
    SDL_Vertex v[6];
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) v[i] = {corners[order[i]], c, uv[order[i]]};
    SDL_RenderGeometry(r, texture, v, 6, nullptr, 0);
}

class DevicePainter final : public UIPainter {
public:
    DevicePainter(RenderDevice& d, const Letterbox& b) : device(d), map{b} {}
    void SetWidget(const Transform* t) { toScreen = t->LocalToWorld(); }

    void DrawTriangles(const SpritePtr& sprite, Vector2 drawSize, const std::vector<PaintVertex>& vertices) override {
        if (vertices.empty()) return;
        const Vector2 ex = toScreen.ApplyVector({drawSize.x, 0}), ey = toScreen.ApplyVector({0, drawSize.y});
        SDL_Texture* texture = sprite ? device.SpriteTexture(*sprite, ex.Magnitude(), ey.Magnitude()) : device.WhiteTexture();
        if (!texture) texture = device.WhiteTexture();
        scratch.clear();
        scratch.reserve(vertices.size());
        for (const PaintVertex& pv : vertices)
            scratch.push_back({map(toScreen.Apply(pv.position)), ToSdl(pv.color), {pv.uv.x, pv.uv.y}});
        SDL_RenderGeometry(device.Renderer(), texture, scratch.data(), int(scratch.size()), nullptr, 0);
    }

    void DrawText(const TextMesh& mesh, const std::string& font, int fontSize, bool bold, Color tint) override {
        const float scale = toScreen.ApplyVector({0, 1}).Magnitude();
        const int pixelSize = std::max(1, int(std::lround(float(fontSize) * scale)));
        GlyphAtlas* atlas = device.Glyphs(font, pixelSize, bold);
        if (!atlas) return;
        std::vector<std::vector<SDL_Vertex>> byPage;
        for (const TextGlyph& g : mesh.glyphs) {
            if (!g.visible) continue;
            const GlyphAtlas::Entry& e = atlas->Get(g.character);
            if (e.page < 0) continue;
            if (int(byPage.size()) <= e.page) byPage.resize(size_t(e.page) + 1);
            const Color c = g.hasColor ? Color{g.color.r, g.color.g, g.color.b, g.color.a * tint.a} : tint;
            const SDL_Color sc = ToSdl(c);
            const SDL_FPoint tl = map(toScreen.Apply(g.corners[0])), tr = map(toScreen.Apply(g.corners[1]));
            const SDL_FPoint br = map(toScreen.Apply(g.corners[2])), bl = map(toScreen.Apply(g.corners[3]));
            auto& v = byPage[size_t(e.page)];
            v.push_back({tl, sc, {e.u0, e.v0}});
            v.push_back({tr, sc, {e.u1, e.v0}});
            v.push_back({br, sc, {e.u1, e.v1}});
            v.push_back({tl, sc, {e.u0, e.v0}});
            v.push_back({br, sc, {e.u1, e.v1}});
            v.push_back({bl, sc, {e.u0, e.v1}});
        }
        for (size_t page = 0; page < byPage.size(); ++page)
            if (!byPage[page].empty())
                SDL_RenderGeometry(device.Renderer(), atlas->PageTexture(int(page)), byPage[page].data(),
                                   int(byPage[page].size()), nullptr, 0);
    }

private:
    RenderDevice& device;
    ScreenMap map;
    Transform::Affine toScreen;
    std::vector<SDL_Vertex> scratch;
};

void DrawSprites(World& world, RenderDevice& device, const Letterbox& box) {
    Camera* camera = Camera::Main();
    const Vector3 centre = camera ? camera->GetTransform()->GetPosition() : Vector3{};
    const float size = camera ? camera->GetOrthographicSize() : Camera::DefaultOrthographicSize;
    // Hierarchy order: depth-first over the roots.
    std::vector<SpriteRenderer*> renderers;
    std::vector<Transform*> stack(world.Roots().rbegin(), world.Roots().rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* go = t->GetGameObject();
        if (!go->ActiveSelf() || go->IsDoomed()) continue;
        for (SpriteRenderer* sr : go->GetComponents<SpriteRenderer>())
            if (sr->Enabled() && sr->GetSprite()) renderers.push_back(sr);
        for (auto it = t->Children().rbegin(); it != t->Children().rend(); ++it) stack.push_back(*it);
    }
    std::stable_sort(renderers.begin(), renderers.end(),
                     [](SpriteRenderer* a, SpriteRenderer* b) { return a->GetSortingOrder() < b->GetSortingOrder(); });
    ScreenMap map{box};
    for (SpriteRenderer* sr : renderers) {
        const Rect r = sr->LocalBounds();
        const Transform::Affine m = sr->GetTransform()->LocalToWorld();
        auto toOutput = [&](Vector2 local) {
            return map(Camera::WorldToScreen(Vector3(m.Apply(local)), centre, size));
        };
        const SDL_FPoint corners[4] = {toOutput({r.xMin(), r.yMin()}), toOutput({r.xMin(), r.yMax()}),
                                       toOutput({r.xMax(), r.yMax()}), toOutput({r.xMax(), r.yMin()})};
        const float w = std::hypot(corners[3].x - corners[0].x, corners[3].y - corners[0].y);
        const float h = std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
        SDL_Texture* texture = device.SpriteTexture(*sr->GetSprite(), w, h);
        if (!texture) continue;
        const float u0 = sr->GetFlipX() ? 1.0f : 0.0f, u1 = 1 - u0;
        const float vTop = sr->GetFlipY() ? 1.0f : 0.0f, vBottom = 1 - vTop;
        const SDL_FPoint uv[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
        DrawQuad(device.Renderer(), texture, corners, uv, ToSdl(sr->GetColor()));
    }
}

void DrawUI(RenderDevice& device, const Letterbox& box) {
    DevicePainter painter(device, box);
    for (const UIDrawItem& item : BuildUIDrawList()) {
        Graphic* g = item.graphic;
        Color c = g->GetColor() * g->GetTint();
        c.a *= item.alpha;
        if (c.a <= 0.001f) continue;
        SetClip(device.Renderer(), box, item.clipped, item.clip);
        painter.SetWidget(g->GetTransform());
        g->Paint(painter, c);
    }
}

void DrawOverlay(World& world, RenderDevice& device, const Letterbox& box) {
    UIRuntime* runtime = UIRuntime::Find(world);
    if (!runtime || runtime->OverlayCommands().empty()) return;
    SetClip(device.Renderer(), box, false, {});
    SDL_Renderer* r = device.Renderer();
    auto fill = [&](Rect gui, Color c) {
        SDL_SetRenderDrawColor(r, ToSdl(c).r, ToSdl(c).g, ToSdl(c).b, ToSdl(c).a);
        SDL_FRect rect{float(box.x) + gui.x, float(box.y) + gui.y, gui.width, gui.height};
        SDL_RenderFillRectF(r, &rect);
    };
    for (const OverlayCommand& cmd : runtime->OverlayCommands()) {
        if (cmd.kind != OverlayCommand::Kind::Label) fill(cmd.rect, cmd.hovered ? cmd.background * Color{1.2f, 1.2f, 1.2f, 1} : cmd.background);
        if (cmd.text.empty()) continue;
        TextSettings settings;
        settings.fontSize = cmd.fontSize;
        settings.alignment = cmd.kind == OverlayCommand::Kind::Button ? TextAnchor::MiddleCenter : TextAnchor::UpperLeft;
        settings.wrap = false;
        const TextMesh mesh = LayoutText(cmd.text, settings, {0, 0, cmd.rect.width, cmd.rect.height});
        GlyphAtlas* atlas = device.Glyphs(settings.font, cmd.fontSize, false);
        if (!atlas) continue;
        for (const TextGlyph& g : mesh.glyphs) {
            if (!g.visible) continue;
            const GlyphAtlas::Entry& e = atlas->Get(g.character);
            if (e.page < 0) continue;
            auto at = [&](Vector2 p) {
                return SDL_FPoint{float(box.x) + cmd.rect.x + p.x, float(box.y) + cmd.rect.y + (cmd.rect.height - p.y)};
            };
            const SDL_FPoint corners[4] = {at(g.corners[3]), at(g.corners[0]), at(g.corners[1]), at(g.corners[2])};
            const SDL_FPoint uv[4] = {{e.u0, e.v1}, {e.u0, e.v0}, {e.u1, e.v0}, {e.u1, e.v1}};
            DrawQuad(r, atlas->PageTexture(e.page), corners, uv, ToSdl(g.hasColor ? g.color : cmd.color));
        }
    }
}

}  // namespace

void SceneRenderer::Render(World& world, RenderDevice& device) {
    device.UpdateScreen();
    const Letterbox& box = device.GetLetterbox();
    SDL_Renderer* r = device.Renderer();
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const Camera* camera = Camera::Main();
    const SDL_Color bg = ToSdl(camera ? camera->GetBackgroundColor() : Color::FromBytes(0x2B, 0x22, 0x38));
    SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
    SDL_Rect screen{box.x, box.y, box.width, box.height};
    SDL_RenderFillRect(r, &screen);
    SDL_RenderSetClipRect(r, &screen);
    DrawSprites(world, device, box);
    DrawUI(device, box);
    DrawOverlay(world, device, box);
    SDL_RenderSetClipRect(r, nullptr);
}

}  // namespace Engine
