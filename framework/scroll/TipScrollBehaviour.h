#pragma once
/// A short ticker of text lines in a scroll view: keeps the two newest lines while lines keep coming, and
/// clears the rest one per frame retainMaxTime seconds after the last line.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Korvane::UIFrameWork {

class TipScrollBehaviour : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> content;
    std::string textPrefab;  ///< resource path of the template of one line (with a Text in it)
    int retainNum = 2;
    float retainMaxTime = 4;  ///< seconds
    float retainTime = 0;

    /// Adds a line; does nothing without a line template.
    void AppendText(const std::string& text);

    /// Fields: "textPrefab", "retainMaxTime".
    void Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) override;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Korvane::UIFrameWork
