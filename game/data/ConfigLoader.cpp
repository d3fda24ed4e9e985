/*
 * Turns a record type's name into a resource path, and that resource's text into the JSON array
 * whose rows the LoadConfig templates convert. A missing resource, a parse error and a top level
 * that is not an array each become a ConfigLoadError that starts with the resource name.
 */
#include "game/data/ConfigLoader.h"

#include "engine/content/Resources.h"
#include "engine/core/JsonParse.h"
#include "engine/core/World.h"

namespace Korvane::Config {

namespace {
void EraseAll(std::string& text, const std::string& part) {
    // The erase moves the remaining text to the same index, so the search goes on from there.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}
}  // namespace

std::string ConfigLoader::ResourceNameFor(std::string typeName) {
    EraseAll(typeName, "Info");
    EraseAll(typeName, "Config");
    // Added after the erasing, or the prefix would lose its own "Config".
    return "Config/Config" + typeName;
}

Engine::Json ConfigLoader::LoadArray(Engine::Resources& resources, const std::string& resourceName) {
    auto text = resources.LoadText(resourceName);
    if (!text) throw ConfigLoadError(resourceName + ": resource not found");
    Engine::Json parsed;
    try {
        parsed = Engine::ParseJson(Engine::Resources::StripBom(std::move(*text)));
    } catch (const Engine::Json::exception& e) {
        throw ConfigLoadError(resourceName + ": " + e.what());
    }
    if (!parsed.is_array()) throw ConfigLoadError(resourceName + ": the table must be a JSON array of rows");
    return parsed;
}

Engine::Resources& ConfigLoader::CurrentResources() { return Engine::World::Current().GetResources(); }

}  // namespace Korvane::Config
