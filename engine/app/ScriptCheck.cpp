/*
 * Looks up names from a parsed script in a ScriptEnvironment, so that mistakes surface without
 * running a command. prepareScript loads the file and hands it to checkScript when parsing
 * succeeded; a Checker then visits the commands in order, sends the names it can verify to the
 * matching environment query and gathers the messages. Commands with nothing to verify pass
 * through.
 */
#include "engine/app/ScriptCheck.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

// Keeps a reference to the environment, which must outlive it. command() sets line_ before
// anything else because report() stamps that number on its messages.
class Checker {
public:
    Checker(const Script& script, const ScriptEnvironment& environment)
        : file_(Log::oneLine(script.file)), environment_(environment) {}

    void command(const ScriptCommand& command) {
        line_ = command.line;
        using namespace script;
        const ScriptAction& action = command.action;
        if (auto* load = std::get_if<Load>(&action)) scene(load->scene);
        else if (auto* wait = std::get_if<WaitUntil>(&action)) condition(wait->condition);
        else if (auto* expect = std::get_if<Expect>(&action)) condition(expect->condition);
        else if (auto* set = std::get_if<Set>(&action)) member(set->member, MemberUse::Assign, set->values);
        else if (auto* get = std::get_if<Get>(&action)) member(get->member, MemberUse::Read, {});
        else if (auto* call = std::get_if<Call>(&action)) {
            std::string error;
            if (!environment_.checkMethod(call->target, call->method, call->args, error))
                report(error.empty() ? "cannot call " + toText(MemberRef{call->target, {{call->method, -1}}})
                                     : error);
        } else if (auto* key = std::get_if<Key>(&action)) {
            if (!environment_.hasKey(key->name)) report("unknown key name " + quoteScriptString(key->name));
        }
    }

    std::vector<std::string> errors;

private:
    std::string file_;
    const ScriptEnvironment& environment_;
    int line_ = 0;

    // After maxErrors (50) entries one closing line is added; that makes the size 51, which
    // matches neither branch, so later problems are dropped.
    void report(const std::string& message) {
        if (errors.size() < ScriptLimits::maxErrors)
            errors.push_back(file_ + ":" + std::to_string(line_) + ": " + Log::oneLine(message));
        else if (errors.size() == ScriptLimits::maxErrors)
            errors.push_back(file_ + ": too many errors, stopped reporting");
    }
    void scene(const std::string& name) {
        if (!environment_.hasScene(name))
            report("scene " + quoteScriptString(name) + " is not in the build list");
    }
    void member(const MemberRef& ref, MemberUse use, const std::vector<ScriptValue>& values) {
        std::string error;
        if (!environment_.checkMember(ref, use, values, error))
            report(error.empty() ? "unknown member " + toText(ref) : error);
    }
    // The negated flag is not consulted: expect not scene "X" still needs X in the build list, so
    // a misspelt name cannot pass as a scene that is merely not loaded.
    void condition(const ScriptCondition& c) {
        using Kind = ScriptCondition::Kind;
        switch (c.kind) {
        case Kind::Scene: scene(c.text); break;
        case Kind::Member: member(c.member, MemberUse::Compare, c.values); break;
        case Kind::Ad:
            if (!environment_.hasAdKind(c.text)) report("unknown ad kind '" + c.text + "'");
            break;
        default: break;
        }
    }
};

} // namespace

std::vector<std::string> checkScript(const Script& script, const ScriptEnvironment& environment) {
    Checker checker(script, environment);
    for (const auto& command : script.commands) checker.command(command);
    // errors is a member of a local object, so without std::move the return would copy it.
    return std::move(checker.errors);
}

ScriptResult prepareScript(const std::string& path, const ScriptEnvironment& environment) {
    ScriptResult result = loadScript(path);
    if (result.ok()) result.errors = checkScript(result.script, environment);
    return result;
}

} // namespace engine
