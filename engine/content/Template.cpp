/*
 * Builds trees of game objects from JSON templates. Instantiate fetches the cached tree and Build
 * runs the steps in a fixed order: TreeBuilder::Node creates objects, transforms and components
 * recursively, ReadFields then hands each component its JSON, and closing the BuildScope ends the
 * build on the world. Fields wait until the tree is complete, so a component can look up an object
 * that appears later in the template. The pending list points into the JSON trees, which therefore
 * have to stay alive and unchanged until ReadFields is done. The same code holds the registry that
 * maps type names to component factories and the readers for vectors and colours.
 */
#include "engine/content/Template.h"

#include <deque>
#include <exception>
#include <map>

#include "engine/content/JsonRead.h"
#include "engine/content/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
// A static inside a function is constructed on first use, so types can be registered from other
// files' static initialisers, whatever order those run in.
std::map<std::string, ComponentRegistry::Factory>& Factories() {
    static std::map<std::string, ComponentRegistry::Factory> factories;
    return factories;
}

constexpr int maxTemplateDepth = 16;  // nested template instances deeper than this are a loop
constexpr int maxTreeDepth = 64;      // levels of children below a template's root

/// Opens a build on the world and closes it on every way out: a template that throws half-way must not leave
/// the world holding back the creation hooks of everything made after it.
class BuildScope {
public:
    explicit BuildScope(World& w) : world(w) { world.BeginBuild(); }
    ~BuildScope() {
        // After Close there is nothing left to end; a second EndBuild would not match a
        // BeginBuild.
        if (closed) return;
        // Unwinding: the part already built is woken as usual; a hook that throws now cannot be passed on.
        try {
            world.EndBuild();
        } catch (const std::exception& ex) {
            Log::Error(std::string("Creation hook failed while a template build was abandoned: ") + ex.what());
        } catch (...) {
            Log::Error("Creation hook failed while a template build was abandoned");
        }
    }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
    /// The ordinary way out: creation hooks run now, and what they throw goes to the caller.
    void Close() {
        // Set before the call: if EndBuild throws, the destructor must not call it again.
        closed = true;
        world.EndBuild();
    }

private:
    World& world;
    bool closed = false;
};

/// The fields of a node the builder reads, found in one pass over the node's keys.
struct NodeKeys {
    const Json* name = nullptr;
    const Json* tag = nullptr;
    const Json* active = nullptr;
    const Json* rect = nullptr;
    const Json* position = nullptr;
    const Json* rotation = nullptr;
    const Json* scale = nullptr;
    const Json* anchorMin = nullptr;
    const Json* anchorMax = nullptr;
    const Json* pivot = nullptr;
    const Json* anchoredPosition = nullptr;
    const Json* sizeDelta = nullptr;
    const Json* components = nullptr;
    const Json* children = nullptr;
    const Json* templateName = nullptr;

    // Stores pointers into the node, so the node must outlive this object. A node that is not an
    // object leaves them null, which reads as no fields present.
    explicit NodeKeys(const Json& node) {
        if (!node.is_object()) return;
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            const Json* value = &it.value();
            auto is = [&key](std::string_view known) { return key == known; };
            // The key's length picks the few names worth comparing, four at most. A new or renamed
            // key has to go under the case of its exact length, or it is silently ignored: "pivot"
            // belongs under 5, "anchoredPosition" under 16.
            switch (key.size()) {
                case 3: if (is("tag")) tag = value; break;
                case 4:
                    if (is("name")) name = value;
                    else if (is("rect")) rect = value;
                    break;
                case 5:
                    if (is("scale")) scale = value;
                    else if (is("pivot")) pivot = value;
                    break;
                case 6: if (is("active")) active = value; break;
                case 8:
                    if (is("position")) position = value;
                    else if (is("rotation")) rotation = value;
                    else if (is("children")) children = value;
                    else if (is("template")) templateName = value;
                    break;
                case 9:
                    if (is("anchorMin")) anchorMin = value;
                    else if (is("anchorMax")) anchorMax = value;
                    else if (is("sizeDelta")) sizeDelta = value;
                    break;
                case 10: if (is("components")) components = value; break;
                case 16: if (is("anchoredPosition")) anchoredPosition = value; break;
                default: break;
            }
        }
    }
};

/// One template build: the objects are made first, the components' fields read once the whole tree exists.
class TreeBuilder {
public:
    TreeBuilder(World& w, std::string s) : world(w), source(std::move(s)) {}

    GameObject* Node(const Json& rawNode, Transform* parent, const std::string& namePath,
                     const std::string& jsonPath, int treeDepth, int templateDepth);
    void ReadFields(GameObject* root);

private:
    // What ReadFields needs to read one component later: the component itself, its JSON and the
    // two paths used in messages.
    struct PendingFields {
        Component* component;
        // Points into the tree given to Build or into a merged one held by keepAlive.
        const Json* fields;
        std::string type;
        const std::string* namePath;  // in namePaths, shared by the components of one object
        std::string jsonPath;
    };

