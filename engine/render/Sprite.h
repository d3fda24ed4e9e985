#pragma once
/// Sprites: an SVG (rasterised at the size it is drawn, so it stays crisp) or a PNG, with a pivot and
/// 100 pixels per world unit. An atlas is a folder of sprites, keyed by the folder's name.
///
/// A sprite's pivot comes from the SVG root's `data-pivot="x y"` attribute (fractions, y up; "0.5 0" is the
/// feet, centred) or from a `<name>.meta.json` beside the file ({"pivot": [x, y], "border": [l, b, r, t]});
/// the default is the centre.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Sprite {
public:
    enum class Kind { Vector, Bitmap, Solid };

    /// Builds a sprite from file bytes; nullptr (with a logged warning) when the size cannot be read.
    static std::shared_ptr<Sprite> FromBytes(std::string name, std::string resourcePath, Kind kind,
                                             std::shared_ptr<const std::string> bytes);
    /// A plain white rectangle of the given pixel size (tinted by whoever draws it).
    static std::shared_ptr<Sprite> MakeSolid(std::string name, Vector2 pixelSize);

    const std::string& Name() const { return name; }
    const std::string& ResourcePath() const { return resourcePath; }
    Kind GetKind() const { return kind; }
    const std::string& Bytes() const { return *bytes; }
    /// Native size in pixels.
    Vector2 PixelSize() const { return pixelSize; }
    /// Fractions of the size, (0, 0) lower-left.
    Vector2 Pivot() const { return pivot; }
    void SetPivot(Vector2 p) { pivot = p; }
    /// Nine-slice border in pixels: left, bottom, right, top (zero: none).
    const float* Border() const { return border; }
    void SetBorder(float l, float b, float r, float t) { border[0] = l; border[1] = b; border[2] = r; border[3] = t; }
    bool HasBorder() const { return border[0] + border[1] + border[2] + border[3] > 0; }
    float PixelsPerUnit() const { return 100.0f; }
    /// Size in world units (native pixels / 100).
    Vector2 WorldSize() const { return pixelSize / PixelsPerUnit(); }
    /// Process-unique id, the texture cache's key.
    uint64_t Id() const { return id; }

private:
    Sprite() = default;
    std::string name;
    std::string resourcePath;
    Kind kind = Kind::Solid;
    std::shared_ptr<const std::string> bytes;
    Vector2 pixelSize;
    Vector2 pivot{0.5f, 0.5f};
    float border[4] = {0, 0, 0, 0};
    uint64_t id = 0;
};

using SpritePtr = std::shared_ptr<const Sprite>;

/// A folder of sprites, keyed by the folder name ("Art/Atlas/BulletAtlas" is "BulletAtlas").
class SpriteAtlas {
public:
    SpriteAtlas(std::string name, std::vector<SpritePtr> sprites);
    const std::string& Name() const { return name; }
    /// The sprite of that file name (without extension); nullptr when the atlas has none.
    SpritePtr GetSprite(const std::string& spriteName) const;
    const std::vector<SpritePtr>& Sprites() const { return sprites; }
    int SpriteCount() const { return static_cast<int>(sprites.size()); }

private:
    std::string name;
    std::vector<SpritePtr> sprites;
};

using SpriteAtlasPtr = std::shared_ptr<const SpriteAtlas>;

/// Loads sprites and atlases by resource path from the current world's content. Loaded sprites are kept per
/// content folder for the whole run (they are immutable), so every caller shares one.
class Sprites {
public:
    /// "Art/Icon/UI/coin" finds coin.svg (preferred) or coin.png. nullptr with a warning (once per path) when
    /// missing.
    static SpritePtr Load(const std::string& resourcePath);
    /// Every sprite directly in the folder; nullptr when the folder has none.
    static SpriteAtlasPtr LoadAtlas(const std::string& folder);
    /// Every atlas in the sub-folders of folder, in name order.
    static std::vector<SpriteAtlasPtr> LoadAllAtlases(const std::string& folder);
    /// A shared 4 x 4 white sprite (images without a sprite draw as a tinted rectangle).
    static SpritePtr White();
    static void ClearCache();
};

}  // namespace Engine
