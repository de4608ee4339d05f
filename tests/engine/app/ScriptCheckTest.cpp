/*
 * Checks how a parsed script is held against an environment that knows the scenes, keys, ad kinds,
 * members and methods. A fake environment answers from small tables and records the member and
 * method questions, so a test can compare the error list as well as what was asked. The `check`
 * helper expects the text to parse before names are looked at. The last test goes through a file
 * with `prepareScript`, where the same order means that a syntax error hides the name errors.
 */
#include "engine/app/ScriptCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>
#include <set>

using namespace engine;

namespace {

// A registry in miniature: two component types with typed fields, one method, and the object
// properties every path target has.
class FakeEnvironment : public ScriptEnvironment {
public:
    // The kinds differ in which script values they accept, which `checkMember` decides. An
    // `IntList` takes no value as a whole, just through an index.
    enum class Type { Bool, Int, Float, String, IntList };

    // `std::less<>` lets the set be searched with a `string_view` without building a `std::string`
    // first.
    std::set<std::string, std::less<>> scenes = {"Main Menu", "Level_1"};
    std::map<std::string, std::map<std::string, Type>, std::less<>> types = {
        {"TrainController", {{"speed", Type::Float}, {"nodeIndex", Type::Int}, {"startIndexes", Type::IntList}}},
        {"HudCameraScript", {{"isStoped", Type::Bool}}},
    };
    std::map<std::string, Type> objectProperties = {{"active", Type::Bool}, {"name", Type::String}};
    // The query methods are const, so the log has to be mutable for them to append to it.
    mutable std::vector<std::string> calls; ///< every query, to show which use each command makes

    bool hasScene(std::string_view name) const override { return scenes.count(name) > 0; }
    bool hasKey(std::string_view name) const override { return name == "Escape" || name == "A"; }
    bool hasAdKind(std::string_view kind) const override { return kind == "interstitial" || kind == "banner_show"; }

    // Finds the type behind the first step's name, then tests the values against it. A read passes
    // no values, so for it the member merely has to exist. `error` is filled before each false
    // return.
    bool checkMember(const MemberRef& member, MemberUse use, const std::vector<ScriptValue>& values,
                     std::string& error) const override {
        // Indexed by the number of the enum value, so the order of the words must follow the order
        // of `MemberUse`.
        static const char* uses[] = {"read", "assign", "compare"};
        calls.push_back(std::string(uses[static_cast<int>(use)]) + " " + toText(member) + " " +
                        std::to_string(values.size()));
        const std::string& name = member.steps[0].name;
        std::optional<Type> type;
        // A target without a type is a bare object path such as "HUD/Fire", so the name is looked
        // up among the object properties. With a type, the component table decides and the path
        // plays no part.
        if (member.target.type.empty()) {
            if (auto it = objectProperties.find(name); it != objectProperties.end()) type = it->second;
        } else {
            auto t = types.find(member.target.type);
            if (t == types.end()) {
                error = "unknown type '" + member.target.type + "'";
                return false;
            }
            if (auto it = t->second.find(name); it != t->second.end()) type = it->second;
        }
        if (!type) {
            error = "no member '" + name + "'";
            return false;
        }
        // `startIndexes[1]` arrives as two steps, the name and then index 1, and from there on
        // counts as a single int. Named steps carry index -1, so a member name after the list does
        // not pass as an element.
        if (*type == Type::IntList && member.steps.size() == 2 && member.steps[1].index >= 0) type = Type::Int;
        for (const auto& v : values) {
            // A float field takes whole numbers too, so `speed 2` fits. An int field refuses
            // fractions and anything above 2147483647, so `nodeIndex 3000000000` does not, and a
            // bool field refuses 1.
            bool fits = (*type == Type::Bool && std::holds_alternative<bool>(v)) ||
                        (*type == Type::String && std::holds_alternative<std::string>(v)) ||
                        (*type == Type::Float && !std::holds_alternative<bool>(v) &&
                         !std::holds_alternative<std::string>(v)) ||
                        (*type == Type::Int && std::holds_alternative<std::int64_t>(v) &&
                         std::get<std::int64_t>(v) <= std::numeric_limits<std::int32_t>::max());
            if (!fits) {
                error = toText(member) + " cannot take " + toText(v);
                return false;
            }
        }
        return true;
    }

