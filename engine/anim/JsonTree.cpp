/*
 * Turns the reader's success flag and error text into exceptions, so a caller gets either a
 * complete JSON tree or a JsonError.
 */
#include "engine/anim/JsonTree.h"

#include <fstream>
#include <sstream>

namespace engine {

JsonNode parseJsonOrThrow(const std::string& text, const std::string& file) {
    JsonNode root;
    std::string error;
    if (!parseJson(text, file, root, error)) throw JsonError(error);
    return root;
}

std::string readTextFile(const std::string& path, const std::string& label) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw JsonError(label + ":1: cannot be read");
    std::ostringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

void failAt(const std::string& label, const JsonNode& node, const std::string& message) {
    throw JsonError(label + ":" + std::to_string(node.line) + ": " + message);
}

} // namespace engine
