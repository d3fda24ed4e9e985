#pragma once
/// LayoutMarks: what the UI's Layout phase needs from the core to skip frames in which nothing its layouts
/// read has changed. When the phase collects its layouts it tags, with the world's current epoch, every object
/// whose own state they read (rectangle, activity, components, a widget's preferred size) and every object
/// whose list of children they read; a change to a tagged object then counts one change. An untagged object
/// pays one compare per change, so moving widgets no layout looks at costs nothing more.
#include <cstdint>

namespace Engine {

struct LayoutMarks {
    uint32_t epoch = 1;    ///< objects tagged with this value are watched; a new collection moves it on
    uint64_t changes = 0;  ///< changes to watched objects so far (only ever grows)
};

}  // namespace Engine
