#include "engine/render/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawCalls.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteDrawOrder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UIRuntime.h"

namespace Engine {

namespace {

using Mathf::RoundHalfAway;

SDL_Color ToSdl(Color c) {
    if (c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1) return {255, 255, 255, 255};  // most sprites and glyphs
    auto byte = [](float v) { return Uint8(RoundHalfAway(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Screen point (lower-left origin) to output pixel.
struct ScreenMap {
    const Letterbox& box;
    SDL_FPoint operator()(Vector2 p) const { return {float(box.x) + p.x, float(box.y + box.height) - p.y}; }
};

// Every SDL call of the frame goes through here, so that a recorder, when there is one, sees exactly what SDL
// was given; without one it costs a test per call.
struct Sink {
    SDL_Renderer* renderer;
    DrawCalls* record;

    void Add(const DrawCalls::Call& call) { record->calls.push_back(call); }
    void Clip(const SDL_Rect* rect) {
        if (record) {
            DrawCalls::Call c{rect ? DrawCalls::Op::Clip : DrawCalls::Op::NoClip};
            if (rect) c.rect = *rect;
            Add(c);
        }
        SDL_RenderSetClipRect(renderer, rect);
    }
    void DrawColor(SDL_Color color) {
        if (record) {
            DrawCalls::Call c{DrawCalls::Op::DrawColor};
            c.color = color;
            Add(c);
        }
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    }
    void BlendMode(SDL_BlendMode mode) {
        if (record) {
            DrawCalls::Call c{DrawCalls::Op::BlendMode};
            c.blend = mode;
            Add(c);
        }
        SDL_SetRenderDrawBlendMode(renderer, mode);
    }
    void Clear() {
        if (record) Add({DrawCalls::Op::Clear});
        SDL_RenderClear(renderer);
    }
    void Fill(const SDL_Rect& rect) {
        if (record) {
            DrawCalls::Call c{DrawCalls::Op::Fill};
            c.rect = rect;
            Add(c);
        }
        SDL_RenderFillRect(renderer, &rect);
    }
    void Fill(const SDL_FRect& rect) {
        if (record) {
            DrawCalls::Call c{DrawCalls::Op::FillF};
            c.frect = rect;
            Add(c);
        }
        SDL_RenderFillRectF(renderer, &rect);
    }
    void ColorMod(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b) {
        if (record) {
            DrawCalls::Call c{DrawCalls::Op::ColorMod};
            c.texture = texture;
            c.color = {r, g, b, 255};
            Add(c);
        }
        SDL_SetTextureColorMod(texture, r, g, b);
    }
    void AlphaMod(SDL_Texture* texture, Uint8 a) {
        if (record) {
            DrawCalls::Call c{DrawCalls::Op::AlphaMod};
            c.texture = texture;
            c.color.a = a;
            Add(c);
        }
        SDL_SetTextureAlphaMod(texture, a);
    }
    void CopyEx(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, double angle, SDL_RendererFlip flip) {
        if (record) {
            DrawCalls::Call c{DrawCalls::Op::CopyEx};
            c.texture = texture;
            c.rect = src;
            c.frect = dst;
            c.angle = angle;
            c.flip = flip;
            Add(c);
        }
        SDL_RenderCopyExF(renderer, texture, &src, &dst, angle, nullptr, flip);
    }
    void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, size_t count) {
        if (record) {
            DrawCalls::Call c{DrawCalls::Op::Geometry};
            c.texture = texture;
            c.first = record->vertices.size();
            c.count = count;
            record->vertices.insert(record->vertices.end(), vertices, vertices + count);
            Add(c);
        }
        SDL_RenderGeometry(renderer, texture, vertices, int(count), nullptr, 0);
    }
};

void SetClip(Sink& out, const Letterbox& box, bool clipped, Rect clip) {
    SDL_Rect rect{box.x, box.y, box.width, box.height};
    if (clipped) {
        const int x0 = std::max(box.x, int(std::floor(float(box.x) + clip.xMin())));
        const int x1 = std::min(box.x + box.width, int(std::ceil(float(box.x) + clip.xMax())));
        const int y0 = std::max(box.y, int(std::floor(float(box.y + box.height) - clip.yMax())));
        const int y1 = std::min(box.y + box.height, int(std::ceil(float(box.y + box.height) - clip.yMin())));
        rect = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    out.Clip(&rect);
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
    explicit QuadBatch(Sink& s) : out(s) {}
    ~QuadBatch() { Flush(); }

    void Add(SDL_Texture* texture, const Quad& q) {
        if (texture != current) {
            Flush();
            current = texture;
            currentWidth = currentHeight = -1;
        }
        if (!TryCopy(q)) {
            const int order[6] = {0, 1, 2, 0, 2, 3};
            const SDL_FPoint uv[4] = {{q.u0, q.v0}, {q.u0, q.v1}, {q.u1, q.v1}, {q.u1, q.v0}};
            for (int i : order) geometry.push_back({q.corners[i], q.color, uv[i]});
        }
    }
    void Flush() {
        if (!geometry.empty() && current)
            out.Geometry(current, geometry.data(), geometry.size());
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
        if (currentWidth < 0 && SDL_QueryTexture(current, nullptr, nullptr, &currentWidth, &currentHeight) != 0)
            currentWidth = currentHeight = 0;
        if (currentWidth == 0) return false;
        const int tw = currentWidth, th = currentHeight;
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
        const SDL_Rect src{int(RoundHalfAway(u0 * float(tw))), int(RoundHalfAway(vTop * float(th))),
                           std::max(1, int(RoundHalfAway((u1 - u0) * float(tw)))), std::max(1, int(RoundHalfAway((vBottom - vTop) * float(th))))};
        const float cx = (q.corners[0].x + q.corners[2].x) / 2, cy = (q.corners[0].y + q.corners[2].y) / 2;
        const SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
        // Upright (the bottom edge along +x, +0 rise) is atan2's exact +0; the library call only for the others.
        const bool upright = ey == 0 && !std::signbit(ey) && ex > 0;
        const double angle = upright ? 0.0 : std::atan2(ey, ex) * 180.0 / 3.14159265358979323846;
        out.ColorMod(current, q.color.r, q.color.g, q.color.b);
        out.AlphaMod(current, q.color.a);
        out.CopyEx(current, src, dst, angle, SDL_RendererFlip(flip));
        out.ColorMod(current, 255, 255, 255);
        out.AlphaMod(current, 255);
        return true;
    }
    Sink& out;
    SDL_Texture* current = nullptr;
    int currentWidth = -1, currentHeight = -1;  // of current, once asked (-1: not yet; 0: SDL could not say)
    std::vector<SDL_Vertex> geometry;
};

class DevicePainter final : public UIPainter {
public:
    DevicePainter(RenderDevice& d, Sink& s, const Letterbox& b) : device(d), out(s), map{b} {}
    void SetWidget(const Transform* t) { toScreen = t->LocalToWorld(); }

    void DrawTriangles(const SpritePtr& sprite, Vector2 drawSize, const std::vector<PaintVertex>& vertices) override {
        if (vertices.empty()) return;
        const Vector2 ex = toScreen.ApplyVector({drawSize.x, 0}), ey = toScreen.ApplyVector({0, drawSize.y});
        SDL_Texture* texture = sprite ? device.SpriteTexture(*sprite, ex.Magnitude(), ey.Magnitude()) : device.WhiteTexture();
        if (!texture) texture = device.WhiteTexture();
        const bool quads = vertices.size() % 6 == 0 && IsQuadList(vertices);
        if (quads) {
            QuadBatch batch(out);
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
        out.Geometry(texture, scratch.data(), scratch.size());
    }

    void DrawText(const TextMesh& mesh, const std::string& font, int fontSize, bool bold, Color tint) override {
        const float scale = toScreen.ApplyVector({0, 1}).Magnitude();
        const int pixelSize = std::max(1, int(std::lround(float(fontSize) * scale)));
        GlyphAtlas* atlas = device.Glyphs(font, pixelSize, bold);
        if (!atlas) return;
        QuadBatch batch(out);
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
    Sink& out;
    ScreenMap map;
    Transform::Affine toScreen;
    std::vector<SDL_Vertex> scratch;
};

void DrawSprites(World& world, RenderDevice& device, Sink& out, const Letterbox& box) {
    Camera* camera = Camera::Main();
    const Vector3 centre = camera ? camera->GetTransform()->GetPosition() : Vector3{};
    const float size = camera ? camera->GetOrthographicSize() : Camera::DefaultOrthographicSize;
    static SpriteDrawOrder order;  // kept between frames: the walk and sort only run again on a change
    const std::vector<SpriteRenderer*>& renderers = order.Get(world);
    // Each sprite's raster size from its last frame, by position in the list: a sprite drawn at the same
    // size again skips the size stepping (a log and a power per sprite). Keyed by what the size depends on.
    struct Raster {
        uint64_t sprite = 0;
        float width = -1, height = -1;
        int w = 0, h = 0;
    };
    static std::vector<Raster> rasters;
    rasters.resize(renderers.size());
    // Two passes: the renderers' data first, into a compact list, then the SDL calls. Each copy blits enough
    // pixels to push the next renderer, its object and its transform out of the cache; read in one go, their
    // misses overlap instead of stalling each copy in turn. Textures are looked up in the second pass, right
    // before their copy, as before (making one may evict others).
    struct Prepared {
        const Sprite* sprite;
        const Raster* raster;  // null for bitmaps and solids
        float w, h;
        Quad quad;
    };
    static std::vector<Prepared> prepared;
    prepared.clear();
    ScreenMap map{box};
    // Camera::WorldToScreen's arithmetic, with what is the same for every sprite worked out once.
    const float ppu = float(Screen::Height()) / (2 * size);
    const float halfWidth = Screen::Width() * 0.5f, halfHeight = Screen::Height() * 0.5f;
    for (size_t i = 0; i < renderers.size(); ++i) {
        SpriteRenderer* sr = renderers[i];
        const Rect r = sr->LocalBounds();
        const Transform::Affine m = sr->GetTransform()->LocalToWorld();
        auto toOutput = [&](Vector2 local) {
            const Vector2 p = m.Apply(local);
            return map({(p.x - centre.x) * ppu + halfWidth, (p.y - centre.y) * ppu + halfHeight});
        };
        const SDL_FPoint corners[4] = {toOutput({r.xMin(), r.yMin()}), toOutput({r.xMin(), r.yMax()}),
                                       toOutput({r.xMax(), r.yMax()}), toOutput({r.xMax(), r.yMin()})};
        const float x0 = std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
        const float x1 = std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
        const float y0 = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
        const float y1 = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
        if (x1 < float(box.x) || x0 > float(box.x + box.width) || y1 < float(box.y) || y0 > float(box.y + box.height))
            continue;  // off screen: not even rasterised
        // hypot(x, ±0) is |x| exactly; upright sprites skip the library call.
        auto length = [](float x, float y) { return y == 0 ? std::fabs(x) : std::hypot(x, y); };
        const float w = length(corners[3].x - corners[0].x, corners[3].y - corners[0].y);
        const float h = length(corners[1].y - corners[0].y, corners[1].x - corners[0].x);
        const Sprite* sprite = sr->GetSprite().get();  // the renderer keeps it alive: no game code runs until drawn
        const Raster* raster = nullptr;
        if (sprite->GetKind() == Sprite::Kind::Vector) {
            Raster& kept = rasters[i];
            if (kept.sprite != sprite->Id() || kept.width != w || kept.height != h) {
                kept = {sprite->Id(), w, h, 0, 0};
                RenderDevice::RasterSize(*sprite, w, h, kept.w, kept.h);
            }
            raster = &kept;
        }
        const float u0 = sr->GetFlipX() ? 1.0f : 0.0f, u1 = 1 - u0;
        const float vTop = sr->GetFlipY() ? 1.0f : 0.0f, vBottom = 1 - vTop;
        prepared.push_back(
            {sprite, raster, w, h, {{corners[0], corners[1], corners[2], corners[3]}, u0, vBottom, u1, vTop, ToSdl(sr->GetColor())}});
    }
    QuadBatch batch(out);
    for (Prepared& p : prepared) {
        SDL_Texture* texture = p.raster ? device.RasterTexture(*p.sprite, p.raster->w, p.raster->h)
                                        : device.SpriteTexture(*p.sprite, p.w, p.h);
        if (!texture) {
            // A sprite that cannot be decoded shows as a magenta box (the decoder already logged why).
            texture = device.WhiteTexture();
            p.quad.color = SDL_Color{255, 0, 255, p.quad.color.a};
        }
        batch.Add(texture, p.quad);
    }
}

void DrawUI(RenderDevice& device, Sink& out, const Letterbox& box, const std::vector<UIDrawItem>& items, bool behindWorld) {
    DevicePainter painter(device, out, box);
    for (const UIDrawItem& item : items) {
        if (item.behindWorld != behindWorld) continue;
        Graphic* g = item.graphic;
        Color c = g->GetColor() * g->GetTint();
        c.a *= item.alpha;
        if (c.a <= 0.001f) continue;
        SetClip(out, box, item.clipped, item.clip);
        painter.SetWidget(g->GetTransform());
        g->Paint(painter, c);
    }
}

void DrawOverlay(World& world, RenderDevice& device, Sink& out, const Letterbox& box) {
    UIRuntime* runtime = UIRuntime::Find(world);
    if (!runtime || runtime->OverlayCommands().empty()) return;
    SetClip(out, box, false, {});
    auto fill = [&](Rect gui, Color c) {
        out.DrawColor(ToSdl(c));
        out.Fill(SDL_FRect{float(box.x) + gui.x, float(box.y) + gui.y, gui.width, gui.height});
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
            QuadBatch batch(out);
            batch.Add(atlas->PageTexture(e.page), {{at(g.corners[3]), at(g.corners[0]), at(g.corners[1]), at(g.corners[2])},
                                                   e.u0, e.v1, e.u1, e.v0, ToSdl(g.hasColor ? g.color : cmd.color)});
        }
    }
}

}  // namespace

void SceneRenderer::Render(World& world, RenderDevice& device, DrawCalls* record) {
    device.UpdateScreen();
    const Letterbox& box = device.GetLetterbox();
    if (record) record->Clear();
    Sink out{device.Renderer(), record};
    out.Clip(nullptr);
    // Black bars where the letterbox leaves some; a screen that covers the output is all background fill.
    const bool bars = box.x > 0 || box.y > 0 || box.width < box.outWidth || box.height < box.outHeight;
    if (bars) {
        out.DrawColor({0, 0, 0, 255});
        out.Clear();
    }
    const Camera* camera = Camera::Main();
    const SDL_Color bg = ToSdl(camera ? camera->GetBackgroundColor() : Color::FromBytes(0x2B, 0x22, 0x38));
    out.DrawColor({bg.r, bg.g, bg.b, 255});
    SDL_Rect screen{box.x, box.y, box.width, box.height};
    // The background is opaque: a plain fill gives the same pixels as a blend at full alpha, without the
    // software renderer's per-pixel blend over the whole screen.
    out.BlendMode(SDL_BLENDMODE_NONE);
    out.Fill(screen);
    out.BlendMode(SDL_BLENDMODE_BLEND);
    out.Clip(&screen);
    const std::vector<UIDrawItem> items = BuildUIDrawList();
    DrawUI(device, out, box, items, true);
    out.Clip(&screen);  // a masked background widget must not clip the world
    DrawSprites(world, device, out, box);
    DrawUI(device, out, box, items, false);
    DrawOverlay(world, device, out, box);
    out.Clip(nullptr);
}

}  // namespace Engine