    bool checkMethod(const ScriptTarget& target, std::string_view method, const std::vector<ScriptValue>& args,
                     std::string& error) const override {
        // Logged before the call is judged, so refused calls leave an entry as well.
        calls.push_back("call " + toText(target) + "." + std::string(method) + " " + std::to_string(args.size()));
        if (target.type != "HudCameraScript" || method != "updateHealthBar") {
            error = "no method '" + std::string(method) + "'";
            return false;
        }
        if (args.size() != 2) {
            error = "updateHealthBar takes 2 arguments, got " + std::to_string(args.size());
            return false;
        }
        return true;
    }
};

std::vector<std::string> check(const std::string& text, const FakeEnvironment& environment) {
    ScriptResult parsed = parseScript("c.script", text);
    // The streamed text is evaluated just when the expectation fails, so `errors[0]` is not
    // touched while the list is empty.
    EXPECT_TRUE(parsed.ok()) << parsed.errors[0];
    return checkScript(parsed.script, environment);
}

TEST(ScriptCheckTest, ValidNamesPassAndEachUseIsAskedForWhatItDoes) {
    FakeEnvironment environment;
    auto errors = check("load \"Level_1\"\n"
                        "wait until scene \"Main Menu\" within 5s\n"
                        "set TrainController.speed 2\n"
                        "get \"HUD:TrainController\".startIndexes[1]\n"
                        "expect \"HUD/Fire\".active == true\n"
                        "expect not TrainController.nodeIndex >= 3\n"
                        "call \"HUD:HudCameraScript\".updateHealthBar 40 200\n"
                        "key tap Escape\n"
                        "expect no ad banner_show\n"
                        "tap \"Anything/At/All\"\n",
                        environment);
    EXPECT_TRUE(errors.empty()) << errors[0];
    // Five of the ten lines ask about a member or method. The trailing number counts the values: 0
    // for `get`, 1 for `set` and the comparisons, 2 for the call. The tap leaves neither an entry
    // nor an error, although its path appears nowhere in the fake.
    EXPECT_EQ(environment.calls,
              (std::vector<std::string>{"assign TrainController.speed 1", "read \"HUD:TrainController\".startIndexes[1] 0",
                                        "compare \"HUD/Fire\".active 1", "compare TrainController.nodeIndex 1",
                                        "call \"HUD:HudCameraScript\".updateHealthBar 2"}));
}

TEST(ScriptCheckTest, UnknownNamesAndUnfitValuesAreReportedWithTheirLines) {
    FakeEnvironment environment;
    auto errors = check("load \"Level_9\"\n"
                        "expect not scene \"Credits\"\n"
                        "set Train.speed 2\n"
                        "get TrainController.speeed\n"
                        "set TrainController.nodeIndex 3000000000\n"
                        "expect HudCameraScript.isStoped == 1\n"
                        "call \"HUD:HudCameraScript\".updateHealthBar 40\n"
                        "call TrainController.fly\n"
                        "key tap Hyperspace\n"
                        "wait until ad rewarded within 1s\n"
                        "wait until TrainController.speed > 1 within 1s\n",
                        environment);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "c.script:1: scene \"Level_9\" is not in the build list",
                          "c.script:2: scene \"Credits\" is not in the build list",
                          "c.script:3: unknown type 'Train'",
                          "c.script:4: no member 'speeed'",
                          "c.script:5: TrainController.nodeIndex cannot take 3000000000",
                          "c.script:6: HudCameraScript.isStoped cannot take 1",
                          "c.script:7: updateHealthBar takes 2 arguments, got 1",
                          "c.script:8: no method 'fly'",
                          "c.script:9: unknown key name \"Hyperspace\"",
                          "c.script:10: unknown ad kind 'rewarded'",
                      }));
}

TEST(ScriptCheckTest, EnvironmentMessagesStayOnOneLine) {
    // Replaces the member lookup with a fixed refusal, so `A.b` need not exist in the tables.
    struct Multiline : FakeEnvironment {
        bool checkMember(const MemberRef&, MemberUse, const std::vector<ScriptValue>&,
                         std::string& error) const override {
            error = "first\nsecond";
            return false;
        }
    } environment;
    auto errors = check("get A.b\n", environment);
    // The line break comes out as a backslash and an `n`, so one error still takes one line of
    // output.
    EXPECT_EQ(errors, (std::vector<std::string>{"c.script:1: first\\nsecond"}));
}

TEST(ScriptCheckTest, PrepareReportsParseProblemsBeforeNames) {
    FakeEnvironment environment;
    auto dir = std::filesystem::temp_directory_path() / ("gunrail-check-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "s.script").string();
    // The temporary stream closes at the end of the statement, so the text is on disk when
    // `prepareScript` opens the file. Opening it again below replaces the old content.
    std::ofstream(file) << "load \"Nowhere\"\n";
    EXPECT_EQ(prepareScript(file, environment).errors,
              (std::vector<std::string>{file + ":1: scene \"Nowhere\" is not in the build list"}));
    std::ofstream(file) << "load \"Nowhere\"\nwait\n";
    EXPECT_EQ(prepareScript(file, environment).errors,
              (std::vector<std::string>{file + ":2: expected a wait like 2s or 250ms, got end of line"}));
    std::ofstream(file) << "load \"Level_1\"\n";
    EXPECT_TRUE(prepareScript(file, environment).ok());
    std::filesystem::remove_all(dir);
}

} // namespace
