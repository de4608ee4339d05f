/*
 * Carries one program run from checked options to exit code. Run::run() first settles what can
 * fail on bad input (flags, data directory, build list, script), then opens settings, builds
 * services, opens the window if there is one and plugs the systems into the engine. After that
 * either a script runner or a plain loop around step() drives the frames, and finish() sends the
 * quit notification and writes the requested results. Much of the state behind this is static
 * (Input, Screen, Os, StoredSettings, AudioSystem, AppServices), so the order of setup and of the
 * teardown in ~Run() matters.
 */
#include "engine/app/App.h"

#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/StateHash.h"
#include "engine/anim/AnimationSystems.h"
#include "engine/app/ScriptAim.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene_io/SceneFiles.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/services/Os.h"
#include "engine/storage/StoredSettings.h"
#include "engine/window/Window.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace engine {
namespace {

namespace fs = std::filesystem;

/// Seed of the random generator when --seed is not given: fixed, so unseeded runs replay too.
constexpr std::uint64_t kDefaultSeed = 1;

// A variable that is set but empty counts as missing. This looks only at the environment, so
// opening the window can still fail afterwards and has its own message.
bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

AdPolicy policyOf(AdFill fill) {
    return fill == AdFill::Fill ? AdPolicy::Fill : fill == AdFill::NoFill ? AdPolicy::NoFill : AdPolicy::Off;
}

OsOptions osOptions(const AppOptions& o) {
    OsOptions os;
    // Headless and scripted runs never read the system clock, so they replay exactly.
    os.deterministic = o.headless || !o.script.empty();
    // The option holds seconds since 1970 while the OS layer wants a DateTime, so the value goes
    // through its text form: 0 becomes 1970-01-01T00:00:00 and is parsed from that.
    if (o.now) os.start = DateTime::parse(formatDateTime(*o.now));
    os.launch = !o.headless && o.script.empty();
    os.platform = o.platform;
    return os;
}

/// Everything one run owns, torn down in reverse order so a second run in the same process starts clean.
class Run {
public:
    // Only references are kept, so the options, the setup and both streams must outlive the run.
    Run(const AppOptions& options, const AppSetup& setup, std::ostream& out, std::ostream& err)
        : o_(options), setup_(setup), out_(out), err_(err) {}
    // Runs after early returns from run() too, so parts may never have been created. AppServices
    // goes first because it removes its system from the engine and drops its pointer to the
    // services before either is reset. The render systems are released here, ahead of the GL
    // backend and window, which go with the members.
    ~Run() {
        AppServices::uninstall();
        engine_.reset(seed());
        Input::reset();
        renderSystems_.reset();
        headlessRender_.reset();
        AudioSystem::setOutput(nullptr);
        services_.reset();
        StoredSettings::close();
        Os::configure();
    }

    int run();

private:
    // Used for each engine reset, so a script's restart begins from the same seed as the first
    // start.
    std::uint64_t seed() const { return o_.seed.value_or(kDefaultSeed); }
    // Returns the bad-input exit code, which lets run() report and leave in one statement.
    int problem(const std::string& line) {
        err_ << Log::oneLine(line) << "\n";
        return 2;
    }
    void freshState();
    bool startScene();
    bool openWindow(std::string& error);
    void pumpWindow();
    void renderFrame();
    bool step();
    void finish();

