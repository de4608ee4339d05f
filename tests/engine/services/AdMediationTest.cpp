/*
 * Runs the ad service frame by frame in a temporary directory and checks its overlay, its events
 * and its log file, ads.jsonl. A request made during one frame changes the overlay or banner state
 * at once, but its event is handed out only after the next update. The fixture's step() plays the
 * frame loop and records every event with the frame that delivered it, so the expected strings fix
 * both order and timing. The tests vary the policy: Fill serves ads, NoFill answers with failures,
 * and Off logs requests without serving them.
 */
#include "engine/services/AdMediation.h"

#include "tests/engine/services/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

using namespace engine;

namespace {

constexpr double frameStep = 1.0 / 60.0;

// Drives the façade the way the frame loop does: update at the start of each frame, then take the
// events, then whatever the game requests during that frame.
struct AdsFixture : ::testing::Test {
    services_test::TempDir dir;
    std::unique_ptr<AdMediation> ads;
    // Stays 0 until the first step, so requests made before it are logged under frame 0.
    std::uint64_t frame = 0;
    // Delivered events as "frame:event:kind:placement".
    std::vector<std::string> delivered;

    // Replaces any earlier instance but keeps the directory, so instances made in one test share
    // the same log file.
    void make(AdPolicy policy) { ads = std::make_unique<AdMediation>(dir.path, policy); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            ads->update(frame, frameStep);
            for (const AdEvent& e : ads->takeEvents()) {
                std::ostringstream s;
                s << frame << ":" << adEventName(e.type) << ":" << adKindName(e.kind) << ":" << e.placement;
                delivered.push_back(s.str());
            }
        }
    }

    // Reads the file again on every call. A line that is not valid JSON makes parse throw, which
    // fails the test.
    std::vector<nlohmann::json> lines() const {
        std::vector<nlohmann::json> out;
        for (const auto& l : services_test::readLines(dir.path / "ads.jsonl"))
            out.push_back(nlohmann::json::parse(l));
        return out;
    }
};

} // namespace

// The request falls in frame 1 and "shown" arrives in frame 2. At 1/60 s a frame, the 2 s ad needs
// 120 updates, frames 2 to 121, so "closed" arrives in frame 121.
TEST_F(AdsFixture, FillInterstitialShowsInTheNextFrameAndClosesAfterItsDuration) {
    make(AdPolicy::Fill);
    step();
    ads->showInterstitial(2);
    EXPECT_TRUE(ads->takeEvents().empty()) << "never in the frame of the request";
    const AdOverlay shown = ads->overlay();
    EXPECT_TRUE(shown.showing);
    EXPECT_EQ(shown.label, "Ad: interstitial 2");
    EXPECT_DOUBLE_EQ(shown.secondsLeft, 2.0);

    step(60);
    // Sixty additions of 1/60 need not give exactly 1.0, hence the tolerance.
    EXPECT_NEAR(ads->overlay().secondsLeft, 1.0, 1e-9);
    step(60); // 2 s of frame steps
    EXPECT_FALSE(ads->overlay().showing);
    EXPECT_EQ(delivered, (std::vector<std::string>{"2:shown:interstitial:2", "121:closed:interstitial:2"}));
}

// Makes the same requests under each policy. With ads set to 0.5 s, the rewarded one lasts 30
// updates after frame 1, so it completes and then closes in frame 31.
TEST_F(AdsFixture, EventOrderPerPolicy) {
    struct Case {
        AdPolicy policy;
        std::vector<std::string> events;
        bool available;
    };
    const Case cases[] = {
        {AdPolicy::Fill,
         {"2:shown:banner:0", "2:shown:rewarded:5", "31:completed:rewarded:5", "31:closed:rewarded:5"},
         true},
        {AdPolicy::NoFill, {"2:failed:banner:0", "2:failed:rewarded:5"}, false},
        {AdPolicy::Off, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(adPolicyName(c.policy)));
        make(c.policy);
        // All cases run in one fixture, so the frame count and the recorded events are reset by
        // hand to make the frame numbers comparable.
        frame = 0;
        delivered.clear();
        ads->setAdSeconds(0.5);
        step();
        EXPECT_EQ(ads->instanceExists(), c.policy != AdPolicy::Off);
        const int view = ads->createBanner();
        ads->showBanner(view, 0);
        // Asked before loadRewarded, so under Fill an ad counts as available without being loaded
        // first.
        EXPECT_EQ(ads->rewardedAvailable(5), c.available);
        ads->loadRewarded(5);
        ads->showRewarded(5);
        // Ten frames more than the ad needs, so a late or repeated event would also be recorded.
        step(40);
        EXPECT_EQ(delivered, c.events);
        EXPECT_EQ(ads->pendingEvents(), 0u);
    }
}

// The video is closed in frame 31, after half a second. Its click and close events arrive in frame
// 32, and the absence of "completed" is what tells the game to give no reward.
TEST_F(AdsFixture, RewardedClosedEarlyIsNotCompletedAndOnlyOneFullScreenAdAtATime) {
    make(AdPolicy::Fill);
    step();
    ads->showRewarded(5);
    // The refusal is an event of its own, delivered after the video's "shown" because it was
    // requested second.
    ads->showInterstitial(6); // refused while the video plays
    step(30);
    ads->clickOverlay();
    ads->closeOverlay();
    EXPECT_FALSE(ads->overlay().showing);
    step();
    EXPECT_EQ(delivered, (std::vector<std::string>{"2:shown:rewarded:5", "2:failed:interstitial:6",
                                                   "32:clicked:rewarded:5", "32:closed:rewarded:5"}));
}

