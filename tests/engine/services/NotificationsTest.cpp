/*
 * Exercises the notification list and the notifications.json file that keeps it between runs. The
 * fixture fixes the calendar at a known start, so due times can be written out as text, and gives
 * each test its own directory. Persistence is checked by building a second object on the same
 * directory, which can know the entries only from the file.
 */
#include "engine/services/Notifications.h"

#include "engine/services/Os.h"
#include "tests/engine/services/TempDir.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

NotificationRequest reminder() {
    NotificationRequest r;
    r.title = "Level Reward";
    r.text = "Click To Claim Your Daily Reward";
    // One day, so with the fixture's start of 2025-01-31T10:00:00 the reminder falls due at
    // 2025-02-01T10:00:00.
    r.delaySeconds = 86400.0;
    r.smallIcon = "icon_0";
    r.smallIconColour = {0, 0, 1, 1};
    return r;
}

struct NotificationsTest : ::testing::Test {
    services_test::TempDir dir;
    // The calendar has to be set before a test schedules anything, because both the scheduled and
    // the due time are taken from it. It is shared by the whole process, hence the reset in
    // TearDown.
    void SetUp() override {
        OsOptions o;
        o.start = DateTime::parse("2025-01-31T10:00:00");
        Os::configure(o);
    }
    void TearDown() override { Os::configure(); }
};

} // namespace

TEST_F(NotificationsTest, ScheduleSurvivesReopenAndIdsAreNotReused) {
    int first = 0;
    {
        // This object ends with the inner scope, before the directory is opened again.
        Notifications n(dir.path);
        first = n.schedule(reminder());
        const int second = n.schedule(reminder());
        EXPECT_TRUE(n.cancel(second));
        EXPECT_FALSE(n.cancel(second));
    }
    Notifications reopened(dir.path);
    ASSERT_EQ(reopened.all().size(), 1u);
    const Notification& n = reopened.all()[0];
    EXPECT_EQ(n.id, first);
    EXPECT_EQ(n.title, "Level Reward");
    EXPECT_EQ(n.text, "Click To Claim Your Daily Reward");
    EXPECT_EQ(n.scheduled.iso(), "2025-01-31T10:00:00");
    EXPECT_EQ(n.due.iso(), "2025-02-01T10:00:00");
    EXPECT_EQ(n.smallIcon, "icon_0");
    EXPECT_EQ(n.smallIconColour, glm::vec4(0, 0, 1, 1));
    // The request never sets a large icon, so this is the default.
    EXPECT_EQ(n.largeIcon, "app_icon");
    EXPECT_FALSE(n.silent);
    // The surviving entry alone would suggest that the next number is free again, so the counter
    // itself has to be stored with the list.
    EXPECT_GT(reopened.schedule(reminder()), first + 1) << "the cancelled id stays used";
    EXPECT_FALSE(std::filesystem::exists(dir.path / "notifications.json.tmp"));
}

TEST_F(NotificationsTest, PendingListsOnlyThoseNotYetDue) {
    Notifications n(dir.path);
    NotificationRequest soon = reminder();
    soon.delaySeconds = 60;
    n.schedule(soon);
    n.schedule(reminder());
    EXPECT_EQ(
        n.describe(Os::now()),
        (std::vector<std::string>{"1 2025-01-31T10:01:00 Level Reward: Click To Claim Your Daily Reward",
                                  "2 2025-02-01T10:00:00 Level Reward: Click To Claim Your Daily Reward"}));
    // At exactly its due time a notification no longer counts as pending, which leaves only the
    // one due the next day.
    EXPECT_EQ(n.pendingAt(Os::now().plusSeconds(60)).size(), 1u);
    n.cancelAll();
    // The list is read back while the first object still exists, so the cancellation must have
    // reached the file by the time cancelAll returned.
    EXPECT_TRUE(Notifications(dir.path).all().empty());
}

TEST_F(NotificationsTest, RefusesEmptyOrBadDelays) {
    Notifications n(dir.path);
    testing_support::LogCapture log;
    NotificationRequest bad = reminder();
    bad.delaySeconds = -1;
    EXPECT_EQ(n.schedule(bad), 0);
    bad.delaySeconds = std::numeric_limits<double>::infinity();
    EXPECT_EQ(n.schedule(bad), 0);
    // A default-constructed request is refused too. The value 0 can stand for refusal because
    // numbering starts at 1.
    EXPECT_EQ(n.schedule(NotificationRequest{}), 0);
    EXPECT_TRUE(n.all().empty());
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(NotificationsTest, DamagedFileIsReportedWithItsLineAndSetAside) {
    struct Case {
        const char* text;
        const char* where;
    };
    // The first text is not valid JSON and is reported with its line. The other two parse but hold
    // unusable content, an unreadable date and a wrong top level, so they are reported without
    // one.
    const Case cases[] = {
        {"{\n  \"nextId\": 2,\n  \"notifications\": [\n    {\"id\": 1,, }\n  ]\n}\n",
         "notifications.json:4:"},
        {"{\"nextId\": 2, \"notifications\": [{\"id\": 1, \"title\": \"t\", \"text\": \"x\", "
         "\"scheduled\": \"yesterday\", \"due\": \"2025-02-01T10:00:00\"}]}",
         "notifications.json: damaged"},
        {"[]", "notifications.json: damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        services_test::writeText(dir.path / "notifications.json", c.text);
        testing_support::LogCapture log;
        Notifications n(dir.path);
        EXPECT_TRUE(n.all().empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.where), std::string::npos) << log.lines()[0];
        EXPECT_TRUE(std::filesystem::exists(dir.path / "notifications.json.damaged"));
        // Numbering starts again at 1: the nextId of 2 in the damaged text is not taken over.
        EXPECT_EQ(n.schedule(reminder()), 1);
        std::filesystem::remove(dir.path / "notifications.json");
    }
}