    const Json* Resolve(const Json& node, const std::string& jsonPath, int depth);
    void ApplyTransform(const JsonFields& fields, const NodeKeys& keys, Transform* t);

    World& world;
    std::string source;
    std::vector<PendingFields> pending;
    // A deque, because adding at its end leaves earlier strings where they are; the pending
    // entries hold pointers to them, which a growing vector could break.
    std::deque<std::string> namePaths;
    // Holding each tree by pointer keeps its address fixed when this vector grows.
    std::vector<std::unique_ptr<Json>> keepAlive;  // merged template instances the pending fields point into
    // Set after the first message about depth, so a template that branches does not log one for
    // each cut.
    bool depthReported = false;
};

// Follows a chain of template references and returns the node to build from: the node itself when
// it has no usable reference, otherwise a merged tree owned by keepAlive. Null means the reference
// failed, and the node is dropped together with its children.
const Json* TreeBuilder::Resolve(const Json& node, const std::string& jsonPath, int depth) {
    auto it = node.find("template");
    if (it == node.end()) return &node;
    if (!it->is_string()) {
        JsonFields(node, source, jsonPath).LeftOut("template", "needs a template's path, not " + JsonRead::Describe(*it));
        return &node;
    }
    const std::string name = it->get<std::string>();
    // depth starts at 0 and grows by one per reference followed for the same node, so 17 can be
    // followed in a row. This is what ends a loop through several templates, such as A to B and
    // back to A.
    if (depth > maxTemplateDepth) {
        Log::Error(source + ": template nesting too deep at " + name);
        return nullptr;
    }
    const std::shared_ptr<const Json> base = world.GetResources().LoadJsonShared(name);
    if (!base || !base->is_object()) {
        Log::Error(source + ": template " + name + " not found");
        return nullptr;
    }
    // The instance's own keys override the base's (except the template reference itself).
    auto merged = std::make_unique<Json>(*base);
    // Whole top-level values are replaced, not combined. With a base of {"name": "A", "scale": [2,
    // 2]} and an instance that sets the name "B", the result is named "B" and keeps the scale; an
    // instance with its own "components" loses the base's list. The base's own "template" key
    // stays in, which lets the call below follow it.
    for (auto& [key, value] : node.items())
        if (key != "template") (*merged)[key] = value;
    auto nested = merged->find("template");
    if (nested != merged->end() && nested->is_string() && nested->get<std::string>() == name) {
        Log::Error(source + ": template " + name + " includes itself");
        return nullptr;
    }
    // Stored before going on, because the recursive call may return a pointer to this very tree.
    keepAlive.push_back(std::move(merged));
    return Resolve(*keepAlive.back(), jsonPath, depth + 1);
}

// Sets just the properties that were present and readable; the others keep what the new object
// came with. A RectTransform is placed by its anchors and does not read "position".
void TreeBuilder::ApplyTransform(const JsonFields& fields, const NodeKeys& keys, Transform* t) {
    if (RectTransform* rt = t->AsRect()) {
        // Shared by the reads below; a value left from an earlier one does no harm, since a setter
        // runs only after its own read succeeds.
        Vector2 v2;
        if (fields.Vector2("anchorMin", keys.anchorMin, v2)) rt->SetAnchorMin(v2);
        if (fields.Vector2("anchorMax", keys.anchorMax, v2)) rt->SetAnchorMax(v2);
        if (fields.Vector2("pivot", keys.pivot, v2)) rt->SetPivot(v2);
        if (fields.Vector2("anchoredPosition", keys.anchoredPosition, v2)) rt->SetAnchoredPosition(v2);
        if (fields.Vector2("sizeDelta", keys.sizeDelta, v2)) rt->SetSizeDelta(v2);
    } else if (Vector3 v; fields.Vector3("position", keys.position, v)) {
        t->SetLocalPosition(v);
    }
    if (float degrees = 0; fields.Float("rotation", keys.rotation, degrees)) t->SetLocalRotation(degrees);
    // Starts at 1 because a two-number array keeps the z it finds: "scale": [2, 3] gives (2, 3,
    // 1).
    if (Vector3 s{1, 1, 1}; fields.Vector3("scale", keys.scale, s)) t->SetLocalScale(s);
}

