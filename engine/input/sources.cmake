target_sources(engine PRIVATE input/ScriptedInput.cpp)
target_sources(engine PRIVATE input/KeyInput.cpp)