    const AppOptions& o_;
    const AppSetup& setup_;
    std::ostream& out_;
    std::ostream& err_;
    std::string dataDir_;
    std::string startName_;
    Engine engine_;
    std::unique_ptr<Services> services_;
    // Declared before the GL backend and the render systems: members are destroyed in reverse
    // order, so whatever draws through GL is gone before the window.
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlBackend> gl_;
    std::unique_ptr<RenderSystems> renderSystems_;
    std::unique_ptr<HeadlessRender> headlessRender_;
    bool quitRequested_ = false;
};

// Called before the first scene and again for a script's restart. The old services are uninstalled
// while the engine still holds their system, and destroyed before the new ones are built, so two
// sets never exist over the same data directory. The platform is set again because Input::reset()
// comes just before it. Only the services' system is added here; run() adds the others once.
void Run::freshState() {
    AppServices::uninstall();
    engine_.reset(seed());
    Input::reset();
    Input::setPlatform(o_.platform);
    services_.reset();
    services_ = std::make_unique<Services>(ServicesOptions{fs::path(dataDir_), fs::path(GUNRAIL_ASSET_DIR) / "settings.json",
                                                           policyOf(o_.ads), osOptions(o_)});
    AppServices::install(engine_, *services_);
}

bool Run::startScene() {
    if (startName_.empty()) return true; // no build list: the run stays on the empty scene
    if (!SceneManager::loadNow(startName_)) {
        err_ << "scene " << quoteScriptString(startName_) << " could not be built\n";
        return false;
    }
    return true;
}

// The window must come first because the GL backend looks up its functions through it. On failure
// `error` holds the reason, and whatever was already opened is left for the destructor.
bool Run::openWindow(std::string& error) {
    WindowConfig config;
    config.width = o_.width;
    config.height = o_.height;
    // A scripted run presents as fast as it can: its clock is the fixed step, not the display.
    config.vsync = o_.script.empty();
    window_ = Window::open(config, error);
    if (!window_) return false;
    gl_ = GlBackend::create(&Window::glProcAddress, error);
    if (!gl_) return false;
    // The window system may grant another size than the one requested, so the real size replaces
    // the one run() took from the options.
    const glm::ivec2 size = window_->size();
    Screen::setSize(size.x, size.y);
    Screen::setDisplay(window_->displayResolution(), window_->displayDpi());
    // Ownership passes to AudioSystem only once the device has opened. Otherwise the object dies
    // at the end of this function and the run goes on, since missing sound is no reason to refuse
    // a window.
    auto audio = std::make_unique<SdlAudioOutput>(AudioSystem::mixer());
    if (audio->open()) AudioSystem::setOutput(std::move(audio));
    else Log::warn("audio: no output device, running silent");
    return true;
}

// Runs ahead of engine_.step(), so input that arrived since the last frame is already recorded
// when the new frame begins.
void Run::pumpWindow() {
    std::vector<WindowEvent> events;
    window_->pollEvents(events);
    for (const WindowEvent& e : events) {
        switch (e.type) {
        // The current frame still runs to its end, because step() looks at quit requests only
        // after the engine has stepped.
        case WindowEventType::Quit: Os::quit(); break;
        case WindowEventType::Resized: Screen::setSize(e.size.x, e.size.y); break;
        case WindowEventType::Minimized:
            engine_.setAppPaused(true);
            StoredSettings::onAppPause();
            break;
        case WindowEventType::Restored: engine_.setAppPaused(false); break;
        case WindowEventType::FocusGained: engine_.setAppFocused(true); break;
        case WindowEventType::FocusLost:
            engine_.setAppFocused(false);
            // Releases that happen while another window has the focus are not delivered here, so
            // without this a held key would stay down.
            Input::releaseAll();
            break;
        case WindowEventType::KeyDown:
            // F11 is kept from the game as a key press. Repeats are dropped in both branches, so
            // holding F11 toggles once and holding another key gives one keyDown.
            if (e.key == Key::F11 && !e.repeat) window_->toggleFullscreen();
            else if (!e.repeat) Input::keyDown(e.key);
            break;
        case WindowEventType::KeyUp: Input::keyUp(e.key); break;
        case WindowEventType::MouseDown: Input::mouseDown(e.button, e.position); break;
        case WindowEventType::MouseUp: Input::mouseUp(e.button, e.position); break;
        case WindowEventType::MouseMove: Input::mouseMove(e.position); break;
        case WindowEventType::MouseWheel: Input::mouseWheel(e.delta); break;
        case WindowEventType::Touch: {
            // Finger ids from the window system can be large, so the remainder folds them into 0
            // to maxTouchId. If the limit were 9, id 23 would become 3, in every phase of that
            // touch.
            const int id = static_cast<int>(e.touchId % (ScriptLimits::maxTouchId + 1));
            if (e.phase == TouchPhase::Began) Input::touchDown(id, e.position);
            else if (e.phase == TouchPhase::Moved) Input::touchMove(id, e.position);
            else if (e.phase == TouchPhase::Ended) Input::touchUp(id, e.position);
            else if (e.phase == TouchPhase::Cancelled) Input::touchCancel(id);
            break;
        }
        }
    }
}

// Does nothing headless, where renderSystems_ stays null. It makes no present() call, so a
// screenshot can draw outside the normal frame.
void Run::renderFrame() {
    if (renderSystems_) renderSystems_->render->renderNow();
}

// False tells the loops in run() to stop. The frame in which the quit was asked for has then been
// completed.
bool Run::step() {
    if (window_) pumpWindow();
    engine_.step();
    if (Os::quitRequested() || engine_.quitRequested()) quitRequested_ = true;
    return !quitRequested_;
}

// Reached only by runs that got as far as playing; the early returns in run() skip it. The
// screenshot and the hash come after the quit handlers, so both reflect what those handlers
// changed.
void Run::finish() {
    // onAppQuit reaches every component at the end of the last frame, then the settings are checkpointed.
    engine_.notifyQuit();
    StoredSettings::onQuit();
    if (!o_.screenshot.empty()) {
        if (!window_) {
            out_ << "screenshot: a headless run has no GL frame, nothing written to "
                 << quoteScriptString(o_.screenshot) << "\n";
        } else {
            renderFrame();
            std::string error;
            if (!window_->screenshot(o_.screenshot, error)) err_ << Log::oneLine(error) << "\n";
        }
    }
    if (o_.stateHash) out_ << "state-hash: " << stateHashText() << "\n";
}

// Exit code 2 covers each refusal on the way to the first frame; after that the code is 0 or
// whatever the script runner returns.
int Run::run() {
    Log::setLevel(o_.logLevel);
    // The bot comes from the layers above the engine; without one, say so instead of ignoring the flag.
    if (o_.autoplay && !setup_.startAutoplay)
        return problem("--autoplay: the self-playing bot is not available in this build");
    if (o_.autoplay && !o_.script.empty()) return problem("--autoplay and --script cannot be used together");
    registerEngineTypes();
    if (setup_.registerTypes) setup_.registerTypes();

    dataDir_ = o_.dataDir.empty() ? defaultDataDir() : o_.dataDir;
    std::error_code ec;
    // The error code is not consulted here. The is_directory test below decides, so a directory
    // that already existed passes as well.
    fs::create_directories(dataDir_, ec);
    if (!fs::is_directory(dataDir_, ec)) return problem("data directory '" + dataDir_ + "' cannot be created");

    // Needs only the data directory and the clock. Os::configure comes before Os::now(), so --now
    // decides the time the list is made for, and the function returns before settings, services or
    // a window are opened.
    if (o_.notifications) {
        Os::configure(osOptions(o_));
        Notifications notifications{fs::path(dataDir_)};
        const auto lines = notifications.describe(Os::now());
        if (lines.empty()) out_ << "no pending notifications\n";
        for (const auto& line : lines) out_ << Log::oneLine(line) << "\n";
        return 0;
    }

    Resources::setRoots(Resources::defaultRoots());

    std::string error;
    if (setup_.installScenes) {
        if (!setup_.installScenes(error)) return problem(error);
    } else {
        SceneFiles::install();
        if (!SceneFiles::loadBuildList(&error)) return problem(error);
    }
    if (!o_.scene.empty()) {
        if (SceneManager::buildIndexOf(o_.scene) < 0)
            return problem("unknown scene '" + o_.scene + "': it is not in the build list");
        startName_ = o_.scene;
    } else if (!SceneManager::buildList().empty()) {
        startName_ = SceneManager::buildList().front();
    }

    ScriptResult script;
    // Prepared before anything is opened, so a faulty script ends the run without playing a frame,
    // and all its errors are printed rather than just the first.
    if (!o_.script.empty()) {
        RegistryScriptEnvironment environment;
        script = prepareScript(o_.script, environment);
        if (!script.ok()) {
            for (const auto& line : script.errors) err_ << line << "\n";
            return 2;
        }
    }

    if (!o_.headless && !hasDisplay())
        return problem("no display found; run with --headless to play without a window");

    StoredSettings::open(dataDir_);
    Screen::setSize(o_.width, o_.height);
    freshState();
    if (!o_.headless && !openWindow(error))
        return problem("cannot open a window: " + error + " (run with --headless to play without one)");
    // Only a window without a script or the bot follows the wall clock; everything else steps 1/60 s, so
    // the bot plays the same game in the window as headless.
    engine_.useWallClock(window_ && o_.script.empty() && !o_.autoplay);
    engine_.addSystem(Phase::Input, [] { Input::beginFrame(); });
    installEngineSystems(engine_);
    // The render step draws through GL in a window; headless it is installed but idle (Null backend).
    if (gl_) renderSystems_ = installRenderSystems(engine_, *gl_);
    else headlessRender_ = std::make_unique<HeadlessRender>(engine_);
    if (setup_.installSystems) setup_.installSystems(engine_);
    if (window_) engine_.addSystem(Phase::Audio, [this] { window_->present(); });

    int code = 0;
    if (!o_.script.empty()) {
        Log::startCapture(); // for `expect log contains`
        ScriptHooks hooks;
        hooks.dataDir = dataDir_;
        bool started = false;
        // The hooks capture locals by reference, which holds because the runner lives and finishes
        // inside this block.
        hooks.startScene = [&] { started = startScene() || started; };
        hooks.restart = [&] {
            freshState();
            // Without clearing, a sound started before the restart would still count as played
            // after it.
            if (NullAudioOutput* log = AudioSystem::nullOutput()) log->clear();
        };
        // If there is no null output there is no log to search, and the answer is false.
        hooks.soundPlayed = [](const std::string& clip) {
            NullAudioOutput* log = AudioSystem::nullOutput();
            return log && log->countStarted(clip) > 0;
        };
        hooks.aimAt = &scriptAimPoint;
        hooks.screenshot = [this](const std::string& file) -> std::string {
            if (!window_) return "screenshot " + quoteScriptString(file) + ": a headless run has no GL frame, nothing written";
            renderFrame();
            std::string error;
            if (!window_->screenshot(file, error)) return Log::oneLine(error);
            return "screenshot " + quoteScriptString(file) + " written";
        };
        ScriptRunner runner(engine_, script.script, std::move(hooks), out_);
        code = runner.run();
        Log::stopCapture();
    } else {
        if (!startScene()) return 2;
        // Cannot be empty here: the check at the top of run() refused --autoplay without this
        // hook.
        if (o_.autoplay) setup_.startAutoplay();
        if (o_.frames) {
            for (std::int64_t i = 0; i < *o_.frames && step(); ++i) {
            }
        } else if (o_.seconds) {
            // Sixty additions of 1/60 can land a hair under 1.0, which would let one more frame
            // through. The margin of 1e-9 makes a one-second run stop at 60 steps.
            const double end = Time::realTime() + *o_.seconds - 1e-9;
            while (Time::realTime() < end && step()) {
            }
        } else {
            while (step()) {
            }
        }
    }
    finish();
    return code;
}

} // namespace

void installEngineSystems(Engine& engine) {
    // Every subsystem plugs its steps into the frame here. The render step is installed by the run,
    // which chooses its backend (GL in a window, Null headless).
    installPhysicsSystem(engine);
    installAnimationSystems(engine);
    installAudioSystem(engine);
}

// The Run is a local, so its teardown is complete before the caller gets the exit code, on error
// paths too.
int runApp(const AppOptions& options, const AppSetup& setup, std::ostream& out, std::ostream& err) {
    Run run(options, setup, out, err);
    return run.run();
}

} // namespace engine
