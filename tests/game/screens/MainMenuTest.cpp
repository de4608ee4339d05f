// The main menu, the mode selection and the links: analytics and ad calls, where each control leads,
// the exit confirmation and quitting, and the addresses opened.
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/services/Os.h"
#include "game/core/StoredKeys.h"
#include "game/screens/AGameUtils.h"
#include "game/screens/HrefManager.h"
#include "game/screens/MainMenuScript.h"
#include "game/screens/ModeSelectionScript.h"
#include "game/screens/RichTextLabel.h"
#include "tests/game/screens/MenuWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::Os;
using engine::SceneManager;
using engine::SceneObject;
using engine::StoredSettings;
using game::MainMenuScript;
namespace keys = game::keys;

// Registers each scene as a builder function that creates its objects when the scene is loaded.
// Component pointers from an earlier visit must not be kept, so tests fetch them again after open.
struct MainMenuWorld : menu_test::MenuWorld {
    explicit MainMenuWorld(engine::AdPolicy policy = engine::AdPolicy::Fill) : MenuWorld(policy) {
        w.scene("Main Menu", [] {
            SceneObject* root = SceneObject::create("MainMenu");
            auto* menu = root->addComponent<MainMenuScript>();
            menu->audioSource = root->addComponent<engine::AudioSource>();
            SceneObject* exitPanel = SceneObject::create("ExitPanel");
            exitPanel->setActive(false);
            menu->ExitPanel = exitPanel;
            root->addComponent<game::AGameUtils>();
        });
        // These scenes stay empty because the tests only check that their name becomes active.
        for (const char* other : {"Level Selection", "Truck Selection"}) w.scene(other, [] {});
        w.scene("Mode Selection", [] {
            auto* mode = SceneObject::create("ModeSelection")->addComponent<game::ModeSelectionScript>();
            mode->aSource = mode->sceneObject().addComponent<engine::AudioSource>();
            mode->carrerButton = SceneObject::create("Career");
            // A camera looking along +Z at the career button, whose collider fills the screen's centre.
            SceneObject::create("Camera")->addComponent<engine::Camera>()->isMain = true;
            // The button lies ten units in front of the camera, and its two-unit box crosses the
            // central view ray. A tap at the middle of the screen therefore hits Career and no
            // other button.
            mode->carrerButton->transform().setLocalPosition({0, 0, 10});
            mode->carrerButton->addComponent<engine::BoxCollider>()->size = {2, 2, 2};
            mode->freemodeButton = SceneObject::create("FreeMode");
            mode->backButton = SceneObject::create("Back");
        });
    }
    // Loads the scene at once and runs one frame so that its components can start. A failed load
    // leaves only this helper, as a fatal GoogleTest assertion returns from the function it is in,
    // and the calling test goes on.
    void open(const std::string& scene = "Main Menu") {
        ASSERT_TRUE(w.loadNow(scene));
        w.frame();
    }
    // Follows the static Instance, so it may be used only while the main menu has been opened.
    MainMenuScript& menu() const { return *MainMenuScript::Instance.get(); }
    // The panel starts inactive, so the lookup has to include inactive objects.
    bool exitPanelShown() const { return SceneObject::findIncludingInactive("ExitPanel")->activeSelf(); }
    /// Runs one frame and tells which scene it left the game on.
    std::string sceneAfterFrame() {
        w.frame();
        return SceneManager::activeName();
    }
};

TEST(MainMenuTest, OpeningReportsAndPlayGoesToLevelSelectionWithItsInterstitial) {
    MainMenuWorld t;
    t.open();
    ASSERT_TRUE(MainMenuScript::Instance.exists());
    EXPECT_TRUE(t.sent("MainMenu_Enabled"));

    // Time is stopped first to prove that Play restores the normal scale; otherwise the next scene
    // would start paused.
    engine::Time::setTimeScale(0.0f);
    t.menu().PlayButton_OnClickListener();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The interstitial is asked for in the frame of the load request, before the menu is replaced.
    EXPECT_TRUE(t.requested("interstitial 0"));
    // The click only requests the load. The old scene stays active until the next frame, which
    // sceneAfterFrame runs.
    EXPECT_EQ(SceneManager::activeName(), "Main Menu");
    EXPECT_EQ(t.sceneAfterFrame(), "Level Selection");
}

