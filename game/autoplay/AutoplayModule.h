#pragma once
/// The autoplay folder's components: the bot.
namespace Korvane {
void RegisterAutoplayComponents();
}
