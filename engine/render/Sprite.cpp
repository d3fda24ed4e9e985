/*
 * Turns image files into shared sprites and groups a folder's sprites into atlases. A load looks
 * in the cache first, then finds the file, reads only its header for the size, and applies an
 * optional metadata file before the sprite is shared as const. LoadAllAtlases goes through
 * LoadAtlas, which goes through Load, so an atlas and a direct load hand out the same sprite
 * object. All three need a current world, and return nothing without one.
 */
#include "engine/render/Sprite.h"

#include <atomic>
#include <set>

#include "engine/content/AssetFileSystem.h"
#include "engine/content/Resources.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SvgHeader.h"

namespace Engine {

namespace {
std::atomic<uint64_t> nextSpriteId{1};

bool ReadSvgHeader(const std::string& bytes, Vector2& size, Vector2& pivot, bool& hasPivot) {
    const std::optional<SvgHeader> header = SvgHeader::Parse(bytes);
    if (!header) return false;
    size = header->size;
    if (header->pivot) {
        pivot = *header->pivot;
        hasPivot = true;
    }
    return true;
}

bool ReadPngHeader(const std::string& bytes, Vector2& size) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The 8-byte signature is followed by the first chunk's length and type, 4 bytes each, so the
    // width starts at byte 16 and the height at byte 20. That is why 24 bytes are enough and
    // nothing is decoded.
    if (bytes.size() < 24 || bytes.compare(0, 8, reinterpret_cast<const char*>(signature), 8) != 0) return false;
    auto be32 = [&](size_t at) {
        // PNG stores integers high byte first. The cast to uint8_t comes before widening because a
        // plain char may be signed, and a byte such as 0x80 would otherwise spread its sign over
        // the upper bits.
        return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
               (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
    };
    const uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0) return false;
    size = {float(w), float(h)};
    return true;
}

struct Cache {
    std::string root;
    std::map<std::string, SpritePtr> sprites;
    std::map<std::string, SpriteAtlasPtr> atlases;
    std::set<std::string> missing;
};

// One cache exists at a time, tied to one content root. Asking with another root drops the
// sprites, atlases and remembered misses together, so a path never resolves to an image from the
// previous root. Sprites still held elsewhere survive through their shared pointers.
Cache& CacheFor(const std::string& root) {
    static Cache cache;
    if (cache.root != root) cache = Cache{root, {}, {}, {}};
    return cache;
}

std::string LastSegment(const std::string& path) {
    std::string p = path;
    while (!p.empty() && p.back() == '/') p.pop_back();
    const size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

SpritePtr LoadFile(const AssetFileSystem& files, const std::string& resourcePath, const std::string& file) {
    auto bytes = files.ReadBytes(file);
    if (!bytes) return nullptr;
    const bool svg = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
    auto sprite = Sprite::FromBytes(LastSegment(resourcePath), resourcePath, svg ? Sprite::Kind::Vector : Sprite::Kind::Bitmap,
                                    std::make_shared<const std::string>(std::move(*bytes)));
    if (!sprite) return nullptr;
    const std::string metaFile = resourcePath + ".meta.json";
    // The metadata is applied after FromBytes, so its pivot replaces one read from the SVG. It is
    // found by resource path without the image's extension: "Art/Icon/UI/coin" uses
    // "Art/Icon/UI/coin.meta.json".
    if (auto meta = files.ReadBytes(metaFile)) {
        // Exceptions are turned off for parsing: malformed text yields a discarded value, which is
        // not an object and so ends in the warning below, with the sprite still returned.
        Json j = Json::parse(*meta, nullptr, false);
        if (j.is_object()) {
            if (auto p = j.find("pivot"); p != j.end() && p->is_array() && p->size() == 2)
                sprite->SetPivot({(*p)[0].get<float>(), (*p)[1].get<float>()});
            if (auto b = j.find("border"); b != j.end() && b->is_array() && b->size() == 4)
                sprite->SetBorder((*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(), (*b)[3].get<float>());
        } else {
            Log::Warning(metaFile + ": not a JSON object; pivot left at the centre");
        }
    }
    return sprite;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::FromBytes(std::string name, std::string resourcePath, Kind kind,
                                          std::shared_ptr<const std::string> bytes) {
    // The constructor is private, which std::make_shared cannot reach, hence the plain new.
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    sprite->name = std::move(name);
    sprite->resourcePath = std::move(resourcePath);
    sprite->kind = kind;
    sprite->bytes = std::move(bytes);
    // The atomic counter gives each sprite its own id even when sprites are built on several
    // threads. A failed read below uses up an id, which leaves a harmless gap.
    sprite->id = nextSpriteId++;
    bool ok = false, hasPivot = false;
    if (kind == Kind::Vector) ok = ReadSvgHeader(*sprite->bytes, sprite->pixelSize, sprite->pivot, hasPivot);
    else if (kind == Kind::Bitmap) ok = ReadPngHeader(*sprite->bytes, sprite->pixelSize);
    if (!ok) {
        Log::Warning("Sprite " + sprite->resourcePath + ": cannot read its size");
        return nullptr;
    }
    return sprite;
}

std::shared_ptr<Sprite> Sprite::MakeSolid(std::string name, Vector2 size) {
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    sprite->name = std::move(name);
    sprite->kind = Kind::Solid;
    // Bytes() dereferences this pointer without a check, so a solid sprite needs an empty string
    // rather than null.
    sprite->bytes = std::make_shared<const std::string>();
    sprite->pixelSize = size;
    sprite->id = nextSpriteId++;
    return sprite;
}

SpriteAtlas::SpriteAtlas(std::string n, std::vector<SpritePtr> s) : name(std::move(n)), sprites(std::move(s)) {}

SpritePtr SpriteAtlas::GetSprite(const std::string& spriteName) const {
    for (auto& s : sprites)
        if (s->Name() == spriteName) return s;
    return nullptr;
}

SpritePtr Sprites::Load(const std::string& resourcePath) {
    if (!World::HasCurrent() || resourcePath.empty()) return nullptr;
    Resources& resources = World::Current().GetResources();
    Cache& cache = CacheFor(resources.Files().Root());
    if (auto it = cache.sprites.find(resourcePath); it != cache.sprites.end()) return it->second;
    const std::string file = resources.FindFile(resourcePath, {".svg", ".png"});
    SpritePtr sprite = file.empty() ? nullptr : LoadFile(resources.Files(), resourcePath, file);
    if (!sprite) {
        // Misses are remembered only to silence repeated warnings. The file is searched for again
        // on each call, so one that appears later can still load.
        if (cache.missing.insert(resourcePath).second) Log::Warning("Sprite not found: " + resourcePath);
        return nullptr;
    }
    cache.sprites[resourcePath] = sprite;
    return sprite;
}

SpriteAtlasPtr Sprites::LoadAtlas(const std::string& folderPath) {
    if (!World::HasCurrent()) return nullptr;
    std::string folder = folderPath;
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    Resources& resources = World::Current().GetResources();
    Cache& cache = CacheFor(resources.Files().Root());
    if (auto it = cache.atlases.find(folder); it != cache.atlases.end()) return it->second;
    std::vector<SpritePtr> sprites;
    // Skips a path the listing repeats, so the atlas holds each sprite once.
    std::set<std::string> seen;
    for (const std::string& path : resources.ListFolder(folder, {".svg", ".png"}))
        if (seen.insert(path).second)
            if (SpritePtr s = Load(path)) sprites.push_back(s);
    // An empty folder is not cached, so the next call lists it again.
    if (sprites.empty()) return nullptr;
    auto atlas = std::make_shared<const SpriteAtlas>(LastSegment(folder), std::move(sprites));
    cache.atlases[folder] = atlas;
    return atlas;
}

std::vector<SpriteAtlasPtr> Sprites::LoadAllAtlases(const std::string& folder) {
    std::vector<SpriteAtlasPtr> out;
    if (!World::HasCurrent()) return out;
    std::string base = folder;
    while (!base.empty() && base.back() == '/') base.pop_back();
    for (const std::string& sub : World::Current().Assets().List(base, true))
        if (auto atlas = LoadAtlas(base + "/" + sub)) out.push_back(atlas);
    return out;
}

SpritePtr Sprites::White() {
    static SpritePtr white = Sprite::MakeSolid("White", {4, 4});
    return white;
}

// Replaces the single cache whatever root it held. Later loads build new sprites with new ids,
// while the shared white sprite lives outside the cache and stays.
void Sprites::ClearCache() { CacheFor("") = Cache{}; }

}  // namespace Engine