// Creates one object and, through recursion, everything below it. Null means that this node was
// dropped; the loop over children ignores the result, so the siblings are still built. namePath is
// the parent's path by object names, while jsonPath locates the node in the JSON for messages.
GameObject* TreeBuilder::Node(const Json& rawNode, Transform* parent, const std::string& namePath,
                              const std::string& jsonPath, int treeDepth, int templateDepth) {
    const NodeKeys rawKeys(rawNode);
    // Most nodes are no template instance: their keys, found once, serve as they are.
    const Json* resolved = rawKeys.templateName ? Resolve(rawNode, jsonPath, templateDepth) : &rawNode;
    if (!resolved || !resolved->is_object()) {
        if (resolved) Log::Error(source + ": node " + namePath + " is not an object");
        return nullptr;
    }
    const Json& node = *resolved;
    const JsonFields fields = JsonFields::Borrowing(node, source, jsonPath);
    // After a merge the keys are collected again, since the raw ones point at the instance's
    // values and lack what the base supplies.
    const NodeKeys keys = resolved == &rawNode ? rawKeys : NodeKeys(node);
    std::string name = "GameObject";
    fields.String("name", keys.name, name);
    bool rect = false;
    fields.Bool("rect", keys.rect, rect);
    // Either key asks for a rect object, even beside "rect": false. The other layout keys do not,
    // so a node with just "pivot" needs "rect" set.
    rect = rect || keys.anchorMin || keys.sizeDelta;
    std::string path;
    path.reserve(namePath.size() + 1 + name.size());
    if (!namePath.empty()) (path += namePath) += '/';
    // Built before the name is moved into CreateGameObject below. A root "Menu" has the path
    // "Menu", its child "Title" has "Menu/Title".
    path += name;
    GameObject* go = world.CreateGameObject(std::move(name), parent, rect);
    if (std::string tag; fields.String("tag", keys.tag, tag)) go->SetTag(tag);
    ApplyTransform(fields, keys, go->GetTransform());

    if (const Json* comps = keys.components) {
        if (!comps->is_array()) fields.LeftOut("components", "needs an array, not " + JsonRead::Describe(*comps));
        // Filled in with the first component created, so an object without components stores no
        // path.
        const std::string* sharedPath = nullptr;
        const std::string compsPath = comps->is_array() ? fields.PathOf("components") : std::string();
        for (size_t i = 0; comps->is_array() && i < comps->size(); ++i) {
            const Json& c = (*comps)[i];
            std::string cpath = JsonRead::Child(compsPath, i);
            std::string type;
            if (c.is_object()) {
                // A "type" that is not a text has been logged by the read, so the entry is
                // skipped. An entry without one goes on with an empty type and normally ends in
                // the unknown-type error below.
                auto typeField = c.find("type");
                if (typeField != c.end() && !JsonFields::Borrowing(c, source, cpath).String("type", &*typeField, type))
                    continue;
            }
            auto component = ComponentRegistry::Create(type);
            if (!component) {
                Log::Error(source + ": " + path + ": unknown component type \"" + type + "\"");
                continue;
            }
            Component* added = go->AddComponent(std::move(component));
            if (!sharedPath) sharedPath = &namePaths.emplace_back(path);
            // c is a reference into the JSON tree and its address is kept, not a copy. Entries are
            // added for an object before its children are visited, so fields are later read from
            // parent to child.
            pending.push_back({added, &c, std::move(type), sharedPath, std::move(cpath)});
        }
    }
    if (const Json* kids = keys.children) {
        if (!kids->is_array()) {
            fields.LeftOut("children", "needs an array, not " + JsonRead::Describe(*kids));
        } else if (!kids->empty() && treeDepth >= maxTreeDepth) {
            // A cut here rather than a stack overflow: no real tree is this deep, and a template that takes
            // itself in as a child would otherwise nest without end.
            if (!depthReported)
                Log::Error(source + ": " + fields.PathOf("children") + ": objects nested deeper than " +
                           std::to_string(maxTreeDepth) + " levels; the deeper ones are left out");
            depthReported = true;
        } else {
            const std::string kidsPath = fields.PathOf("children");
            // templateDepth is passed on unchanged, so nesting through children is bounded by
            // treeDepth alone. The root has depth 0 and the deepest objects have depth 64.
            for (size_t i = 0; i < kids->size(); ++i)
                Node((*kids)[i], go->GetTransform(), path, JsonRead::Child(kidsPath, i), treeDepth + 1, templateDepth);
        }
    }
    // Activation last, so that an inactive node's components still exist (and wait for their Awake).
    if (bool active = true; fields.Bool("active", keys.active, active) && !active) go->SetActive(false);
    return go;
}

