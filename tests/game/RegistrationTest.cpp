// Every component class declared under game/ must be registered, or scenes and scripts cannot name it.
#include "engine/core/Registry.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

/// Names of classes declared as "class Name : public engine::Component" (or another game component)
/// in a header. A small scan over tokens, enough for our one-class-per-header layout.
std::vector<std::string> declaredComponents(const std::string& text) {
    std::vector<std::string> names;
    std::istringstream in(text);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);
    for (std::size_t i = 0; i + 4 < tokens.size(); ++i) {
        if (tokens[i] != "class") continue;
        const std::string& name = tokens[i + 1];
        if (tokens[i + 2] == ":" && tokens[i + 3] == "public") {
            const std::string& base = tokens[i + 4];
            if (base.find("Component") != std::string::npos || base.rfind("game::", 0) == 0 ||
                (!base.empty() && std::isupper(static_cast<unsigned char>(base[0]))))
                names.push_back(name);
        }
    }
    return names;
}

TEST(RegistrationTest, EveryGameComponentIsRegistered) {
    game::registerGameTypes();
    const auto& registry = engine::TypeRegistry::instance();
    const std::filesystem::path root = std::filesystem::path(GUNRAIL_SOURCE_DIR) / "game";
    ASSERT_TRUE(std::filesystem::exists(root));
    int seen = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".h") continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        for (const std::string& name : declaredComponents(text.str())) {
            ++seen;
            EXPECT_NE(registry.find(name), nullptr) << name << " in " << entry.path().filename() << " is not registered";
        }
    }
    EXPECT_GT(seen, 0);
}

} // namespace
