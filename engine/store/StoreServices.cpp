/*
 * Keeps one account and one compliance service per world and hands out references to them. Both
 * start as the simulated ones, and Use replaces either by assigning its pointer, which destroys
 * the old service, so a reference obtained earlier must not be kept across that call.
 */
#include "engine/store/StoreServices.h"

#include "engine/store/SimulatedStore.h"
#include "engine/tween/PerWorld.h"

namespace Engine::Store {

// The base class is initialised first, so the text for what() is built from message before it is
// moved into the member.
PlatformError::PlatformError(int code, std::string message)
    : std::runtime_error("platform error " + std::to_string(code) + ": " + message), Code(code),
      Message(std::move(message)) {}

namespace {

// One pair per world, in the world's system list, so the services go with their world.
struct Services {
    static constexpr FramePhase phase = FramePhase::Input;
    explicit Services(World& world)
        : account(std::make_unique<SimulatedAccount>(world)), compliance(std::make_unique<SimulatedCompliance>(world)) {}
    // Nothing to do per frame; the services advance through their own coroutines.
    void Tick() {}
    std::unique_ptr<IAccountService> account;
    std::unique_ptr<IComplianceService> compliance;
};

}  // namespace

IAccountService& Account(World& world) { return *PerWorld<Services>::Of(world).account; }
IComplianceService& Compliance(World& world) { return *PerWorld<Services>::Of(world).compliance; }
void Use(World& world, std::unique_ptr<IAccountService> account) { PerWorld<Services>::Of(world).account = std::move(account); }
void Use(World& world, std::unique_ptr<IComplianceService> compliance) {
    PerWorld<Services>::Of(world).compliance = std::move(compliance);
}

}  // namespace Engine::Store
