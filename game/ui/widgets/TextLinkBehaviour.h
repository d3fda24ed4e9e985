#pragma once
/// TextLinkBehaviour: makes the links of the rich-text label on its object open the makers' website. Every link
/// opens the same address, the setting "MakersWebsite" (DefaultWebsite when unset), in the system browser.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventData.h"

namespace Engine {
class Text;
}

namespace Korvane::UI {

class TextLinkBehaviour : public Engine::Component, public Engine::IPointerClickHandler {
public:
    static constexpr const char* WebsiteSetting = "MakersWebsite";
    static constexpr const char* DefaultWebsite = "https://mirelo.example/";

    /// The address a link opens now.
    static std::string Website();

    /// A tap on one of the label's links opens the website; a tap between links does nothing.
    void OnPointerClick(Engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    Engine::Ref<Engine::Text> label;
};

}  // namespace Korvane::UI
