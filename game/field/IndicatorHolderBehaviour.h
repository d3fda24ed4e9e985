#pragma once
/// IndicatorHolderBehaviour: builds a monster's row of act indicators from "Prefab/Indicator": one per script
/// entry, the last at local x = end and the others gap apart to its left.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Json.h"

namespace Korvane {

class MonsterIndicatorBehaviour;

class IndicatorHolderBehaviour : public Engine::Component {
public:
    static constexpr const char* IndicatorTemplate = "Prefab/Indicator";
    static constexpr const char* IconFolder = "Art/Icon/UI/Battle/";
    float end = 1;
    float gap = 0.5f;

    /// acts: per script entry, the names of its one or two icons. Replaces any earlier row; returns the
    /// indicators in entry order.
    std::vector<MonsterIndicatorBehaviour*> SetIndicators(const std::vector<std::vector<std::string>>& acts);

protected:
    void Awake() override;

private:
    Engine::Json indicatorTemplate;
};

}  // namespace Korvane
