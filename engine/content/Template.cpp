#include "engine/content/Template.h"

#include <map>

#include "engine/content/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
std::map<std::string, ComponentRegistry::Factory>& Factories() {
    static std::map<std::string, ComponentRegistry::Factory> factories;
    return factories;
}

struct PendingFields {
    Component* component;
    const Json* fields;
    GameObject* root;
};

constexpr int maxTemplateDepth = 16;  // nested template instances deeper than this are a loop

GameObject* BuildNode(World& world, const Json& node, Transform* parent, const std::string& source,
                      const std::string& nodePath, std::vector<PendingFields>& pending,
                      std::vector<std::unique_ptr<Json>>& keepAlive, int depth);

const Json* ResolveTemplateNode(World& world, const Json& node, const std::string& source,
                                std::vector<std::unique_ptr<Json>>& keepAlive, int depth) {
    auto it = node.find("template");
    if (it == node.end() || !it->is_string()) return &node;
    if (depth > maxTemplateDepth) {
        Log::Error(source + ": template nesting too deep at " + it->get<std::string>());
        return nullptr;
    }
    auto base = world.GetResources().LoadJson(it->get<std::string>());
    if (!base || !base->is_object()) {
        Log::Error(source + ": template " + it->get<std::string>() + " not found");
        return nullptr;
    }
    // The instance's own keys override the base's (except the template reference itself).
    auto merged = std::make_unique<Json>(*base);
    for (auto& [key, value] : node.items())
        if (key != "template") (*merged)[key] = value;
    const std::string nested = (*merged).contains("template") ? (*merged)["template"].get<std::string>() : "";
    if (!nested.empty() && nested == it->get<std::string>()) {
        Log::Error(source + ": template " + nested + " includes itself");
        return nullptr;
    }
    keepAlive.push_back(std::move(merged));
    return ResolveTemplateNode(world, *keepAlive.back(), source, keepAlive, depth + 1);
}

void ApplyTransform(const Json& node, Transform* t) {
    Vector3 v;
    if (RectTransform* rt = t->AsRect()) {
        Vector2 v2;
        if (auto it = node.find("anchorMin"); it != node.end() && TemplateLoader::ReadVector2(*it, v2)) rt->SetAnchorMin(v2);
        if (auto it = node.find("anchorMax"); it != node.end() && TemplateLoader::ReadVector2(*it, v2)) rt->SetAnchorMax(v2);
        if (auto it = node.find("pivot"); it != node.end() && TemplateLoader::ReadVector2(*it, v2)) rt->SetPivot(v2);
        if (auto it = node.find("anchoredPosition"); it != node.end() && TemplateLoader::ReadVector2(*it, v2))
            rt->SetAnchoredPosition(v2);
        if (auto it = node.find("sizeDelta"); it != node.end() && TemplateLoader::ReadVector2(*it, v2)) rt->SetSizeDelta(v2);
    } else if (auto it = node.find("position"); it != node.end() && TemplateLoader::ReadVector3(*it, v)) {
        t->SetLocalPosition(v);
    }
    if (auto it = node.find("rotation"); it != node.end() && it->is_number()) t->SetLocalRotation(it->get<float>());
    if (auto it = node.find("scale"); it != node.end()) {
        Vector3 s{1, 1, 1};
        if (TemplateLoader::ReadVector3(*it, s)) t->SetLocalScale(s);
    }
}

