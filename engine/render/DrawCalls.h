#pragma once
/// DrawCalls: the SDL calls of one frame as SceneRenderer issued them (states, clears, fills, copies and
/// triangles, in order), so that a bare loop can issue exactly the same frame again: the benchmark's floor,
/// and the tests that hold a replay to the engine's pixels. Textures are borrowed from the RenderDevice that
/// drew the frame; a replay is only valid while that device keeps them.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace Engine {

struct DrawCalls {
    enum class Op : uint8_t {
        Clip,       ///< SDL_RenderSetClipRect(rect)
        NoClip,     ///< SDL_RenderSetClipRect(nullptr)
        DrawColor,  ///< SDL_SetRenderDrawColor(color)
        BlendMode,  ///< SDL_SetRenderDrawBlendMode(blend)
        Clear,      ///< SDL_RenderClear
        Fill,       ///< SDL_RenderFillRect(rect)
        FillF,      ///< SDL_RenderFillRectF(frect)
        ColorMod,   ///< SDL_SetTextureColorMod(texture, color.rgb)
        AlphaMod,   ///< SDL_SetTextureAlphaMod(texture, color.a)
        CopyEx,     ///< SDL_RenderCopyExF(texture, rect, frect, angle, centre, flip)
        Geometry,   ///< SDL_RenderGeometry(texture, vertices[first, first + count))
    };
    struct Call {
        Op op;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color color{};
        SDL_Texture* texture = nullptr;
        SDL_Rect rect{};
        SDL_FRect frect{};
        double angle = 0;
        size_t first = 0, count = 0;
    };
    std::vector<Call> calls;
    std::vector<SDL_Vertex> vertices;

    void Clear() {
        calls.clear();
        vertices.clear();
    }
    /// Issues the recorded calls on `r` as a plain loop, nothing else.
    void Replay(SDL_Renderer* r) const {
        for (const Call& c : calls) {
            switch (c.op) {
                case Op::Clip: SDL_RenderSetClipRect(r, &c.rect); break;
                case Op::NoClip: SDL_RenderSetClipRect(r, nullptr); break;
                case Op::DrawColor: SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a); break;
                case Op::BlendMode: SDL_SetRenderDrawBlendMode(r, c.blend); break;
                case Op::Clear: SDL_RenderClear(r); break;
                case Op::Fill: SDL_RenderFillRect(r, &c.rect); break;
                case Op::FillF: SDL_RenderFillRectF(r, &c.frect); break;
                case Op::ColorMod: SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b); break;
                case Op::AlphaMod: SDL_SetTextureAlphaMod(c.texture, c.color.a); break;
                case Op::CopyEx: SDL_RenderCopyExF(r, c.texture, &c.rect, &c.frect, c.angle, nullptr, c.flip); break;
                case Op::Geometry:
                    SDL_RenderGeometry(r, c.texture, vertices.data() + c.first, int(c.count), nullptr, 0);
                    break;
            }
        }
    }
};

}  // namespace Engine
