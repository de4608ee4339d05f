// The app run in-process: a small build list of scenes made in code, scripts written to a temporary
// folder, and the exit code and printed lines checked.
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/StoredSettings.h"
#include "tests/engine/services/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

#include <fstream>
#include <sstream>

namespace {

using namespace engine;

/// Reads a stored setting and makes one random choice when it starts; counts ad events it hears.
class ScriptProbe : public Component {
public:
    // The value -1 marks a probe whose onReady has not run: a level that was never stored reads as
    // 0, and random choices here start at 0.
    int level = -1;
    int choice = -1;
    int adEvents = 0;
    static int instancesReady;

    void onReady() override {
        level = StoredSettings::getInt("Level");
        choice = Random::range(0, 1000);
        ++instancesReady;
        // The probe passes itself as the subscriber, which ties the subscription to an object that
        // may be destroyed before an event arrives.
        AppServices::adEvents().subscribe(this, [this](AdEvent) { ++adEvents; });
    }
    void showInterstitial(int placement) {
        // The services can be absent, and then the call does nothing.
        if (Services* s = AppServices::current()) s->ads.showInterstitial(placement);
    }
    int twice(int v) { return v * 2; }
    // Scripts address these fields by the names listed here, as in "ScriptProbe.level", and the
    // methods below in the same way after "call".
    void fields(FieldVisitor& v) {
        FIELD(v, level);
        FIELD(v, choice);
        FIELD(v, adEvents);
    }
    static void methods(MethodTable<ScriptProbe>& t) {
        METHOD(t, showInterstitial);
        METHOD(t, twice);
    }
};
int ScriptProbe::instancesReady = 0;

struct AppRun {
    int code = 0;
    std::string out, err;
};

class AppTest : public ::testing::Test {
protected:
    services_test::TempDir dir;

    /// The layers' bot hook for --autoplay; empty in most tests, as in a build without a bot.
    std::function<void()> autoplay;

    AppSetup setup() {
        AppSetup s;
        // Copied when run() builds the setup, so a test has to assign autoplay before it calls
        // run().
        s.startAutoplay = autoplay;
        s.registerTypes = [] { TypeRegistry::instance().add<ScriptProbe>("ScriptProbe"); };
        s.installScenes = [](std::string&) {
            SceneManager::setBuildList({"Start", "Other"});
            // Every scene gets a probe, so a scene change gives a fresh one that runs onReady
            // again. Only Start has the active "Hud"; any other scene gets an inactive object
            // called "Other".
            SceneManager::setLoader([](const std::string& name) {
                SceneObject* o = SceneObject::create("Probe");
                o->addComponent<ScriptProbe>();
                SceneObject::create(name == "Start" ? "Hud" : "Other")->setActive(name == "Start");
                return true;
            });
            return true;
        };
        return s;
    }

