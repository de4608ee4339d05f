#pragma once
// A test world with the run's services installed as the app installs them: stored settings, ads,
// analytics and the OS layer in a fresh temporary data directory, the product settings file, and the
// ad requests read back from ads.jsonl as "kind placement" lines.
#include "engine/app/AppServices.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/StoredSettings.h"
#include "game/GameTypes.h"
#include "tests/engine/services/TempDir.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace menu_test {

struct MenuWorld {
    explicit MenuWorld(engine::AdPolicy policy = engine::AdPolicy::Fill) {
        game::registerGameTypes();
        engine::TypeRegistry::instance().resetStatics();
        engine::StoredSettings::open(dir.path);
        engine::ServicesOptions options;
        options.dataDirectory = dir.path;
        options.settingsFile = std::string(GUNRAIL_SOURCE_DIR) + "/assets/settings.json";
        options.adPolicy = policy;
        services = std::make_unique<engine::Services>(options);
        engine::AppServices::install(w.engine, *services);
        engine::Input::reset();
        w.engine.addSystem(engine::Phase::Input, [] { engine::Input::beginFrame(); });
    }
    ~MenuWorld() {
        engine::AppServices::uninstall();
        engine::Input::reset();
        engine::StoredSettings::close();
        engine::Time::setTimeScale(1.0f);
        engine::TypeRegistry::instance().resetStatics();
    }

    /// Every ad request of ads.jsonl as its kind and placement: "banner_show 2", "init true".
    std::vector<std::string> adRequests() const {
        std::vector<std::string> out;
        for (const std::string& line : services_test::readLines(dir.path / "ads.jsonl")) {
            auto field = [&](const std::string& key) {
                const std::size_t at = line.find("\"" + key + "\":");
                if (at == std::string::npos) return std::string();
                const std::size_t start = at + key.size() + 3;
                const std::size_t end = line.find_first_of(",}", start);
                std::string v = line.substr(start, end - start);
                if (!v.empty() && v.front() == '"') v = v.substr(1, v.size() - 2);
                return v;
            };
            const std::string kind = field("kind");
            if (kind == "policy" || kind == "event") continue;
            std::string extra = field("placement");
            if (kind == "init") extra = field("consent");
            out.push_back(extra.empty() ? kind : kind + " " + extra);
        }
        return out;
    }
    bool requested(const std::string& request) const {
        const auto all = adRequests();
        return std::find(all.begin(), all.end(), request) != all.end();
    }
    const std::vector<std::string>& analyticsEvents() const { return services->analytics.events(); }
    bool sent(const std::string& event) const {
        const auto& all = analyticsEvents();
        return std::find(all.begin(), all.end(), event) != all.end();
    }

    services_test::TempDir dir;
    testing_support::TestWorld w;
    std::unique_ptr<engine::Services> services;
};

} // namespace menu_test
