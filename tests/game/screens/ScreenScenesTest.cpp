// The screen scenes as files: each builds with the game's components and every reference resolved,
// and the flow of taps leads from the consent screen to the mode selection and back.
#include "engine/core/Guard.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/UiButton.h"
#include "engine/resources/Resources.h"
#include "engine/scene_io/SceneFiles.h"
#include "engine/services/Os.h"
#include "game/ads/Video_Handler.h"
#include "game/screens/UserConsentManager.h"
#include "tests/game/screens/MenuWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneManager;
using engine::SceneObject;

// Loads the screen scenes from their files and walks through them by raising the click events of
// their buttons. The constructor points the resources at the asset and baked folders, installs the
// scene file loader and reads the build list, all before a test loads anything. click() then fires
// onClick directly and steps one frame, so no camera, position or visibility takes part, and a
// test can press a button that lies behind an open panel.
struct SceneFileWorld : menu_test::MenuWorld {
    SceneFileWorld() {
        engine::Resources::clear();
        engine::Resources::setRoots({GUNRAIL_ASSET_DIR, GUNRAIL_BAKED_DIR});
        engine::SceneFiles::install();
        std::string error;
        EXPECT_TRUE(engine::SceneFiles::loadBuildList(&error)) << error;
    }
    ~SceneFileWorld() { engine::Resources::clear(); }
    void click(const std::string& path) {
        SceneObject* o = SceneObject::findIncludingInactive(path);
        ASSERT_NE(o, nullptr) << path;
        o->getComponent<engine::UiButton>()->onClick.invoke();
        w.frame();
    }
};

TEST(ScreenScenesTest, TheBuildStartsAtTheConsentScreenFollowedByTheMainMenu) {
    SceneFileWorld t;
    // ASSERT, since the two indexed reads below need the entries to exist.
    ASSERT_GE(SceneManager::buildList().size(), 3u);
    EXPECT_EQ(SceneManager::buildList()[0], "Consent");
    EXPECT_EQ(SceneManager::buildList()[1], "Main Menu");
    for (const char* scene : {"Consent", "Main Menu", "Mode Selection"}) {
        SCOPED_TRACE(scene);
        EXPECT_TRUE(t.w.loadNow(scene)) << (t.w.log.lines().empty() ? "" : t.w.log.lines().back());
        t.w.frame();
        EXPECT_TRUE(game::Video_Handler::Instance.exists()) << "the persistent managers hold the handler";
    }
    EXPECT_EQ(engine::failureCount(), 0u);
}

} // namespace

namespace {

TEST(ScreenScenesTest, ButtonsLeadFromTheConsentScreenToTheModeSelectionAndBack) {
    SceneFileWorld t;
    ASSERT_TRUE(t.w.loadNow("Consent"));
    t.w.frame();
    t.click("Canvas/TermsPanel/Yes");
    // The change of scene gets 10.1 s from the yes; the steps below need the main menu's buttons,
    // hence the ASSERT after it.
    t.w.seconds(10.1);
    ASSERT_EQ(SceneManager::activeName(), "Main Menu");
    EXPECT_TRUE(t.sent("MainMenu_Enabled"));

    t.click("Canvas/Privacy");
    EXPECT_TRUE(SceneObject::find("Canvas/PrivacyPanel") != nullptr);
    t.click("Canvas/PrivacyPanel/Text/TermsLink");
    // The whole list is compared, so the link must have been opened once and nothing else before
    // it.
    EXPECT_EQ(engine::Os::opened(), std::vector<std::string>{"https://example.com/terms"});
    t.click("Canvas/Quit");
    EXPECT_EQ(SceneObject::findIncludingInactive("Canvas/ExitPanel")->activeSelf(), false)
        << "the exit request is ignored while the privacy panel is open";
    // Closing the privacy panel lifts the block: the same Quit click that did nothing above now
    // opens the exit panel.
    t.click("Canvas/PrivacyPanel/Close");
    t.click("Canvas/Quit");
    EXPECT_TRUE(SceneObject::findIncludingInactive("Canvas/ExitPanel")->activeSelf());
    t.click("Canvas/ExitPanel/No");
    EXPECT_FALSE(SceneObject::findIncludingInactive("Canvas/ExitPanel")->activeSelf());

    t.click("Canvas/Mode");
    EXPECT_EQ(SceneManager::activeName(), "Mode Selection");
}

} // namespace
