#pragma once
/// UiText: texts the screens write from code, read from the player's language by text id, so labels with
/// numbers in them ("金币 12", "第3关") follow the language like the templates' own labels do.
#include <initializer_list>
#include <optional>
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
/// The current language's text for id, fallback when no language has it.
std::string GetOr(const std::string& id, const std::string& fallback);
/// Get(id) with every "{0}", "{1}", ... replaced by the argument at that position; a marker past the last
/// argument stays as written.
std::string Format(const std::string& id, std::initializer_list<std::string> args);
/// The replacement alone, for a pattern already read.
std::string Fill(const std::string& pattern, std::initializer_list<std::string> args);
std::string Fill(const std::string& pattern, const std::vector<std::string>& args);

/// Writes Format(id, args) on label and keeps it so: the label is written again after every language change
/// (through a LocalizedFormat on its object), as a template's LocalizedText label is.
void SetFormatted(Engine::Text* label, const std::string& id, std::vector<std::string> args);
/// Writes the language's text for id on label, or fallback when no language has the id (the names the
/// tables give, whose rows may come before their keys), and keeps it so across language changes.
void SetKeyed(Engine::Text* label, const std::string& id, const std::string& fallback);
/// Writes text as it is on label and drops any id kept there, so a language change leaves it alone.
void SetPlain(Engine::Text* label, const std::string& text);

/// The part of SetFormatted that stays on the label: its id and values, and the language hook.
class LocalizedFormat : public Engine::Component {
public:
    /// An empty id keeps nothing: the label is left as it is from then on.
    void Show(const std::string& id, std::vector<std::string> args, std::optional<std::string> fallback = {});
    const std::string& Id() const { return _id; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    std::string _id;
    std::vector<std::string> _args;
    std::optional<std::string> _fallback;
    int callbackId = 0;
};

}  // namespace Korvane::UiText
