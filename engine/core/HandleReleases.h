#pragma once
/// A count of the handles the table has retired (HandleTable::Release), process-wide, main thread only. A raw
/// pointer resolved from a handle stays good while the count is unchanged, so a caller that resolves the same
/// handles every frame may keep the pointers and resolve again only when it moved.
#include <cstdint>

namespace Engine {

namespace detail {
extern uint64_t handleReleases;  // moved on by HandleTable::Release only
}  // namespace detail

/// Read inline: the animators ask once per animator per frame.
inline uint64_t HandleReleases() { return detail::handleReleases; }

}  // namespace Engine
