/*
 * Runs the game in a real SDL window: it turns SDL events into world, key and pointer input, draws
 * and presents each frame, and sleeps when nothing else holds the loop back. Init starts SDL, then
 * the window, then the render device, and Close undoes them in reverse. FrameSeconds marks the
 * start of a frame, which EndFrame later uses to work out how long to sleep. Pointer positions
 * pass through the device's letterbox, so the UI receives them in screen coordinates whatever the
 * window's size.
 */
#include <SDL.h>

#include <chrono>
#include <map>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/KeyInput.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WindowControl.h"
#include "engine/render/ImageApi.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIRuntime.h"

namespace Engine {

int PacedFrameRate(int targetFrameRate, bool presentWaitsForDisplay, int displayRefreshRate) {
    // A target wins even under vsync: 30 stays 30. With no target, vsync gives 0, a 144 Hz display
    // without vsync gives 144, and an unknown rate gives 60.
    if (targetFrameRate > 0) return targetFrameRate;
    if (presentWaitsForDisplay) return 0;
    return displayRefreshRate > 0 ? displayRefreshRate : 60;
}

namespace {
/// A resizable window showing the 720 x 1280 design letterboxed, drawn at the renderer's output size (so a
/// high-DPI screen gets its full resolution). Mouse and touch become one pointer stream: SDL's synthetic
/// mouse-from-touch and touch-from-mouse events are switched off, so nothing arrives twice.
class SdlPlatform final : public Platform {
public:
    explicit SdlPlatform(PlatformConfig c) : config(std::move(c)) {}
    // Also covers an Init that failed halfway, as Close checks what was really made.
    ~SdlPlatform() override { Close(); }

    bool Init(World& world) override {
        // The hints are set before SDL_Init because SDL reads some of them while video starts.
        // Scale quality "1" asks for linear filtering.
        SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            Log::Error(std::string("Cannot start SDL video: ") + SDL_GetError());
            return false;
        }
        // Set only after SDL_Init succeeds, so that Close calls SDL_Quit only when there is
        // something to end.
        started = true;
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        // --fullscreen for this run, or the player's last choice.
        const bool fullscreen = config.fullscreen || WindowControl::For(world).IsFullscreen();
        if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  config.windowWidth, config.windowHeight, flags);
        if (!window) {
            Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
            return false;
        }
        SetIcon();
        device = RenderDevice::CreateForWindow(window, config.vsync, config.renderer);
        if (!device) return false;
        // The callback captures this and uses the window, so it may be called only while this
        // platform is open. The second argument passes on the state the window was opened in,
        // which the flag may have decided.
        WindowControl::For(world).Bind([this](bool on) { return SetFullscreen(on); }, fullscreen);
        // Needs the device made above, since UpdateDisplay calls into it.
        UpdateDisplay();
        last = std::chrono::steady_clock::now();
        frameStart = last;
        return true;
    }

    void SetIcon() {
        if (config.iconPath.empty()) return;
        // Image() may give null, when SDL_image is not available. A missing icon only logs a
        // warning, and the window opens all the same.
        const ImageApi* image = Image();
        SDL_Surface* icon = image ? image->Load(config.iconPath.c_str()) : nullptr;
        if (!icon) {
            Log::Warning("No window icon from " + config.iconPath + ": " + (image ? SDL_GetError() : "no SDL_image"));
            return;
        }
        SDL_SetWindowIcon(window, icon);
        // SDL keeps its own copy of the icon, so the surface can go right away.
        SDL_FreeSurface(icon);
    }