// With the privacy panel closed, exit shows the confirmation and asks for interstitial 6. With it
// open, exit does neither. Each case builds its own world, whose destructor resets the services
// and static fields before the next case starts.
TEST(MainMenuTest, ExitConfirmationUnlessThePrivacyPanelIsOpen) {
    struct Case {
        const char* name;
        bool privacyOpen;
        bool panelShown;
    };
    for (const Case c : {Case{"privacy closed", false, true}, Case{"privacy open", true, false}}) {
        SCOPED_TRACE(c.name);
        MainMenuWorld t;
        t.open();
        t.menu().PrivacyPanelActivatorAndDeactivator(c.privacyOpen);
        t.menu().exit();
        EXPECT_EQ(t.exitPanelShown(), c.panelShown);
        EXPECT_EQ(t.requested("interstitial 6"), c.panelShown);
    }
}

// The flag is static and survives a change of scene. Opening the menu must clear it, or exit would
// stay blocked although no privacy panel is open.
TEST(MainMenuTest, APrivacyPanelLeftOpenDoesNotBlockTheExitOnTheNextVisit) {
    MainMenuWorld t;
    t.open();
    t.menu().PrivacyPanelActivatorAndDeactivator(true);
    t.open(); // the menu is entered again with the flag still set
    EXPECT_FALSE(MainMenuScript::isPrivacyPanel);
    t.menu().exit();
    EXPECT_TRUE(t.exitPanelShown());
}