    std::string script(const std::string& text, const std::string& name = "s.script") {
        const auto path = dir.path / name;
        // Binary mode writes the text byte for byte, which matters for control characters in the
        // fuzzed scripts. The stream is a temporary and closes at the end of this statement, so
        // the file is complete before the app reads it.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // Runs the app once and returns its exit code and both outputs. All runs of one test share the
    // same data folder, so stored settings carry over from one run to the next; each test has a
    // folder of its own. addDataDir is false for the test that supplies its own folder.
    AppRun run(std::vector<std::string> args, bool addDataDir = true) {
        if (addDataDir) {
            args.push_back("--data-dir");
            args.push_back((dir.path / "data").string());
        }
        AppRun r;
        const CommandLineResult parsed = parseCommandLine(args);
        // A command line that is refused or needs no run ends here. Its message is handed back as
        // error output, so tests read both kinds of failure in the same way.
        if (!parsed.run) {
            r.code = parsed.exitCode;
            r.err = parsed.message;
            return r;
        }
        std::ostringstream out, err;
        r.code = runApp(parsed.options, setup(), out, err);
        r.out = out.str();
        r.err = err.str();
        // The loader and the build list are static and are cleared so that nothing of this run
        // reaches the next.
        SceneManager::setLoader(nullptr);
        SceneManager::setBuildList({});
        return r;
    }
    AppRun runScript(const std::string& text, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--headless", "--script", script(text)};
        args.insert(args.end(), extra.begin(), extra.end());
        return run(args);
    }
};

TEST_F(AppTest, PreludeSettingIsReadByOnReadyOfTheStartScene) {
    // The setting comes before the first wait and so must be stored before the start scene is
    // built; otherwise the probe's onReady would read 0 in place of 7.
    const AppRun r = runScript("settings set \"Level\" 7\nwait 1 frames\nexpect ScriptProbe.level == 7\n"
                               "get \"Probe:ScriptProbe\".level\n");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("\"Probe:ScriptProbe\".level = 7"), std::string::npos) << r.out;
}

TEST_F(AppTest, FailedExpectationNamesFileAndLineAndExitsOne) {
    // Nothing stored a level in this fresh folder, so the probe holds 0 and the expectation on the
    // second line is the one reported.
    const AppRun r = runScript("wait 1 frames\nexpect ScriptProbe.level == 3\nexpect scene \"Other\"\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("s.script:2: expected ScriptProbe.level == 3, got ScriptProbe.level = 0"), std::string::npos)
        << r.out;
}

TEST_F(AppTest, WaitUntilTimesOutOnGameTime) {
    const AppRun r = runScript("wait until scene \"Other\" within 0.5s\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("s.script:1: expected scene \"Other\" within 0.5s"), std::string::npos) << r.out;
}

TEST_F(AppTest, RestartResetsStaticsAndObjectsButKeepsStoredSettings) {
    // The 99 is written to the probe's field only, not to the settings. After the restart a new
    // probe reads the stored 4 again, which shows that objects are rebuilt while settings stay.
    const AppRun r = runScript("settings set \"Level\" 4\n"
                               "wait 1 frames\n"
                               "set ScriptProbe.level 99\n"
                               "load \"Other\"\n"
                               "restart\n"
                               "wait 1 frames\n"
                               "expect scene \"Start\"\n"
                               "expect ScriptProbe.level == 4\n"
                               "expect setting \"Level\" == 4\n");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

TEST_F(AppTest, ObjectPropertiesCallsAndInactiveObjects) {
    // Positions compare with a small tolerance: 2.00001 passes as 2, but 2.1 does not. "Hud" must
    // still be found by name after it was switched off.
    const AppRun r = runScript("wait 1 frames\n"
                               "expect \"Hud\".active == true\n"
                               "set \"Hud\".active false\n"
                               "expect \"Hud\".activeInScene == false\n"
                               "set \"Probe\".position 1 2 3\n"
                               "expect \"Probe\".position == 1 2.00001 3\n"
                               "expect \"Probe\".position != 1 2.1 3\n"
                               "call ScriptProbe.twice 21\n"
                               "expect \"Probe:ScriptProbe\".enabled == true\n");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("-> 42"), std::string::npos) << r.out;
}

TEST_F(AppTest, AdEventsArriveInALaterFrameAndSkipDestroyedListeners) {
    // The call itself must raise no event in its own frame. One has arrived a frame later, and
    // after three more seconds there are two.
    AppRun r = runScript("wait 1 frames\n"
                         "call ScriptProbe.showInterstitial 2\n"
                         "expect ScriptProbe.adEvents == 0\n"
                         "wait 1 frames\n"
                         "expect ScriptProbe.adEvents == 1\n"
                         "expect ad interstitial 2\n"
                         "expect no ad interstitial 3\n"
                         "wait 3s\n"
                         "expect ScriptProbe.adEvents == 2\n");
    EXPECT_EQ(r.code, 0) << r.out << r.err;

    // nofill: the failure event goes to a listener that is gone by then.
    r = runScript("ads nofill\nwait 1 frames\ncall ScriptProbe.showInterstitial 0\nload \"Other\"\n"
                  "wait 2 frames\nexpect ad event\n");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

TEST_F(AppTest, SameScriptGivesTheSameStateHashAndAnotherSeedChangesIt) {
    const std::string text = "wait 1 frames\nget ScriptProbe.choice\nwait 0.5s\n";
    // Two runs with one seed must print exactly the same text, hash included. The third changes
    // only the seed, so any difference comes from the random numbers.
    const AppRun a = runScript(text, {"--seed", "5", "--state-hash"});
    const AppRun b = runScript(text, {"--seed", "5", "--state-hash"});
    const AppRun c = runScript(text, {"--seed", "6", "--state-hash"});
    ASSERT_EQ(a.code, 0) << a.out << a.err;
    EXPECT_EQ(a.out, b.out);
    // hashOf keeps everything from the label to the end, while choiceOf takes the first printed
    // line, which is the answer to the script's "get".
    const auto hashOf = [](const std::string& out) { return out.substr(out.find("state-hash: ")); };
    const auto choiceOf = [](const std::string& out) { return out.substr(0, out.find('\n')); };
    EXPECT_NE(choiceOf(a.out), choiceOf(c.out)) << "the seed must change the random choice";
    EXPECT_NE(hashOf(a.out), hashOf(c.out));
}

TEST_F(AppTest, CheckerErrorsExitTwoBeforeAnythingRuns) {
    const AppRun r = runScript("settings set \"Ran\" 1\nwait 1 frames\nexpect ScriptProbe.nothing == 1\n"
                               "load \"Nowhere\"\nset ScriptProbe.level \"text\"\n");
    EXPECT_EQ(r.code, 2);
    for (const char* line : {"s.script:3:", "s.script:4:", "s.script:5:"})
        EXPECT_NE(r.err.find(line), std::string::npos) << line << "\n" << r.err;
    // Nothing ran: the prelude's setting was never stored.
    EXPECT_EQ(runScript("expect setting \"Ran\" absent\n").code, 0);
}

TEST_F(AppTest, BadCommandLineInputExitsTwo) {
    const std::string missing = (dir.path / "missing.script").string();
    std::filesystem::create_directories(dir.path / "locked");
    // Without the write permission no folder can be created inside "locked", which makes the data
    // folder below it unusable.
    std::filesystem::permissions(dir.path / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool root = ::geteuid() == 0; // permissions do not stop root
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"--headless", "--scene", "Nowhere"}, "Nowhere"},
        {{"--headless", "--script", missing}, "missing.script"},
        {{"--headless", "--frames", "-1"}, "--frames"},
        {{"--headless", "--size", "0x0"}, "--size"},
        {{"--headless", "--ads", "sometimes"}, "--ads"},
        {{"--headless", "--bogus"}, "bogus"},
    };
    for (const Case& c : cases) {
        const AppRun r = run(c.args);
        EXPECT_EQ(r.code, 2) << c.args.back();
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        // Bad input gets at most one line of explanation, not a usage text or a trace.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n') <= 1, true) << r.err;
    }
    if (!root) {
        const AppRun r = run({"--headless", "--data-dir", (dir.path / "locked" / "d").string()}, false);
        EXPECT_EQ(r.code, 2);
    }
    // Gives back full access so that the temporary folder can be cleaned up.
    std::filesystem::permissions(dir.path / "locked", std::filesystem::perms::owner_all);
}