GameObject* BuildNode(World& world, const Json& rawNode, Transform* parent, const std::string& source,
                      const std::string& nodePath, std::vector<PendingFields>& pending,
                      std::vector<std::unique_ptr<Json>>& keepAlive, int depth) {
    const Json* resolved = ResolveTemplateNode(world, rawNode, source, keepAlive, depth);
    if (!resolved || !resolved->is_object()) {
        if (resolved) Log::Error(source + ": node " + nodePath + " is not an object");
        return nullptr;
    }
    const Json& node = *resolved;
    const std::string name = node.value("name", std::string("GameObject"));
    const bool rect = node.value("rect", false) || node.contains("anchorMin") || node.contains("sizeDelta");
    GameObject* go = world.CreateGameObject(name, parent, rect);
    const std::string path = nodePath.empty() ? name : nodePath + "/" + name;
    if (auto it = node.find("tag"); it != node.end() && it->is_string()) go->SetTag(it->get<std::string>());
    ApplyTransform(node, go->GetTransform());

    if (auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
        for (const Json& c : *comps) {
            const std::string type = c.is_object() ? c.value("type", std::string()) : std::string();
            auto component = ComponentRegistry::Create(type);
            if (!component) {
                Log::Error(source + ": " + path + ": unknown component type \"" + type + "\"");
                continue;
            }
            Component* added = go->AddComponent(std::move(component));
            pending.push_back({added, &c, nullptr});
        }
    }
    if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
        for (const Json& child : *kids)
            BuildNode(world, child, go->GetTransform(), source, path, pending, keepAlive, depth);
    // Activation last, so that an inactive node's components still exist (and wait for their Awake).
    if (auto it = node.find("active"); it != node.end() && it->is_boolean() && !it->get<bool>()) go->SetActive(false);
    return go;
}
}  // namespace

void ComponentRegistry::Register(const std::string& typeName, Factory factory) {
    Factories()[typeName] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
    auto it = Factories().find(typeName);
    return it == Factories().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(const std::string& typeName) { return Factories().count(typeName) > 0; }

std::vector<std::string> ComponentRegistry::TypeNames() {
    std::vector<std::string> names;
    for (auto& [name, f] : Factories()) names.push_back(name);
    return names;
}

GameObject* TemplateContext::FindObject(const std::string& path) {
    if (path.empty() || path == ".") return root;
    GameObject* found = root->Find(path);
    if (!found) Warn("no object at path \"" + path + "\"");
    return found;
}

Resources& TemplateContext::GetResources() const { return world.GetResources(); }

void TemplateContext::Warn(const std::string& message) const { Log::Warning(source + ": " + message); }

GameObject* TemplateLoader::Build(World& world, const Json& node, Transform* parent, const std::string& source) {
    std::vector<PendingFields> pending;
    std::vector<std::unique_ptr<Json>> keepAlive;
    world.BeginBuild();
    GameObject* root = BuildNode(world, node, parent, source, "", pending, keepAlive, 0);
    if (root) {
        TemplateContext context(world, root, source);
        for (auto& p : pending) p.component->Deserialize(*p.fields, context);
    }
    world.EndBuild();
    return root;
}

GameObject* TemplateLoader::InstantiateNode(const Json& node, Transform* parent, const std::string& source) {
    return Build(World::Current(), node, parent, source);
}

GameObject* TemplateLoader::Instantiate(const std::string& resourcePath, Transform* parent, bool worldPositionStays) {
    World& world = World::Current();
    auto json = world.GetResources().LoadJson(resourcePath);
    if (!json) {
        Log::Error("Template not found: " + resourcePath);
        return nullptr;
    }
    if (!worldPositionStays) return Build(world, *json, parent, resourcePath);
    GameObject* go = Build(world, *json, nullptr, resourcePath);
    if (go && parent) go->GetTransform()->SetParent(parent, true);
    return go;
}

bool TemplateLoader::ReadVector2(const Json& j, Vector2& out) {
    if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

bool TemplateLoader::ReadVector3(const Json& j, Vector3& out) {
    if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return false;
    const float z = j.size() > 2 && j[2].is_number() ? j[2].get<float>() : (j.size() == 2 ? out.z : 0.0f);
    out = {j[0].get<float>(), j[1].get<float>(), z};
    return true;
}

bool TemplateLoader::ReadColor(const Json& j, Color& out) {
    if (j.is_string()) return Color::TryParseHex(j.get<std::string>().c_str(), out);
    if (!j.is_array() || j.size() < 3) return false;
    for (size_t i = 0; i < j.size() && i < 4; ++i)
        if (!j[i].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
    return true;
}

}  // namespace Engine