    void BeginFrame(World& world) override {
        UIRuntime& ui = UIRuntime::For(world);
        SDL_Event e;
        // Drains the whole queue, so everything that arrived since the last frame is handed over
        // before this one runs.
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: world.RequestQuit(); break;
                case SDL_WINDOWEVENT:
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_FOCUS_GAINED: world.NotifyFocus(true); break;
                        case SDL_WINDOWEVENT_FOCUS_LOST: world.NotifyFocus(false); break;
                        case SDL_WINDOWEVENT_MINIMIZED: world.NotifyPause(true); break;
                        case SDL_WINDOWEVENT_RESTORED: world.NotifyPause(false); break;
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                        case SDL_WINDOWEVENT_DISPLAY_CHANGED: UpdateDisplay(); break;
                        default: break;
                    }
                    break;
                case SDL_KEYDOWN:
                    // Key repeats are dropped, so a key held down is queued once. Keys without a
                    // mapping are still queued, as Key::Other.
                    if (!e.key.repeat) KeyInput::For(world).Queue({KeyOf(e.key.keysym.sym), (e.key.keysym.mod & KMOD_CTRL) != 0});
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    // Only the left button acts as a pointer. Events that SDL made from touches
                    // are skipped, because the finger cases below already report them.
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                    // The mouse is pointer 0; fingers get ids from 1 upwards.
                    ui.QueuePointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerInput::Kind::Down : PointerInput::Kind::Up, 0,
                                     FromWindow(float(e.button.x), float(e.button.y)), false});
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                    ui.QueuePointer({PointerInput::Kind::Move, 0, FromWindow(float(e.motion.x), float(e.motion.y)), false});
                    break;
                case SDL_MOUSEWHEEL: {
                    if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                    // The scroll is placed where the UI last has pointer 0, the mouse.
                    PointerInput wheel{PointerInput::Kind::Scroll, 0, ui.PointerPosition(0), false};
                    // With natural scrolling SDL reports the wheel reversed, so a flipped y of -1
                    // becomes 1 here.
                    const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                    wheel.scrollDelta = {float(e.wheel.x) * flip, float(e.wheel.y) * flip};
                    ui.QueuePointer(wheel);
                    break;
                }
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                case SDL_FINGERMOTION: {
                    const PointerInput::Kind kind = e.type == SDL_FINGERDOWN ? PointerInput::Kind::Down
                                                  : e.type == SDL_FINGERUP   ? PointerInput::Kind::Up
                                                                             : PointerInput::Kind::Move;
                    // Lifting returns the finger's id for this last event and frees it for the
                    // next finger.
                    const int id = FingerId(e.tfinger.fingerId, kind == PointerInput::Kind::Up);
                    // Finger coordinates are fractions of the window; scale them to output pixels.
                    const Vector2 out{e.tfinger.x * float(device->OutputWidth()), e.tfinger.y * float(device->OutputHeight())};
                    ui.QueuePointer({kind, id, device->GetLetterbox().OutputToScreen(out), true});
                    break;
                }
                default: break;
            }
        }
    }

    void EndFrame(World& world) override {
        SceneRenderer::Render(world, *device);
        device->Present();
        // A suspended game only waits for its window to come back: no need to spin.
        if (world.IsSuspended()) SDL_Delay(50);
        // HasVsync is asked of the device rather than config, as the request for vsync may not
        // have been granted.
        const int fps = PacedFrameRate(world.GetClock().TargetFrameRate(), device->HasVsync(), Screen::RefreshRate());
        if (fps > 0) {
            const auto frame = std::chrono::duration<double>(1.0 / fps);
            // Measured from the start of the frame, so the work counts towards it: at 50 fps a
            // frame has 20 ms, and after 12 ms of work about 8 are slept. A frame that overran
            // does not sleep.
            const auto next = frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
            if (std::chrono::steady_clock::now() < next) std::this_thread::sleep_until(next);
        }
    }

    void FinishRun(World& world) override {
        if (config.screenshotPath.empty() || !device) return;
        // Drawn again because SDL does not promise the contents of the back buffer after Present.
        SceneRenderer::Render(world, *device);
        if (device->SavePng(config.screenshotPath)) Log::Info("Screenshot written: " + config.screenshotPath);
    }

    void Shutdown(World& world) override {
        // SDL goes down with the window: a sound device still opening on its thread must be done first.
        if (AudioSystem* audio = AudioSystem::Find(world)) audio->FinishOpening();
        Close();
    }
    bool IsHeadless() const override { return false; }

    // The first call measures from the end of Init, so start-up time stays out of the first step.
    // The steady clock is not moved by changes to the system time.
    double FrameSeconds() override {
        const auto now = std::chrono::steady_clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        frameStart = now;
        return dt;
    }

