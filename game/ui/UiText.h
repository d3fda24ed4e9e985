#pragma once
/// UiText: texts the screens write from code, read from the player's language by text id, so labels with
/// numbers in them ("金币 12", "第3关") follow the language like the templates' own labels do.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class Text;
}

namespace Korvane::UiText {

/// The current language's text for id; the id itself when no language has it (a missing id shows, rather
/// than leaving a label blank).
std::string Get(const std::string& id);
/// Get(id) with every "{0}", "{1}", ... replaced by the argument at that position; a marker past the last
/// argument stays as written.
std::string Format(const std::string& id, std::initializer_list<std::string> args);
/// The replacement alone, for a pattern already read.
std::string Fill(const std::string& pattern, std::initializer_list<std::string> args);
std::string Fill(const std::string& pattern, const std::vector<std::string>& args);

/// Writes Format(id, args) on label and keeps it so: the label is written again after every language change
/// (through a LocalizedFormat on its object), as a template's LocalizedText label is.
void SetFormatted(Engine::Text* label, const std::string& id, std::vector<std::string> args);

/// The part of SetFormatted that stays on the label: its id and values, and the language hook.
class LocalizedFormat : public Engine::Component {
public:
    void Show(const std::string& id, std::vector<std::string> args);
    const std::string& Id() const { return _id; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    std::string _id;
    std::vector<std::string> _args;
    int callbackId = 0;
};

}  // namespace Korvane::UiText
