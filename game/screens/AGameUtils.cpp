/*
 * Opens the store page, the page with more games and the feedback mail on request. The addresses
 * and product details are static strings shared by all instances; onCreate fills them from the
 * application's settings, and the link methods only read them, so they have to be loaded before a
 * link is used.
 */
#include "game/screens/AGameUtils.h"

#include "engine/app/AppServices.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/services/ConfigFile.h"
#include "engine/services/Os.h"

namespace game {

// These stay empty until loadSettings runs.
std::string AGameUtils::EMAIL_SUBJECT;
std::string AGameUtils::PACKAGE_NAME;
std::string AGameUtils::EMAIL_VERSION;
std::string AGameUtils::EMAIL_ID;
std::string AGameUtils::MORE_APPS_URL;
std::string AGameUtils::STORE_DETAILS_URL;
std::string AGameUtils::MAIL_PLUGIN_CLASS;

void AGameUtils::methods(engine::MethodTable<AGameUtils>& t) {
    METHOD(t, rateUsLink);
    METHOD(t, moreAppsLink);
    METHOD(t, SendFeedbackMail);
}

void AGameUtils::registerStatics(engine::TypeRegistry& registry) {
    STATIC_FIELD(registry, AGameUtils, EMAIL_SUBJECT);
    STATIC_FIELD(registry, AGameUtils, PACKAGE_NAME);
    STATIC_FIELD(registry, AGameUtils, EMAIL_VERSION);
    STATIC_FIELD(registry, AGameUtils, EMAIL_ID);
    STATIC_FIELD(registry, AGameUtils, MORE_APPS_URL);
    STATIC_FIELD(registry, AGameUtils, STORE_DETAILS_URL);
    STATIC_FIELD(registry, AGameUtils, MAIL_PLUGIN_CLASS);
}

void AGameUtils::loadSettings(const engine::ConfigFile& settings) {
    EMAIL_SUBJECT = settings.getString("product.title");
    PACKAGE_NAME = settings.getString("product.package");
    EMAIL_VERSION = settings.getString("product.version");
    EMAIL_ID = settings.getString("links.feedbackEmail");
    MORE_APPS_URL = settings.getString("links.moreGames");
    STORE_DETAILS_URL = settings.getString("links.storeDetails");
    MAIL_PLUGIN_CLASS = settings.getString("links.mailPlugin");
}

// Plain joining without escaping: the configured address must end exactly where the package name
// belongs and must already have opened its query, because the suffix begins with an ampersand.
std::string AGameUtils::storePageAddress() { return STORE_DETAILS_URL + PACKAGE_NAME + "&hl=en"; }

void AGameUtils::onCreate() {
    // Without running services the strings keep their present values.
    if (engine::Services* services = engine::AppServices::current()) loadSettings(services->settings);
}

void AGameUtils::rateUsLink() { engine::Os::openUrl(storePageAddress()); }

void AGameUtils::moreAppsLink() { engine::Os::openUrl(MORE_APPS_URL); }

void AGameUtils::SendFeedbackMail() {
    // The plug-in class name goes only into this log line; the mail itself is handed to Os.
    engine::Log::debug(engine::str("feedback mail through ", MAIL_PLUGIN_CLASS, ".instance.sendEmail"));
    engine::Os::sendFeedbackEmail(EMAIL_SUBJECT, PACKAGE_NAME, EMAIL_VERSION, EMAIL_ID);
}

} // namespace game