private:
    // Works on key codes, which follow the keyboard layout, so Q is the key that types q. Both
    // Enter keys give the same result.
    static Key KeyOf(SDL_Keycode code) {
        switch (code) {
            case SDLK_ESCAPE: return Key::Escape;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: return Key::Enter;
            case SDLK_SPACE: return Key::Space;
            case SDLK_F11: return Key::F11;
            case SDLK_q: return Key::Q;
            default: return Key::Other;
        }
    }

    // The desktop's own resolution: no video mode change, so leaving it is instant and the desktop stays put.
    bool SetFullscreen(bool on) {
        if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log::Warning(std::string("Cannot switch full screen: ") + SDL_GetError());
            return false;
        }
        // The output size changes with the mode, so the letterbox and display data are refreshed
        // at once.
        UpdateDisplay();
        return true;
    }

    // Window coordinates are in points; the renderer's output may have more pixels (high DPI).
    Vector2 FromWindow(float x, float y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        // In a 450-point window with 900 output pixels the factor is 2, so x = 100 becomes 200
        // before the letterbox is taken off. The max keeps a width of 0 from dividing by zero.
        const float sx = float(device->OutputWidth()) / float(std::max(ww, 1));
        const float sy = float(device->OutputHeight()) / float(std::max(wh, 1));
        return device->GetLetterbox().OutputToScreen({x * sx, y * sy});
    }

    // Maps SDL's finger ids to small numbers that stay the same while a finger is down. A finger
    // not seen before gets one, whichever event comes first.
    int FingerId(SDL_FingerID finger, bool lifting) {
        auto it = fingers.find(finger);
        int id = 0;
        if (it != fingers.end()) {
            id = it->second;
        } else {
            // Takes the lowest free id: with fingers on 1 and 2, lifting the first frees 1, and
            // the next finger gets 1, not 3. The loop ends because only finitely many ids are in
            // use.
            for (id = 1;; ++id) {
                bool used = false;
                for (auto& [f, i] : fingers) used = used || i == id;
                if (!used) break;
            }
            fingers[finger] = id;
        }
        if (lifting) fingers.erase(finger);
        return id;
    }

    void UpdateDisplay() {
        device->UpdateScreen();
        const int display = SDL_GetWindowDisplayIndex(window);
        SDL_DisplayMode mode;
        // If SDL cannot name the display or its mode, the values set earlier remain.
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) Screen::SetDisplay(mode.w, mode.h, mode.refresh_rate);
    }

    // Runs from both Shutdown and the destructor, so each step resets what it released and a
    // second call does nothing. The device goes first, as it draws into the window, and SDL_Quit
    // comes last.
    void Close() {
        device.reset();
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
        if (started) SDL_Quit();
        started = false;
    }

    PlatformConfig config;
    SDL_Window* window = nullptr;
    std::unique_ptr<RenderDevice> device;
    bool started = false;
    // Holds only the fingers now touching, each with an id of its own.
    std::map<SDL_FingerID, int> fingers;
    // Both are set together in FrameSeconds: last gives the next time step, frameStart the base
    // for pacing.
    std::chrono::steady_clock::time_point last, frameStart;
};
}  // namespace

std::unique_ptr<Platform> MakeSdlPlatform(const PlatformConfig& config) { return std::make_unique<SdlPlatform>(config); }

}  // namespace Engine
