// Shared main of the test executables: quiet log on stderr (tests read the log through LogCapture) unless
// MIRELO_TEST_VERBOSE is set.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/EngineModule.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("MIRELO_TEST_VERBOSE")) Engine::Log::SetStderr(false);
    Engine::Log::SetLevel(Engine::LogLevel::Debug);
    Engine::RegisterEngineComponents();
    return RUN_ALL_TESTS();
}
