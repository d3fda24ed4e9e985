target_sources(engine PRIVATE input/ScriptedInput.cpp)
