#pragma once
/// The screenshot step of the picture tests: the world's frame rendered off screen, and kept as a PNG in the
/// folder MIRELO_PLAY_SHOTS names (when it is set) so a person can look at it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"

namespace Testing {

/// Renders world at width × height and keeps the picture as name; the device is returned for reading its
/// pixels, or nothing (a failed check) when no off-screen device could be made.
inline std::unique_ptr<Engine::RenderDevice> RenderShot(Engine::World& world, int width, int height,
                                                        const std::string& name) {
    auto device = Engine::RenderDevice::CreateOffscreen(width, height);
    EXPECT_NE(device, nullptr) << "an off-screen device for " << name;
    if (!device) return nullptr;
    Engine::SceneRenderer::Render(world, *device);
    if (const char* dir = std::getenv("MIRELO_PLAY_SHOTS")) {
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(device->SavePng((std::filesystem::path(dir) / name).string())) << name;
    }
    return device;
}

}  // namespace Testing
