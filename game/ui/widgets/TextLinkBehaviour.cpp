/*
 * Tests each click against the label's links and opens one configured address, whichever link was
 * hit.
 */
#include "game/ui/widgets/TextLinkBehaviour.h"

#include "engine/net/WebBrowser.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Text.h"

namespace Korvane::UI {

std::string TextLinkBehaviour::Website() { return Engine::Settings::GetString(WebsiteSetting, DefaultWebsite); }

void TextLinkBehaviour::Start() { label = GetComponent<Engine::Text>(); }

void TextLinkBehaviour::OnPointerClick(Engine::PointerEventData& eventData) {
    Engine::Text* text = label.Get();
    if (!text || text->FindIntersectingLink(eventData.position) < 0) return;
    // The setting is read at each click, so a changed address needs no restart.
    Engine::WebBrowser::Open(Website());
}

}  // namespace Korvane::UI
