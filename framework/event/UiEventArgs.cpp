/*
 * Turns an event payload into text for log lines and into JSON. Each form is a visitor with one
 * overload per payload kind, picked by std::visit, so a new kind needs a matching overload in both
 * Describe and ToJsonVisitor. Records show only their type name, not their contents.
 */
#include "framework/event/UiEventArgs.h"

#include "engine/core/Json.h"
#include "engine/core/TypeName.h"

namespace Korvane::UIFrameWork {

namespace {
struct Describe {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(int32_t v) const { return std::to_string(v); }
    std::string operator()(const UiIntPair& p) const {
        return "(" + std::to_string(p.first) + ", " + std::to_string(p.second) + ")";
    }
    std::string operator()(const UiIntFlag& p) const {
        return "(" + std::to_string(p.first) + ", " + (p.second ? "true" : "false") + ")";
    }
    // The separator goes before each element but the first: a list of 4 and 7 gives "[4, 7]", and
    // an empty list gives "[]".
    std::string operator()(const UiIntList& list) const {
        std::string out = "[";
        for (size_t i = 0; i < list.size(); ++i) {
            if (i) out += ", ";
            out += std::to_string(list[i]);
        }
        return out + "]";
    }
    std::string operator()(const UiRecordRef& r) const {
        // An empty reference gives an empty string, the same text as no payload at all.
        return r.Empty() ? std::string() : Engine::SimpleTypeName(r.Type());
    }
};
}  // namespace

std::string UiEventArgs::ToString() const { return std::visit(Describe{}, payload); }

namespace {
struct ToJsonVisitor {
    // No payload becomes JSON null, while an empty record reference still gives an object, with an
    // empty string under "record".
    Engine::OrderedJson operator()(std::monostate) const { return nullptr; }
    Engine::OrderedJson operator()(int32_t v) const { return v; }
    Engine::OrderedJson operator()(const UiIntPair& p) const { return Engine::OrderedJson::array({p.first, p.second}); }
    Engine::OrderedJson operator()(const UiIntFlag& p) const { return Engine::OrderedJson::array({p.first, p.second}); }
    Engine::OrderedJson operator()(const UiIntList& list) const { return Engine::OrderedJson(list); }
    Engine::OrderedJson operator()(const UiRecordRef& r) const {
        Engine::OrderedJson json = Engine::OrderedJson::object();
        json["record"] = r.Empty() ? std::string() : Engine::SimpleTypeName(r.Type());
        return json;
    }
};
}  // namespace

Engine::OrderedJson UiEventArgs::ToJson() const { return std::visit(ToJsonVisitor{}, payload); }

}  // namespace Korvane::UIFrameWork
