#pragma once
// The store and feedback links of the menus: the game's store page, the maker's other apps, and a
// feedback mail. The product values come from the settings file (assets/settings.json), read when the
// component is created, so nothing about the product is written into the code.
#include "engine/core/Component.h"

#include <string>

namespace engine {
class ConfigFile;
class TypeRegistry;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class AGameUtils : public engine::Component {
public:
    /// The product title, used as the feedback mail subject.
    static std::string EMAIL_SUBJECT;
    /// The store package identifier of the game.
    static std::string PACKAGE_NAME;
    /// The app version text.
    static std::string EMAIL_VERSION;
    /// The feedback e-mail address.
    static std::string EMAIL_ID;
    /// A store search link listing the maker's other apps.
    static std::string MORE_APPS_URL;
    /// The store's details page, to which the package identifier is appended.
    static std::string STORE_DETAILS_URL;
    /// The platform's mail-compose plug-in class (logged: the local OS service composes the mail).
    static std::string MAIL_PLUGIN_CLASS;

    /// Fills the statics from the product settings.
    static void loadSettings(const engine::ConfigFile& settings);
    /// The store details page of PACKAGE_NAME in English.
    static std::string storePageAddress();

    void onCreate() override;

    void rateUsLink();
    void moreAppsLink();
    void SendFeedbackMail();

    static void methods(engine::MethodTable<AGameUtils>& t);
    static void registerStatics(engine::TypeRegistry& registry);
};

} // namespace game
