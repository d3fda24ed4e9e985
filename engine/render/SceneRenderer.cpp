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

struct Quad {
    SDL_FPoint corners[4];  // bottom-left, top-left, top-right, bottom-right (output pixels)
    float u0, v0, u1, v1;   // texture coordinates of the bottom-left and top-right corners
    SDL_Color color;
};

// Quads that are rotated rectangles go through RenderCopyEx, which the software renderer does far faster
// than triangles; anything skewed falls back to geometry, in the same order.
class QuadBatch {
public:
    explicit QuadBatch(SDL_Renderer* r) : renderer(r) {}
    ~QuadBatch() { Flush(); }

    void Add(SDL_Texture* texture, const Quad& q) {
        if (texture != current) {
            Flush();
            current = texture;
        }
        if (!TryCopy(q)) {
            const int order[6] = {0, 1, 2, 0, 2, 3};
            const SDL_FPoint uv[4] = {{q.u0, q.v0}, {q.u0, q.v1}, {q.u1, q.v1}, {q.u1, q.v0}};
            for (int i : order) geometry.push_back({q.corners[i], q.color, uv[i]});
        }
    }
    void Flush() {
        if (!geometry.empty() && current)
            SDL_RenderGeometry(renderer, current, geometry.data(), int(geometry.size()), nullptr, 0);
        geometry.clear();
    }

private:
    bool TryCopy(const Quad& q) {
        const float ex = q.corners[3].x - q.corners[0].x, ey = q.corners[3].y - q.corners[0].y;  // along the bottom
        const float fx = q.corners[1].x - q.corners[0].x, fy = q.corners[1].y - q.corners[0].y;  // up the left side
        const float w = std::sqrt(ex * ex + ey * ey), h = std::sqrt(fx * fx + fy * fy);
        if (w < 1e-3f || h < 1e-3f) return true;  // nothing to see
        if (std::fabs(ex * fx + ey * fy) > 1e-3f * w * h) return false;  // skewed
        // The top-right corner must close the rectangle (a triangle fan of a fill would not).
        if (std::fabs(q.corners[2].x - (q.corners[1].x + ex)) > 0.05f || std::fabs(q.corners[2].y - (q.corners[1].y + ey)) > 0.05f)
            return false;
        int tw = 0, th = 0;
        if (SDL_QueryTexture(current, nullptr, nullptr, &tw, &th) != 0) return false;
        Flush();
        int flip = SDL_FLIP_NONE;
        float u0 = q.u0, u1 = q.u1, vTop = q.v1, vBottom = q.v0;
        if (u0 > u1) {
            std::swap(u0, u1);
            flip |= SDL_FLIP_HORIZONTAL;
        }
        if (vTop > vBottom) {
            std::swap(vTop, vBottom);
            flip |= SDL_FLIP_VERTICAL;
        }
        // Left side pointing down the screen instead of up: the quad is mirrored top to bottom.
        if (ex * fy - ey * fx > 0) flip ^= SDL_FLIP_VERTICAL;
        const SDL_Rect src{int(std::lround(u0 * float(tw))), int(std::lround(vTop * float(th))),
                           std::max(1, int(std::lround((u1 - u0) * float(tw)))), std::max(1, int(std::lround((vBottom - vTop) * float(th))))};
        const float cx = (q.corners[0].x + q.corners[2].x) / 2, cy = (q.corners[0].y + q.corners[2].y) / 2;
        const SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
        const double angle = std::atan2(ey, ex) * 180.0 / 3.14159265358979323846;
        SDL_SetTextureColorMod(current, q.color.r, q.color.g, q.color.b);
        SDL_SetTextureAlphaMod(current, q.color.a);
        SDL_RenderCopyExF(renderer, current, &src, &dst, angle, nullptr, SDL_RendererFlip(flip));
        SDL_SetTextureColorMod(current, 255, 255, 255);
        SDL_SetTextureAlphaMod(current, 255);
        return true;
    }
    SDL_Renderer* renderer;
    SDL_Texture* current = nullptr;
    std::vector<SDL_Vertex> geometry;
};

class DevicePainter final : public UIPainter {
public:
    DevicePainter(RenderDevice& d, const Letterbox& b) : device(d), map{b} {}
    void SetWidget(const Transform* t) { toScreen = t->LocalToWorld(); }

