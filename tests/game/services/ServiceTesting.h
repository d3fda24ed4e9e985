#pragma once
// Runs a task of the services to its end on a headless world: frames step while its request is on its own
// thread. The wall-clock bound only stops a hung test; nothing here measures speed.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Task.h"
#include "tests/support/HeadlessWorld.h"

namespace Testing {

template <class T>
T Finish(HeadlessWorld& world, Engine::Task<T>& task) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < giveUp) {
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(task.IsCompleted()) << "the task never finished";
    if constexpr (std::is_void_v<T>) {
        if (task.IsCompleted()) task.Result();
    } else {
        return task.IsCompleted() ? task.Result() : T{};
    }
}

}  // namespace Testing
