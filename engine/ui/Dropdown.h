#pragma once
/// Dropdown: shows its selected option in a caption; a click opens the option list as a child object named
/// "Dropdown List" (a vertical ScrollRect of toggles over a full-screen blocker); choosing an option sets the
/// value, tells the listeners and closes the list, as does a click anywhere else.
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {

class GameObject;
class Text;
class Image;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        SpritePtr image;
    };

    const std::vector<OptionData>& GetOptions() const { return options; }
    void SetOptions(std::vector<OptionData> value);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    /// Index of the selected option; setting it refreshes the caption and notifies when it changes.
    int GetValue() const { return selectedIndex; }
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }
    Signal<int>& OnValueChanged() { return onValueChanged; }

    Text* GetCaptionText() const { return captionText.Get(); }
    void SetCaptionText(Text* value) { captionText = value; RefreshShownValue(); }
    Image* GetCaptionImage() const { return captionImage.Get(); }
    void SetCaptionImage(Image* value) { captionImage = value; RefreshShownValue(); }
    /// Height of one row of the open list, in design pixels.
    float GetItemHeight() const { return itemHeight; }
    void SetItemHeight(float value) { itemHeight = value; }
    /// The open list is at most this tall; longer lists scroll.
    float GetMaxListHeight() const { return maxListHeight; }
    void SetMaxListHeight(float value) { maxListHeight = value; }
    int GetItemFontSize() const { return itemFontSize; }
    void SetItemFontSize(int value) { itemFontSize = value; }

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list); }
    void RefreshShownValue();

    void OnPointerClick(PointerEventData& eventData) override;

    /// Fields: "options" (texts, or {"text", "image"}), "value", "captionText", "captionImage" (paths),
    /// "itemHeight", "maxListHeight", "itemFontSize", "expanded" (open the list when it starts).
    void Deserialize(const Json& fields, TemplateContext& context) override;

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int index, bool notify);
    std::vector<OptionData> options;
    int selectedIndex = 0;
    Signal<int> onValueChanged;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    float itemHeight = 64;
    float maxListHeight = 320;
    int itemFontSize = 28;
    bool startExpanded = false;
    Ref<GameObject> list;
    Ref<GameObject> blocker;
};

}  // namespace Engine
