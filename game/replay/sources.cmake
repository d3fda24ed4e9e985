target_sources(game PRIVATE
  replay/OutsideAnswers.cpp
  replay/ReplayRecord.cpp
  replay/ReplayRecorder.cpp
  replay/ReplayPlayer.cpp)
