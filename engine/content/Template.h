#pragma once
/// Templates: JSON trees of objects and their components' serialized fields ("Prefab/UI/BattleView"), and the
/// registry that maps component type names to factories.
///
/// Node: { "name", "tag", "active", "rect" (bool: RectTransform), "position" [x,y,z], "rotation" deg,
///         "scale" [x,y(,z)], "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta" (rect only),
///         "components": [ { "type": "Image", ...fields } ], "children": [ nodes ],
///         "template": "Prefab/..." (this node is an instance of another template; its own keys override) }
/// A field of the wrong type or out of range is logged with the file and its JSON path and left out; children
/// more than 64 levels below the root are left out (with one error naming the file), so no template can
/// exhaust the stack.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace Engine {

class Component;
class GameObject;
class Transform;
class World;
class Resources;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static void Register(const std::string& typeName, Factory factory);
    template <class T>
    static void Register(const std::string& typeName) {
        Register(typeName, [] { return std::make_unique<T>(); });
    }
    static std::unique_ptr<Component> Create(const std::string& typeName);
    static bool Has(const std::string& typeName);
    static std::vector<std::string> TypeNames();
};

/// What a component's Deserialize may ask while a template is being built.
class TemplateContext {
public:
    TemplateContext(World& w, GameObject* r, std::string s) : world(w), root(r), source(std::move(s)) {}

    GameObject* Root() const { return root; }
    /// An object of the template by path from its root ("" or "." is the root itself); logs when missing.
    GameObject* FindObject(const std::string& path);
    Resources& GetResources() const;
    World& GetWorld() const { return world; }
    /// Logs "<template>: <message>" at warning level; bad fields never stop a build.
    void Warn(const std::string& message) const;
    const std::string& Source() const { return source; }
    /// JSON path, in the source file, of the fields being read ("/children/0/components/1"); for messages.
    const std::string& FieldsPath() const { return fieldsPath; }
    void SetFieldsPath(std::string path) { fieldsPath = std::move(path); }

private:
    World& world;
    GameObject* root;
    std::string source;
    std::string fieldsPath;
};

class TemplateLoader {
public:
    /// Instantiates a template resource under parent, keeping its local placement (or its world placement
    /// when worldPositionStays). Creation hooks run after the whole tree is built. Nothing when it is missing.
    static GameObject* Instantiate(const std::string& resourcePath, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    /// Instantiates a template node that is already loaded.
    static GameObject* InstantiateNode(const Json& node, Transform* parent, const std::string& source);
    /// Builds one node inside an open build (scene loading uses this).
    static GameObject* Build(World& world, const Json& node, Transform* parent, const std::string& source);

    // Field readers shared by component deserializers; each leaves out unchanged when the value is unusable
    // (also a number past float range). JsonFields (JsonRead.h) reads with these and logs what it left out.
    static bool ReadVector2(const Json& j, Vector2& out);
    static bool ReadVector3(const Json& j, Vector3& out);
    /// [r,g,b(,a)] in 0..1 or "#RRGGBB(AA)".
    static bool ReadColor(const Json& j, Color& out);
};

}  // namespace Engine
