target_sources(engine PRIVATE
  core/Clock.cpp
  core/Component.cpp
  core/GameObject.cpp
  core/JsonParse.cpp
  core/Log.cpp
  core/Math.cpp
  core/Object.cpp
  core/Random.cpp
  core/RectTransform.cpp
  core/Routine.cpp
  core/RoutineScheduler.cpp
  core/Stopwatch.cpp
  core/Task.cpp
  core/TaskScheduler.cpp
  core/Transform.cpp
  core/TypeName.cpp
  core/World.cpp)
