#pragma once
/// The screens' shared widgets: the aiming pad and its touch area, point images, close buttons, text links.
namespace Korvane::UI {
void RegisterWidgetComponents();
}
