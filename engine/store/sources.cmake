target_sources(engine PRIVATE
  store/SimulatedStore.cpp
  store/StoreServices.cpp)
