#pragma once
// What script members name: `Type.field`, `"Path".active`, `"Path:Type".list[2].field`, `Type.static`.
// One walker serves both the checker (before anything runs, on a throw-away instance of the class) and
// the runner (on the live object), so both agree on what exists and which values fit.
#include "engine/app/Script.h"

#include <string>
#include <vector>

namespace engine {

class Component;
class SceneObject;

/// A member's value as scripts see it: one atom for scalars, several for vectors, colours and rects.
using ScriptAtoms = std::vector<ScriptValue>;

/// The first component of a registered type: persistent objects first, then the loaded scene, each in
/// pre-order, inactive objects included. Null when there is none.
Component* findComponentOfType(const std::string& typeName);
/// The object a target names, and the component (null for a plain `"Path"`). False with `error` set
/// when the object or component is missing.
bool resolveTarget(const ScriptTarget& target, SceneObject*& object, Component*& component, std::string& error);

/// Checks a member against the registry (no scene needed). `values` empty: read only.
bool checkScriptMember(const MemberRef& member, bool assign, const std::vector<ScriptValue>& values,
                       std::string& error);
/// Checks a method call against the registry.
bool checkScriptMethod(const ScriptTarget& target, const std::string& method, const std::vector<ScriptValue>& args,
                       std::string& error);

/// Reads a live member; false with `error` (missing object, index out of range...).
bool readScriptMember(const MemberRef& member, ScriptAtoms& out, std::string& error);
bool writeScriptMember(const MemberRef& member, const std::vector<ScriptValue>& values, std::string& error);
/// Calls a method on the live target; `result` is the returned value as text ("none" for void).
bool callScriptMethod(const ScriptTarget& target, const std::string& method, const std::vector<ScriptValue>& args,
                      std::string& result, std::string& error);

/// "3", "(1, 2, 3)", "\"text\"".
std::string atomsText(const ScriptAtoms& atoms);
/// Compares member atoms with script values; ordering needs one number on each side.
bool compareAtoms(const ScriptAtoms& actual, CompareOp op, const std::vector<ScriptValue>& expected, double tolerance);

} // namespace engine