TEST_F(AppTest, AutoplayStartsTheBotOnceTheStartSceneIsBuiltOrIsRefusedWithoutOne) {
    // The hook is still empty here, so the option has nothing to start and is refused with a
    // single line.
    AppRun r = run({"--headless", "--autoplay", "--frames", "2"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--autoplay"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;

    int started = 0;
    bool sceneBuilt = false;
    autoplay = [&] {
        ++started;
        // Recorded inside the hook, because only there can the test see whether the scene already
        // existed when the bot was started.
        sceneBuilt = SceneManager::activeName() == "Start" && SceneObject::find("Hud") != nullptr;
    };
    r = run({"--headless", "--autoplay", "--frames", "2"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(sceneBuilt);
    // A script drives the input itself: the two together are refused before anything runs.
    r = runScript("wait 1 frames\n", {"--autoplay"});
    EXPECT_EQ(r.code, 2);
    // The count is still 1 from the run before, so the refused run never called the hook.
    EXPECT_EQ(started, 1);
}

TEST_F(AppTest, QuitEndsTheRunAfterOnAppQuitAndNotificationsAreListed) {
    // The last line would fail if it ran, as the scene is still "Start". Exit code 0 therefore
    // shows that quit ends the script as well.
    EXPECT_EQ(runScript("wait 1 frames\nquit\nexpect scene \"Other\"\n").code, 0);
    const AppRun r = run({"--notifications"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("no pending notifications"), std::string::npos);
}

} // namespace

namespace {

/// Random and mutated script lines through the whole app: the exit code is always 0, 1 or 2 and the
/// sanitizers stay silent. Mutations never add digits, so no line asks for a very long run.
TEST_F(AppTest, FuzzedScriptsExitWithZeroOneOrTwo) {
    // Each seed is a plausible command, so that mutations land close to valid syntax and get
    // further than pure noise would.
    const std::vector<std::string> seeds = {
        "wait 1 frames", "wait 0.1s", "wait real 0.05s", "expect ScriptProbe.level == 0", "set ScriptProbe.level 3",
        "get \"Probe\".position", "tap 10 10", "tap \"Hud\"", "drag 1 2 to 3 4 in 0.05s", "key tap space",
        "touch down 1 5 5", "mouse down left 3 3", "call ScriptProbe.twice 4", "settings set \"K\" \"v\"",
        "settings clear", "ads off", "pause on", "focus off", "expect not scene \"Other\"", "load \"Other\"",
        "restart", "expect ad interstitial 1", "expect log contains \"x\"", "wait until scene \"Start\" within 0.1s",
        "expect \"Probe:ScriptProbe\".enabled == true", "screenshot \"a.png\"", "expect opened \"https://a\"",
        "hold \"Hud\" 0.05s", "expect sound \"Sounds/x\"", "expect \"Probe\".name == \"Probe\" ~ 0.1"};
    // Quotes, operators and control characters are the ones likely to upset a parser. The accented
    // letter takes two bytes in UTF-8 and bytes are picked singly, so lines with broken UTF-8
    // occur too.
    const std::string noise = "\" \\#.:[]~=<>!-xyzé\t\r\x01";
    // The fixed start makes every run produce the same scripts, so a failure can be repeated. A
    // xorshift generator must not start at zero, or it would return zero for ever.
    std::uint64_t state = 0x9e3779b97f4a7c15ull;
    // Returns a number from 0 to n - 1, so n must not be zero.
    auto next = [&](std::uint64_t n) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<std::size_t>(state % n);
    };
    for (int round = 0; round < 40; ++round) {
        std::string text;
        const std::size_t lines = 1 + next(6);
        for (std::size_t i = 0; i < lines; ++i) {
            std::string line = seeds[next(seeds.size())];
            // Makes zero to two edits, so some lines stay as they were. The empty check protects
            // next(line.size()) from a modulo by zero.
            for (std::size_t m = next(3); m > 0 && !line.empty(); --m) {
                const std::size_t at = next(line.size());
                // Removes, inserts or overwrites one byte at the chosen place.
                switch (next(3)) {
                case 0: line.erase(at, 1); break;
                case 1: line.insert(at, 1, noise[next(noise.size())]); break;
                default: line[at] = noise[next(noise.size())]; break;
                }
            }
            text += line + "\n";
        }
        const AppRun r = runScript(text);
        // The script is part of the message, because the mutated text exists nowhere else once the
        // temporary folder is gone.
        EXPECT_TRUE(r.code == 0 || r.code == 1 || r.code == 2) << r.code << "\n" << text;
    }
}

} // namespace