// No frame runs between the click and the checks, so the quit request, the analytics event and the
// restored time scale must all happen within the call. Quitting is only recorded here, which lets
// the test continue.
TEST(MainMenuTest, ExitYesQuitsAndReportsInTheSameFrame) {
    MainMenuWorld t;
    t.open();
    engine::Time::setTimeScale(0.0f);
    t.menu().Exit_YesButton_OnClickListener();
    EXPECT_TRUE(Os::quitRequested());
    EXPECT_TRUE(t.sent("Application_Closed"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(MainMenuTest, WithoutAnAdInstanceTheMenuMakesNoAdRequests) {
    MainMenuWorld t(engine::AdPolicy::Off);
    t.open();
    t.menu().exit();
    t.menu().ExitPanelClosed();
    t.menu().PlayButton_OnClickListener();
    // ExitPanelClosed does not hide the panel object, so it is still shown after the call.
    EXPECT_TRUE(t.exitPanelShown());
    // The whole list is compared, so one request of any kind would fail the test. Lines of kind
    // "policy" and "event" are left out by adRequests and do not count.
    EXPECT_EQ(t.adRequests(), std::vector<std::string>{});
    EXPECT_EQ(t.sceneAfterFrame(), "Level Selection");
}

TEST(MainMenuTest, LinksOpenTheAddressesOfTheSettingsFile) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; each
        // receives the component it needs as an argument.
        void (*press)(game::AGameUtils&, MainMenuScript&);
        std::string opened;
    };
    // The first three expected texts must agree with assets/settings.json and change together with
    // it. The last address is passed in by the test itself.
    const Case cases[] = {
        {"rate us", [](game::AGameUtils& u, MainMenuScript&) { u.rateUsLink(); },
         "market://details?id=com.example.gunrail&hl=en"},
        {"more games", [](game::AGameUtils& u, MainMenuScript&) { u.moreAppsLink(); },
         "market://search?q=pub:Example+Games"},
        {"feedback", [](game::AGameUtils& u, MainMenuScript&) { u.SendFeedbackMail(); },
         "mailto:feedback@example.com?subject=Gunrail"},
        {"open url", [](game::AGameUtils&, MainMenuScript& m) { m.OpenUrl("https://example.com/privacy"); },
         "https://example.com/privacy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainMenuWorld t;
        t.open();
        c.press(*SceneObject::find("MainMenu")->getComponent<game::AGameUtils>(), t.menu());
        ASSERT_EQ(Os::opened().size(), 1u);
        // Only the beginning has to match, so the opened address may carry further text after the
        // expected part.
        EXPECT_EQ(Os::opened()[0].rfind(c.opened, 0), 0u) << Os::opened()[0];
    }
}

TEST(ModeSelectionTest, ButtonsStoreTheModeAndLeadOn) {
    struct Case {
        const char* button;
        int level; // -1: "Level" is left as it was
        const char* scene;
    };
    for (const Case c : {Case{"Career", 1, "Truck Selection"}, Case{"FreeMode", 0, "Truck Selection"},
                         Case{"Back", -1, "Main Menu"}}) {
        SCOPED_TRACE(c.button);
        MainMenuWorld t;
        // Seven is neither of the values the buttons store, so Back can be seen to leave it alone,
        // while Career writes 1 and FreeMode writes 0.
        StoredSettings::setInt(keys::Level, 7);
        t.open("Mode Selection");
        // btnFunctions tells the buttons apart by the object it is given, so the test passes the
        // scene's own object, found by name.
        SceneObject::find("ModeSelection")->getComponent<game::ModeSelectionScript>()->btnFunctions(
            SceneObject::find(c.button));
        EXPECT_EQ(StoredSettings::getInt(keys::Level), c.level < 0 ? 7 : c.level);
        EXPECT_EQ(t.sceneAfterFrame(), c.scene);
    }
}

// Press and release fall in separate frames. The first frame must leave the mode selection active,
// and only the release over Career stores level 1 and moves on.
TEST(ModeSelectionTest, ATapIsTakenWhenThePointerIsReleasedOverAButton) {
    MainMenuWorld t;
    t.open("Mode Selection");
    const glm::vec2 centre = glm::vec2(engine::Screen::size()) * 0.5f;
    engine::Input::mouseDown(engine::MouseButton::Left, centre);
    EXPECT_EQ(t.sceneAfterFrame(), "Mode Selection") << "pressing alone is no tap";
    engine::Input::mouseUp(engine::MouseButton::Left, centre);
    EXPECT_EQ(t.sceneAfterFrame(), "Truck Selection");
    EXPECT_EQ(StoredSettings::getInt(keys::Level), 1);
}

TEST(ModeSelectionTest, BackKeyReturnsToTheMainMenu) {
    MainMenuWorld t;
    t.open("Mode Selection");
    engine::Input::keyDown(engine::Key::Escape);
    EXPECT_EQ(t.sceneAfterFrame(), "Main Menu");
    engine::Input::keyUp(engine::Key::Escape);
}

// Puts the label and its link handler on one object, without loading a scene. The frame at the end
// lets both components start before a test clicks.
struct LinkWorld : menu_test::MenuWorld {
    LinkWorld() {
        SceneObject* o = SceneObject::create("Label");
        label = o->addComponent<game::RichTextLabel>();
        label->text = R"(Read our <link="privacy">Privacy Policy</link> and <link="terms">Terms</link>.)";
        manager = o->addComponent<game::HrefManager>();
        // The id "privacy" appears twice on purpose, so the order of the entries decides which
        // address is opened.
        manager->hyperLinkDetails = {{"privacy", "https://example.com/first"},
                                     {"privacy", "https://example.com/second"},
                                     {"terms", "https://example.com/terms"}};
        w.frame();
    }
    game::RichTextLabel* label = nullptr;
    game::HrefManager* manager = nullptr;
};

TEST(HrefManagerTest, ALinkOpensTheFirstMatchingAddress) {
    LinkWorld t;
    EXPECT_EQ(t.label->plainText(), "Read our Privacy Policy and Terms.");
    t.label->clickLink("privacy");
    // An id with no entry must open nothing. The exact list below would show an extra address, as
    // well as a wrong order.
    t.manager->OnHrefClick("unknown");
    t.label->clickLink("terms");
    EXPECT_EQ(Os::opened(), (std::vector<std::string>{"https://example.com/first", "https://example.com/terms"}));
}

// Disables the handler, not the label, so the label still receives the click but nothing is
// opened. After enabling, one click must open exactly one address, which also shows that the
// handler does not respond twice.
TEST(HrefManagerTest, ADisabledLabelIgnoresClicksAndWorksAgainWhenReEnabled) {
    LinkWorld t;
    t.manager->setEnabled(false);
    t.label->clickLink("terms");
    EXPECT_TRUE(Os::opened().empty());
    t.manager->setEnabled(true);
    t.label->clickLink("terms");
    EXPECT_EQ(Os::opened(), std::vector<std::string>{"https://example.com/terms"});
}

} // namespace
