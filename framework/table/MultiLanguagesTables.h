#pragma once
/// MultiLanguagesTables: the hook where language tables would be read; this game keeps its texts in the
/// Localization resources instead, so both operations do nothing.
#include <string>

#include "engine/core/Singletons.h"

namespace Korvane::UIFrameWork {

class MultiLanguagesTables : public Engine::PlainSingleton<MultiLanguagesTables> {
public:
    void Init() {}
    void ReloadTableInFile(const std::string& /*file*/) {}
};

}  // namespace Korvane::UIFrameWork
