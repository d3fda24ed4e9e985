#pragma once
/// OnlineTimeKeeper: renews the last online moment whenever the game is left (quit, paused, focus lost), so hours
/// of play followed by a restart never read as hours away. It holds off while an offline reward waits
/// uncollected: closing that screen keeps the away time growing, to be offered again at the next start.
#include "engine/core/Singletons.h"

namespace Korvane::Services {

class OnlineTimeKeeper final : public Engine::SingletonComponent<OnlineTimeKeeper> {
public:
    /// While held, leaving the game does not renew the moment.
    void Hold(bool on) { held = on; }
    bool IsHeld() const { return held; }

protected:
    void OnApplicationQuit() override { Renew(); }
    void OnApplicationPause(bool paused) override {
        if (paused) Renew();
    }
    void OnApplicationFocus(bool focused) override {
        if (!focused) Renew();
    }

private:
    void Renew();
    bool held = false;
};

}  // namespace Korvane::Services
