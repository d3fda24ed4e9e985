#pragma once
/// The autoplay folder's components: the splash hand-off, the screens' stand-in, the drag-to-aim control
/// and the bot.
namespace Korvane {
void RegisterAutoplayComponents();
}
