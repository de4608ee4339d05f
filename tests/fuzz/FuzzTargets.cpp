/*
 * Turns raw bytes into input for four parts of the program and aborts when a property fails. The
 * caller looks up a target by name and calls the returned function with a buffer. The scene and
 * script targets share one engine that is built on first use, while the settings target works on a
 * real directory and the command-line target needs no setup. Many inputs run in one process, so
 * each target sets up the state it depends on before using it.
 */
#include "tests/fuzz/FuzzTargets.h"

#include "engine/anim/AnimationSystems.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptCheck.h"
#include "engine/app/ScriptRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene_io/SceneFiles.h"
#include "engine/scene_io/SceneReader.h"
#include "engine/storage/StoredSettings.h"
#include "game/GameTypes.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fuzzing {
namespace {

namespace fs = std::filesystem;

/// A property that must hold for every input; a failure is a finding, reported like a crash.
void require(bool holds, const char* what) {
    // Ends in abort() rather than assert(), so the check also works in builds that define NDEBUG.
    if (holds) return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

/// Engine and game types, the asset roots and a build list: set up once per process, since the
/// registry is process-wide.
engine::Engine& world() {
    // The engine is created on the first call and never deleted, so no engine teardown runs at
    // process exit.
    static engine::Engine* e = [] {
        engine::Log::setLevel(engine::LogLevel::Off);
        engine::registerEngineTypes();
        game::registerGameTypes();
        engine::Resources::setRoots({GUNRAIL_ASSET_DIR, GUNRAIL_BAKED_DIR});
        engine::SceneFiles::registerTemplateLoader();
        auto* made = new engine::Engine();
        engine::installAnimationSystems(*made);
        engine::installAudioSystem(*made);
        engine::installPhysicsSystem(*made);
        return made;
    }();
    return *e;
}

std::string text(const std::uint8_t* data, std::size_t size) {
    // The length is passed explicitly, so NUL bytes inside the input are kept and no terminator is
    // needed.
    return std::string(reinterpret_cast<const char*>(data), size);
}

} // namespace

void sceneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& e = world();
    e.reset();
    const std::string scene = text(data, size);
    // The loader holds a reference to the local scene string. It must be removed before this
    // function returns, or a later load would read a destroyed string.
    engine::SceneManager::setLoader([&scene](const std::string&) {
        return engine::SceneReader::buildScene(scene, "fuzz.json");
    });
    engine::SceneManager::setBuildList({"Fuzz"});
    // A refused scene is a normal outcome; frames run only when the load succeeded.
    if (engine::SceneManager::loadNow("Fuzz")) e.runFrames(3);
    e.reset();
    engine::SceneManager::setLoader(nullptr);
}

void scriptInput(const std::uint8_t* data, std::size_t size) {
    // Called for its side effect: the type registry must be filled before the script is checked
    // against it.
    world();
    // Replaces the list that sceneInput leaves behind when both targets run in one process.
    engine::SceneManager::setBuildList({"Start", "Level_1", "Game Over"});
    const engine::ScriptResult parsed = engine::parseScript("fuzz.script", text(data, size));
    if (!parsed.ok()) return;
    engine::RegistryScriptEnvironment environment;
    (void)engine::checkScript(parsed.script, environment);
    for (const engine::ScriptCommand& command : parsed.script.commands) {
        const std::string line = engine::toText(command.action);
        const engine::ScriptResult again = engine::parseScript("again.script", line);
        // The size is checked before the next line indexes the first command. Text that parses
        // into two commands also fails here.
        require(again.ok() && again.script.commands.size() == 1, "a command written back does not parse");
        require(again.script.commands[0].action == command.action, "a command written back parses differently");
    }
}

void settingsInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path base = [] {
        std::string pattern = (fs::temp_directory_path() / "gunrail-fuzz-XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place, so it needs the string's
        // own writable buffer.
        require(mkdtemp(pattern.data()) != nullptr, "cannot make a temporary directory");
        return fs::path(pattern);
    }();
    // A fuzzer starts many processes; none leaves its directory behind. Registered after `base` is
    // made, so it runs before `base` goes away.
    static const bool removedAtExit = std::atexit([] {
        // The error_code overload reports failure without throwing a filesystem error, which
        // matters in an exit handler, where an escaping exception ends in std::terminate.
        std::error_code ec;
        fs::remove_all(base, ec);
    }) == 0;
    (void)removedAtExit;
    const fs::path dir = base / "data";
    // Clears leftovers, so the result depends on this input alone and not on what an earlier one
    // stored.
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        // The inner scope closes the stream and flushes the bytes before the store opens the file.
        std::ofstream out(dir / "settings.db", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::SettingsOptions options;
    options.damagedStamp = [] { return std::string("fuzz"); };
    {
        // This store is destroyed at the end of its scope, before a second one opens the same
        // directory. The values checked there must therefore come from disk.
        engine::SettingsStore store(dir, options);
        store.forEach([](const std::string&, const engine::SettingValue&) {});
        (void)store.getInt("Level");
        (void)store.getString("Level");
        store.setInt("fuzz.level", 7);
        store.setString("fuzz.name", "value");
        require(store.getInt("fuzz.level") == 7, "a set value does not read back");
        require(store.save(), "the store is not healthy after open and save");
    }
    {
        // Whatever the file held, the store reopens with what was just written.
        engine::SettingsStore store(dir, options);
        // Both the number and the text must survive, even when the input was not a usable settings
        // file.
        require(store.healthy() && store.getInt("fuzz.level") == 7 && store.getString("fuzz.name") == "value",
                "a saved value is lost on reopening");
    }
    fs::remove_all(dir);
}

void commandLineInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        // A separator always ends an argument, even an empty one: "a\n\nb" gives "a", "" and "b",
        // while "a\n" gives just "a". Text after the last separator is added below the loop.
        if (c == '\0' || c == '\n') {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) args.push_back(current);
    const engine::CommandLineResult r = engine::parseCommandLine(args);
    // Both checks apply only when the run is refused: the user must get a message, and the exit
    // code must be 0 or 2.
    require(r.run || !r.message.empty(), "a refused command line says nothing");
    require(r.run || r.exitCode == 0 || r.exitCode == 2, "a refused command line exits with an odd code");
}

// The match is exact and case-sensitive. The replay test also uses these names as its directory
// names, so a renamed target needs its input directories renamed too. Callers must test for null
// before calling the result.
Entry entryNamed(std::string_view target) {
    if (target == "scene") return &sceneInput;
    if (target == "script") return &scriptInput;
    if (target == "settings") return &settingsInput;
    if (target == "command_line") return &commandLineInput;
    return nullptr;
}

} // namespace fuzzing