// Each request is answered by the policy in force when it is made. NoFill gives a failure in frame
// 2; in that same frame the request under Off leaves no event, and the one under Fill is shown in
// frame 3.
TEST_F(AdsFixture, PolicySwitchesAtRunTime) {
    make(AdPolicy::Fill);
    step();
    ads->setPolicy(AdPolicy::NoFill);
    ads->showInterstitial(0);
    step();
    ads->setPolicy(AdPolicy::Off);
    ads->showInterstitial(0);
    EXPECT_FALSE(ads->rewardedAvailable(5));
    ads->setPolicy(AdPolicy::Fill);
    ads->showInterstitial(0);
    step();
    EXPECT_EQ(delivered, (std::vector<std::string>{"2:failed:interstitial:0", "3:shown:interstitial:0"}));
    EXPECT_EQ(parseAdPolicy("nofill"), AdPolicy::NoFill);
    // Policy names are matched with their case, so "Fill" yields no value.
    EXPECT_FALSE(parseAdPolicy("Fill"));
}

TEST_F(AdsFixture, BannerViewsKeepTheirPlacementUntilHidden) {
    make(AdPolicy::Fill);
    const int a = ads->createBanner();
    const int b = ads->createBanner();
    ads->showBanner(a, 2);
    ads->showBanner(b, 0);
    // Hiding one view must leave the other alone; only hideAll clears both.
    ads->hideBanner(a);
    EXPECT_EQ(ads->bannerPlacement(a), std::nullopt);
    EXPECT_EQ(ads->bannerPlacement(b), 0);
    ads->hideAll();
    EXPECT_EQ(ads->bannerPlacement(b), std::nullopt);
    ads->showBanner(42, 1); // an unknown view shows nothing
    EXPECT_EQ(ads->bannerPlacement(42), std::nullopt);
}

// Event lines carry the frame of the request, 1, although the events are delivered in frame 2.
// Each directly follows the request that caused it.
TEST_F(AdsFixture, LogLinesMatchTheRequestsAndEvents) {
    make(AdPolicy::Fill);
    ads->initialise(true);
    ads->registerTestDevice("0123456789ABCDEF0123456789ABCDEF");
    step();
    const int view = ads->createBanner();
    ads->showBanner(view, 2);
    ads->showInterstitial(2);
    ads->hideBanner(view);
    ads->hideAll();
    ads->rewardedAvailable(5);
    ads->showIcon(3);
    ads->hideIcon(3);
    ads->showNative(4);
    ads->hideNative(4);
    step();

    std::vector<std::string> summary;
    for (const auto& j : lines()) {
        // Shortens a line to its frame and kind, then event and ad kind if it is an event, then
        // the placement if it has one: "1 event shown banner 2".
        std::string s = std::to_string(j.at("frame").get<int>()) + " " + j.at("kind").get<std::string>();
        if (j.contains("event"))
            s += " " + j.at("event").get<std::string>() + " " + j.at("ad").get<std::string>();
        if (j.contains("placement")) s += " " + std::to_string(j.at("placement").get<int>());
        summary.push_back(s);
    }
    EXPECT_EQ(summary,
              (std::vector<std::string>{
                  "0 init", "0 test_device", "1 banner_create", "1 banner_show 2", "1 event shown banner 2",
                  "1 interstitial 2", "1 event shown interstitial 2", "1 banner_hide 2", "1 hide_all",
                  "1 rewarded_check 5", "1 icon_show 3", "1 event shown icon 3", "1 icon_hide 3",
                  "1 native_show 4", "1 event shown native 4", "1 native_hide 4"}));
    const auto all = lines();
    // The indices follow the summary above: 3 is the banner_show line, 5 the interstitial request
    // and 9 the rewarded_check. Adding a request earlier in the test shifts them.
    EXPECT_EQ(all[0].at("consent"), true);
    EXPECT_EQ(all[1].at("id"), "0123456789ABCDEF0123456789ABCDEF");
    EXPECT_EQ(all[3].at("view"), view);
    EXPECT_EQ(all[9].at("available"), true);
    EXPECT_EQ(all[5].at("policy"), "fill");
}

TEST_F(AdsFixture, OffRecordsRequestsButServesNothing) {
    make(AdPolicy::Off);
    ads->initialise(false);
    ads->showInterstitial(0);
    // 200 frames are over 3 s, longer than the 2 s an interstitial lasts, so an ad shown by
    // mistake would have left events.
    step(200);
    EXPECT_FALSE(ads->initialised());
    EXPECT_FALSE(ads->overlay().showing);
    EXPECT_TRUE(delivered.empty());
    const auto all = lines();
    // The two lines are the initialise call and the interstitial request; under Off there is no
    // event line to follow them.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].at("kind"), "interstitial");
    EXPECT_EQ(all[1].at("policy"), "off");
}