    void DrawTriangles(const SpritePtr& sprite, Vector2 drawSize, const std::vector<PaintVertex>& vertices) override {
        if (vertices.empty()) return;
        const Vector2 ex = toScreen.ApplyVector({drawSize.x, 0}), ey = toScreen.ApplyVector({0, drawSize.y});
        SDL_Texture* texture = sprite ? device.SpriteTexture(*sprite, ex.Magnitude(), ey.Magnitude()) : device.WhiteTexture();
        if (!texture) texture = device.WhiteTexture();
        const bool quads = vertices.size() % 6 == 0 && IsQuadList(vertices);
        if (quads) {
            QuadBatch batch(device.Renderer());
            for (size_t i = 0; i < vertices.size(); i += 6) {
                const PaintVertex& bl = vertices[i];
                const PaintVertex& tl = vertices[i + 1];
                const PaintVertex& tr = vertices[i + 2];
                const PaintVertex& br = vertices[i + 5];
                batch.Add(texture, {{map(toScreen.Apply(bl.position)), map(toScreen.Apply(tl.position)),
                                     map(toScreen.Apply(tr.position)), map(toScreen.Apply(br.position))},
                                    bl.uv.x, bl.uv.y, tr.uv.x, tr.uv.y, ToSdl(bl.color)});
            }
            return;
        }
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
        QuadBatch batch(device.Renderer());
        for (const TextGlyph& g : mesh.glyphs) {
            if (!g.visible) continue;
            const GlyphAtlas::Entry& e = atlas->Get(g.character);
            if (e.page < 0) continue;
            const Color c = g.hasColor ? Color{g.color.r, g.color.g, g.color.b, g.color.a * tint.a} : tint;
            batch.Add(atlas->PageTexture(e.page),
                      {{map(toScreen.Apply(g.corners[3])), map(toScreen.Apply(g.corners[0])), map(toScreen.Apply(g.corners[1])),
                        map(toScreen.Apply(g.corners[2]))},
                       e.u0, e.v1, e.u1, e.v0, ToSdl(c)});
        }
    }

    // Image quads come as (bottom-left, top-left, top-right, bottom-left, top-right, bottom-right).
    static bool IsQuadList(const std::vector<PaintVertex>& v) {
        for (size_t i = 0; i < v.size(); i += 6)
            if (!(v[i].position == v[i + 3].position) || !(v[i + 2].position == v[i + 4].position) ||
                !(v[i].color == v[i + 5].color) || !(v[i].color == v[i + 2].color))
                return false;
        return true;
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
    QuadBatch batch(device.Renderer());
    for (SpriteRenderer* sr : renderers) {
        const Rect r = sr->LocalBounds();
        const Transform::Affine m = sr->GetTransform()->LocalToWorld();
        auto toOutput = [&](Vector2 local) {
            return map(Camera::WorldToScreen(Vector3(m.Apply(local)), centre, size));
        };
        const SDL_FPoint corners[4] = {toOutput({r.xMin(), r.yMin()}), toOutput({r.xMin(), r.yMax()}),
                                       toOutput({r.xMax(), r.yMax()}), toOutput({r.xMax(), r.yMin()})};
        const float x0 = std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
        const float x1 = std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
        const float y0 = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
        const float y1 = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
        if (x1 < float(box.x) || x0 > float(box.x + box.width) || y1 < float(box.y) || y0 > float(box.y + box.height))
            continue;  // off screen: not even rasterised
        const float w = std::hypot(corners[3].x - corners[0].x, corners[3].y - corners[0].y);
        const float h = std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
        SDL_Texture* texture = device.SpriteTexture(*sr->GetSprite(), w, h);
        SDL_Color color = ToSdl(sr->GetColor());
        if (!texture) {
            // A sprite that cannot be decoded shows as a magenta box (the decoder already logged why).
            texture = device.WhiteTexture();
            color = SDL_Color{255, 0, 255, color.a};
        }
        const float u0 = sr->GetFlipX() ? 1.0f : 0.0f, u1 = 1 - u0;
        const float vTop = sr->GetFlipY() ? 1.0f : 0.0f, vBottom = 1 - vTop;
        batch.Add(texture, {{corners[0], corners[1], corners[2], corners[3]}, u0, vBottom, u1, vTop, color});
    }
}

void DrawUI(RenderDevice& device, const Letterbox& box, const std::vector<UIDrawItem>& items, bool behindWorld) {
    DevicePainter painter(device, box);
    for (const UIDrawItem& item : items) {
        if (item.behindWorld != behindWorld) continue;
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
            QuadBatch batch(r);
            batch.Add(atlas->PageTexture(e.page), {{at(g.corners[3]), at(g.corners[0]), at(g.corners[1]), at(g.corners[2])},
                                                   e.u0, e.v1, e.u1, e.v0, ToSdl(g.hasColor ? g.color : cmd.color)});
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
    // The background is opaque: a plain fill gives the same pixels as a blend at full alpha, without the
    // software renderer's per-pixel blend over the whole screen.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(r, &screen);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(r, &screen);
    const std::vector<UIDrawItem> items = BuildUIDrawList();
    DrawUI(device, box, items, true);
    SDL_RenderSetClipRect(r, &screen);  // a masked background widget must not clip the world
    DrawSprites(world, device, box);
    DrawUI(device, box, items, false);
    DrawOverlay(world, device, box);
    SDL_RenderSetClipRect(r, nullptr);
}

}  // namespace Engine
