/*
 * Turns a sprite and the image's settings into a triangle list for the painter. Paint takes the
 * widget's rectangle, optionally shrinks it to the sprite's proportions, then builds nine patches,
 * one quad, a cropped quad or a radial fan. The setters keep the state it relies on within range,
 * and Deserialize goes through them for the sprite and the fill amount. The sprite must be set
 * before the native size can be applied.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/UIPainter.h"

namespace Engine {

namespace {
// Appends two triangles as six separate vertices, bl-tl-tr and bl-tr-br, so quads can be queued
// one after another in the same list.
void PushQuad(std::vector<PaintVertex>& out, Rect r, Rect uv, Color c) {
    // uv rect is in sprite space with y up; the painter wants (0, 0) at the top-left.
    const PaintVertex bl{{r.xMin(), r.yMin()}, {uv.xMin(), 1 - uv.yMin()}, c};
    const PaintVertex br{{r.xMax(), r.yMin()}, {uv.xMax(), 1 - uv.yMin()}, c};
    const PaintVertex tl{{r.xMin(), r.yMax()}, {uv.xMin(), 1 - uv.yMax()}, c};
    const PaintVertex tr{{r.xMax(), r.yMax()}, {uv.xMax(), 1 - uv.yMax()}, c};
    out.insert(out.end(), {bl, tl, tr, bl, tr, br});
}

// Returns the largest centred rectangle inside r with the proportions of size. A 50 x 50 sprite in
// a 200 x 100 rectangle has aspect 1, below 2, so the result is 100 x 100, moved 50 to the right.
// An empty size or rectangle returns r unchanged, which also avoids dividing by zero.
Rect FitAspect(Rect r, Vector2 size) {
    if (size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float aspect = size.x / size.y;
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}
}  // namespace

void Image::SetSprite(SpritePtr value) {
    // Must be worked out before the move below replaces the old sprite. When either side is null
    // the pointers are compared, so gaining or losing a sprite counts as a size change.
    const bool sameSize = sprite && value ? sprite->PixelSize() == value->PixelSize() : sprite == value;
    sprite = std::move(value);
    // Layouts read only the preferred size: an animated frame of the same size leaves them be.
    if (!sameSize)
        if (const GameObject* go = GetGameObject()) go->NoteLayoutChange();
}

void Image::SetFillAmount(float value) {
    // std::clamp lets a NaN through, and a NaN fill draws garbage geometry; a bad ratio upstream must not.
    if (!std::isfinite(value)) {
        const float drawn = value > 0 ? 1.0f : 0.0f;  // NaN compares false: drawn empty
        // The flag is not reset here, so a caller that passes a bad ratio every frame logs it
        // once.
        if (!warnedBadFill) {
            const std::string owner = GetGameObject() ? GetGameObject()->Name() : std::string("?");
            Log::Warning("Image " + owner + ": fill amount " + std::to_string(value) + " is not finite, drawn as " +
                         std::to_string(static_cast<int>(drawn)));
            warnedBadFill = true;
        }
        value = drawn;
    }
    fillAmount = std::clamp(value, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!sprite || !rt) return;
    // With both anchors at one point the size delta is the size itself; on stretched anchors it
    // would be added to the span between them.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(sprite->PixelSize());
}

void Image::Paint(UIPainter& painter, Color c) {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return;
    Rect r = rt->GetRect();
    // Leaving on an empty rectangle also protects the divisions by r.width and r.height in the
    // radial part.
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    // Done before the type is looked at, so sliced and filled images are fitted too.
    if (preserveAspect && sprite) r = FitAspect(r, sprite->PixelSize());
    std::vector<PaintVertex> v;
    const Rect fullUv{0, 0, 1, 1};
    if (type == Type::Sliced && sprite && sprite->HasBorder()) {
        // Nine patches: the corners keep their pixel size, edges and centre stretch.
        const float* b = sprite->Border();
        const Vector2 px = sprite->PixelSize();
        // The border is used in the order left, bottom, right, top. For a rectangle 200 wide from
        // x 0, a 100 pixel sprite and side borders of 10, the cuts fall at 0, 10, 190, 200 and the
        // texture cuts at 0, 0.1, 0.9, 1.
        const float xs[4] = {r.xMin(), r.xMin() + b[0], r.xMax() - b[2], r.xMax()};
        const float ys[4] = {r.yMin(), r.yMin() + b[1], r.yMax() - b[3], r.yMax()};
        const float us[4] = {0, b[0] / px.x, 1 - b[2] / px.x, 1};
        const float vs[4] = {0, b[1] / px.y, 1 - b[3] / px.y, 1};
        for (int iy = 0; iy < 3; ++iy)
            for (int ix = 0; ix < 3; ++ix)
                PushQuad(v, {xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]},
                         {us[ix], vs[iy], us[ix + 1] - us[ix], vs[iy + 1] - vs[iy]}, c);
        painter.DrawTriangles(sprite, px, v);
        return;
    }
    // A sliced image without a sprite or border also ends up here and is drawn as one stretched
    // quad.
    if (type != Type::Filled) {
        PushQuad(v, r, fullUv, c);
        painter.DrawTriangles(sprite, r.Size(), v);
        return;
    }
    if (fillAmount <= 0) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        const bool horizontal = fillMethod == FillMethod::Horizontal;
        const bool fromFar = fillOrigin == 1;
        Rect part = r, uv = fullUv;
        if (horizontal) {
            part.width = r.width * fillAmount;
            uv.width = fillAmount;
            // Rectangle and texture are cropped by the same share, so the sprite is uncovered
            // rather than squeezed. A fill of 0.25 from the right of a 200 wide image draws its
            // last 50 units with u from 0.75 to 1.
            if (fromFar) { part.x = r.xMax() - part.width; uv.x = 1 - fillAmount; }
        } else {
            part.height = r.height * fillAmount;
            uv.height = fillAmount;
            if (fromFar) { part.y = r.yMax() - part.height; uv.y = 1 - fillAmount; }
        }
        PushQuad(v, part, uv, c);
        painter.DrawTriangles(sprite, r.Size(), v);
        return;
    }
    // Radial: a fan from the centre, starting at the origin side, sweeping fillAmount of a turn.
    const Vector2 centre = r.Center();
    const float startAngles[4] = {-90, 0, 90, 180};  // bottom, right, top, left (degrees, counter-clockwise)
    // The setter takes any integer as origin; the clamp keeps the index inside the table.
    const float start = startAngles[std::clamp(fillOrigin, 0, 3)] * Mathf::Deg2Rad;
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const float sweep = fillAmount * 2 * Mathf::PI;
    auto pointAt = [&](float angle) {
        // Where the ray from the centre leaves the rectangle.
        const float dx = std::cos(angle), dy = std::sin(angle);
        // Distances along the ray to the vertical and horizontal sides; the nearer one is where it
        // leaves. A ray almost parallel to a pair of sides gets a huge distance instead of a
        // division by zero. In a 200 x 100 rectangle angle 0 gives 100 against 1e9, so the point
        // is the middle of the right side.
        const float sx = std::fabs(dx) > 1e-6f ? (r.width / 2) / std::fabs(dx) : 1e9f;
        const float sy = std::fabs(dy) > 1e-6f ? (r.height / 2) / std::fabs(dy) : 1e9f;
        const float s = std::min(sx, sy);
        return Vector2{centre.x + dx * s, centre.y + dy * s};
    };
    auto vertex = [&](Vector2 p) {
        // Texture coordinates follow from the position in the full rectangle, so the picture stays
        // still while the fill changes.
        return PaintVertex{p, {(p.x - r.x) / r.width, 1 - (p.y - r.y) / r.height}, c};
    };
    // The filled part is the centre plus the rectangle's outline from the start ray to the end ray: the
    // start point, every corner swept past, the end point. A fan over that outline covers it exactly.
    std::vector<std::pair<float, Vector2>> outline{{0.0f, pointAt(start)}};
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    for (const Vector2& corner : corners) {
        // The angle swept from the start ray to this corner in the fill direction, wrapped below
        // into one turn. In a square filled clockwise from the bottom, the lower-left corner comes
        // at 45 degrees and the upper-left at -225, which wraps to 135.
        float d = (std::atan2(corner.y - centre.y, corner.x - centre.x) - start) * dir;
        d = std::fmod(d, 2 * Mathf::PI);
        if (d < 0) d += 2 * Mathf::PI;
        // Corners lying on the start or end ray are left out, since those points are already in
        // the outline and would add empty triangles.
        if (d > 1e-5f && d < sweep - 1e-5f) outline.emplace_back(d, corner);
    }
    outline.emplace_back(sweep, pointAt(start + dir * sweep));
    // The corners were visited in a fixed order; the fan needs them in the order swept. A half
    // fill of that square gives 0, 45, 135 and 180 degrees, hence three triangles.
    std::sort(outline.begin(), outline.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        v.push_back(vertex(centre));
        v.push_back(vertex(outline[i].second));
        v.push_back(vertex(outline[i + 1].second));
    }
    painter.DrawTriangles(sprite, r.Size(), v);
}

void Image::Deserialize(const Json& fields, TemplateContext& context) {
    Graphic::Deserialize(fields, context);
    if (auto it = fields.find("sprite"); it != fields.end() && it->is_string()) {
        SetSprite(Sprites::Load(it->get<std::string>()));
        if (!sprite) context.Warn("sprite " + it->get<std::string>() + " not found");
    }
    if (auto it = fields.find("imageType"); it != fields.end() && it->is_string()) {
        const std::string t = it->get<std::string>();
        if (t == "Simple") type = Type::Simple;
        else if (t == "Sliced") type = Type::Sliced;
        else if (t == "Filled") type = Type::Filled;
        else context.Warn("Image type \"" + t + "\" unknown; kept Simple");
    }
    if (auto it = fields.find("fillMethod"); it != fields.end() && it->is_string()) {
        const std::string m = it->get<std::string>();
        if (m == "Horizontal") fillMethod = FillMethod::Horizontal;
        else if (m == "Vertical") fillMethod = FillMethod::Vertical;
        else if (m == "Radial360") fillMethod = FillMethod::Radial360;
        else context.Warn("Image fillMethod \"" + m + "\" unknown");
    }
    if (auto it = fields.find("fillAmount"); it != fields.end() && it->is_number()) SetFillAmount(it->get<float>());
    if (auto it = fields.find("fillOrigin"); it != fields.end() && it->is_number_integer()) fillOrigin = it->get<int>();
    if (auto it = fields.find("fillClockwise"); it != fields.end() && it->is_boolean()) fillClockwise = it->get<bool>();
    if (auto it = fields.find("preserveAspect"); it != fields.end() && it->is_boolean()) preserveAspect = it->get<bool>();
    // Comes after the sprite has been read, because SetNativeSize does nothing without one.
    if (auto it = fields.find("nativeSize"); it != fields.end() && it->is_boolean() && it->get<bool>()) SetNativeSize();
}

}  // namespace Engine