// Runs once per builder, after the tree is complete, because it moves the paths out of the pending
// entries. root becomes the starting point for the context's object lookups.
void TreeBuilder::ReadFields(GameObject* root) {
    TemplateContext context(world, root, source);
    for (PendingFields& p : pending) {
        // Components promise not to throw on bad fields; one that does keeps what it read before, and the rest
        // of the template is still read.
        context.SetFieldsPath(std::move(p.jsonPath));  // each is read once
        try {
            p.component->Deserialize(*p.fields, context);
        } catch (const std::exception& ex) {
            Log::Error(source + ": " + context.FieldsPath() + ": " + *p.namePath + ": " + p.type +
                       " stopped reading its fields (" + ex.what() + "); the rest are left out");
        }
    }
}
}  // namespace

void ComponentRegistry::Register(const std::string& typeName, Factory factory) {
    // Registering a name again replaces its earlier factory.
    Factories()[typeName] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
    auto it = Factories().find(typeName);
    // An unknown type gives null; Node logs it and carries on with the next component.
    return it == Factories().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(const std::string& typeName) { return Factories().count(typeName) > 0; }

std::vector<std::string> ComponentRegistry::TypeNames() {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (auto& [name, f] : Factories()) names.push_back(name);
    return names;
}

GameObject* TemplateContext::FindObject(const std::string& path) {
    // An empty path and "." both mean the template's root, without a search or a warning.
    if (path.empty() || path == ".") return root;
    GameObject* found = root->Find(path);
    if (!found) Warn("no object at path \"" + path + "\"");
    return found;
}

Resources& TemplateContext::GetResources() const { return world.GetResources(); }

void TemplateContext::Warn(const std::string& message) const { Log::Warning(source + ": " + message); }

GameObject* TemplateLoader::Build(World& world, const Json& node, Transform* parent, const std::string& source) {
    BuildScope scope(world);
    TreeBuilder builder(world, source);
    GameObject* root = builder.Node(node, parent, "", "", 0, 0);
    // A null root means the top node was refused. The scope is still closed below, so the world
    // does not stay in build mode.
    if (root) builder.ReadFields(root);
    // Closed by hand after the fields are read, so the hooks find configured components and an
    // exception from one reaches the caller. Leaving it to the destructor would log that exception
    // instead.
    scope.Close();
    return root;
}

GameObject* TemplateLoader::InstantiateNode(const Json& node, Transform* parent, const std::string& source) {
    return Build(World::Current(), node, parent, source);
}

GameObject* TemplateLoader::Instantiate(const std::string& resourcePath, Transform* parent, bool worldPositionStays) {
    World& world = World::Current();
    // The cached tree itself: a copy of it per instance was half the cost of a small prefab.
    const std::shared_ptr<const Json> json = world.GetResources().LoadJsonShared(resourcePath);
    if (!json) {
        Log::Error("Template not found: " + resourcePath);
        return nullptr;
    }
    // json is held until the function returns, so the pending pointers stay good even if the cache
    // is cleared during the build.
    if (!worldPositionStays) return Build(world, *json, parent, resourcePath);
    // Built without a parent first, then attached in a way that keeps its world placement. Code
    // that runs during this build therefore sees an object that has no parent yet.
    GameObject* go = Build(world, *json, nullptr, resourcePath);
    if (go && parent) go->GetTransform()->SetParent(parent, true);
    return go;
}

// Elements after the second are ignored, and out is left alone on failure.
bool TemplateLoader::ReadVector2(const Json& j, Vector2& out) {
    if (!j.is_array() || j.size() < 2) return false;
    const auto x = JsonRead::Float(j[0]), y = JsonRead::Float(j[1]);
    if (!x || !y) return false;
    out = {*x, *y};
    return true;
}

bool TemplateLoader::ReadVector3(const Json& j, Vector3& out) {
    if (!j.is_array() || j.size() < 2) return false;
    const auto x = JsonRead::Float(j[0]), y = JsonRead::Float(j[1]);
    if (!x || !y) return false;
    // [x, y] keeps the z already in out, so the caller's starting value decides it.
    float z = j.size() == 2 ? out.z : 0.0f;
    if (j.size() > 2 && j[2].is_number()) {
        const auto value = JsonRead::Float(j[2]);
        if (!value) return false;
        z = *value;
    }
    out = {*x, *y, z};
    return true;
}

bool TemplateLoader::ReadColor(const Json& j, Color& out) {
    if (j.is_string()) return Color::TryParseHex(j.get<std::string>().c_str(), out);
    if (!j.is_array() || j.size() < 3) return false;
    // Three numbers leave alpha at 1: [1, 0.5, 0] becomes (1, 0.5, 0, 1). Elements after the
    // fourth are ignored, and values outside 0 to 1 are passed on as they are.
    float rgba[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size() && i < 4; ++i) {
        const auto value = JsonRead::Float(j[i]);
        if (!value) return false;
        rgba[i] = *value;
    }
    out = {rgba[0], rgba[1], rgba[2], rgba[3]};
    return true;
}

}  // namespace Engine
