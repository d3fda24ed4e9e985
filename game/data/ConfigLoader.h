#pragma once
/// ConfigLoader: reads one configuration record type from its JSON resource. The resource name comes from
/// the type's simple name with every "Info", then every "Config", removed: StatLvScaleInfo ->
/// "Config/ConfigStatLvScale", GuideConfig -> "Config/ConfigGuide".
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/TypeName.h"

namespace Engine {
class Resources;
}

namespace Korvane::Config {

/// A configuration resource that is missing or malformed; the message carries the reader's.
class ConfigLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ConfigLoader {
public:
    /// "Config/Config" + the type name less "Info" and "Config".
    static std::string ResourceNameFor(std::string typeName);
    template <class T>
    static std::string ResourceName() {
        return ResourceNameFor(Engine::SimpleTypeName<T>());
    }

    /// The rows of T's resource in file order, from the current world's resources. Throws ConfigLoadError.
    template <class T>
    static std::vector<T> LoadConfig() {
        return LoadConfig<T>(CurrentResources());
    }
    template <class T>
    static std::vector<T> LoadConfig(Engine::Resources& resources) {
        const std::string name = ResourceName<T>();
        const Engine::Json array = LoadArray(resources, name);
        std::vector<T> rows;
        rows.reserve(array.size());
        for (size_t i = 0; i < array.size(); ++i) {
            try {
                T row{};
                from_json(array[i], row);
                rows.push_back(std::move(row));
            } catch (const std::exception& e) {
                throw ConfigLoadError(name + ": row " + std::to_string(i + 1) + ": " + e.what());
            }
        }
        return rows;
    }

    /// The JSON array held by a resource; throws ConfigLoadError when it is missing, does not parse or is
    /// not an array.
    static Engine::Json LoadArray(Engine::Resources& resources, const std::string& resourceName);

private:
    static Engine::Resources& CurrentResources();
};

}  // namespace Korvane::Config
