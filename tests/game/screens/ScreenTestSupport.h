#pragma once
// Shared set-up for the menu screen tests: a test world on a 1280 x 720 screen with the game's types,
// fresh stored settings, the scenes the screens lead to, and an ad mediation that records requests.
#include "engine/app/Engine.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/services/AdMediation.h"
#include "engine/storage/StoredSettings.h"
#include "game/GameTypes.h"
#include "game/screens/ScreenAds.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace screens_test {

/// Serves every ad and remembers what was asked of it.
class RecordingProvider final : public engine::AdProvider {
public:
    explicit RecordingProvider(std::vector<engine::AdRequest>& log, bool rewarded) : log_(log), rewarded_(rewarded) {}
    void setPolicy(engine::AdPolicy) override {}
    void request(const engine::AdRequest& r, engine::AdEventSink&) override { log_.push_back(r); }
    bool rewardedAvailable(int) const override { return rewarded_; }
    void update(double, engine::AdEventSink&) override {}
    void closeOverlay(engine::AdEventSink&) override {}
    void clickOverlay(engine::AdEventSink&) override {}
    engine::AdOverlay overlay() const override { return {}; }

private:
    std::vector<engine::AdRequest>& log_;
    bool rewarded_;
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::registerGameTypes();
        world = std::make_unique<testing_support::TestWorld>();
        engine::Screen::setSize(1280, 720);
        world->engine.addSystem(engine::Phase::Input, [] { engine::Input::beginFrame(); });
        engine::StoredSettings::deleteAll();
        for (const char* name : {"Level_1", "Level_0", "Main Menu", "Level Selection"}) world->scene(name, [] {});
    }
    void TearDown() override {
        game::ScreenAds::setSource(nullptr);
        world.reset();
        engine::StoredSettings::deleteAll();
    }
    /// Ads through a recording provider; `rewarded`: a rewarded video is ready.
    void useAds(bool rewarded) {
        mediation = std::make_unique<engine::AdMediation>(
            std::filesystem::path{}, engine::AdPolicy::Fill, std::make_unique<RecordingProvider>(requests, rewarded));
        game::ScreenAds::setSource([this] { return mediation.get(); });
    }
    int count(engine::AdRequest::Type type, int placement) const {
        int n = 0;
        for (const auto& r : requests) n += (r.type == type && r.placement == placement) ? 1 : 0;
        return n;
    }
    /// An orthographic camera at z = -10 looking along +Z, seeing 10 units vertically.
    engine::Camera* camera() {
        engine::SceneObject* o = world->object("Main Camera");
        o->transform().setPosition({0, 0, -10});
        auto* cam = o->addComponent<engine::Camera>();
        cam->orthographic = true;
        cam->isMain = true;
        return cam;
    }
    /// A tap (touch 0 down this frame, up the next) at a screen point given with its origin top-left.
    void tap(glm::vec2 topLeft) {
        engine::Input::touchDown(0, topLeft);
        world->frame();
        engine::Input::touchUp(0, topLeft);
        world->frame();
        world->frame();
    }
    std::unique_ptr<testing_support::TestWorld> world;
    std::vector<engine::AdRequest> requests;
    std::unique_ptr<engine::AdMediation> mediation;
};

} // namespace screens_test
