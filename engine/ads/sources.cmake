target_sources(engine PRIVATE
  ads/SimulatedRewardVideo.cpp)
