#include "vannic/framework/EntityComponent/ESAppComponents.h"

#include <string_view>

#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/EntityComponent/ESEntity.h"
#include "vannic/framework/Shell/CallCenter.h"

DEFINE_CLASS(ESSoundComponent)
DEFINE_CLASS(ESReceiveNotificationComponent)
DEFINE_CLASS(ESSendNotificationComponent)
DEFINE_CLASS(ESJumpToPageComponent)
DEFINE_CLASS(ESAppEventComponent)
DEFINE_CLASS(ESSoundSystem)
DEFINE_CLASS(ESUISystem)
DEFINE_CLASS(ESNotificationSystem)
BEGIN_METHODS(ESAppEventSystem)
METHOD("completedLogin", &ESAppEventSystem::completedLogin)
END_METHODS

namespace {
bool matches(ESMessage& message, const Ref<ESInMsgDef>& definition) {
    return definition && message.hashValue() == definition->hashValue();
}
}  // namespace

// ---- sound ----

ESSystem& ESSoundComponent::system() const { return ESSoundSystem::instance(); }

void ESSoundComponent::start() {
    if (preloadOnStart_) SoundEffect::preload(filePath_);
}

void ESSoundComponent::play() { SoundEffect::playLooping(filePath_, loop_); }

void ESSoundComponent::stop() { SoundEffect::stopAndRewind(filePath_); }

void ESSoundComponent::onMessage(ESMessage& message) {
    if (matches(message, playInMsg_)) play();
    else if (matches(message, stopInMsg_)) stop();
}

// ---- notifications ----

ESSystem& ESReceiveNotificationComponent::system() const { return ESNotificationSystem::instance(); }

void ESReceiveNotificationComponent::onActivate() {
    if (notificationString_.isEmpty()) return;
    NotificationCenter::defaultCenter().addObserver(
        this, [this](const Notification& n) { receivedNotification(n); }, notificationString_);
}

void ESReceiveNotificationComponent::onDeactivate() { NotificationCenter::defaultCenter().removeObserver(this); }

void ESReceiveNotificationComponent::receivedNotification(const Notification& notification) {
    if (!RunLoop::isMainThread()) {
        Ref<ESReceiveNotificationComponent> self(this);
        const Notification copy = notification;
        RunLoop::main().perform([self, copy] {
            if (self->active()) self->receivedNotification(copy);
        });
        return;
    }
    if (!receivedNotificationMsg_) return;
    receivedNotificationMsg_->setExtraInfo(notification.userInfo());
    if (Ref<ESEntity> entity = parent()) entity->sendMessage(*receivedNotificationMsg_);
}

ESSystem& ESSendNotificationComponent::system() const { return ESNotificationSystem::instance(); }

void ESSendNotificationComponent::onMessage(ESMessage& message) {
    if (!matches(message, triggerMsg_) || notificationString_.isEmpty()) return;
    NotificationCenter::defaultCenter().post(notificationString_, Value(), message.extraInfo());
}

// ---- pages ----

ESSystem& ESJumpToPageComponent::system() const { return ESUISystem::instance(); }

namespace {
// The pages a scene may open, each set up by itself with nothing handed to it, and each with
// a way back a player can take. Pages made for one call (a fight, a creature, a quest part)
// would open empty, often with no way out.
struct ScenePage {
    std::string_view name;
    std::string_view reason;
};
constexpr ScenePage kScenePages[] = {
    {"GameViewController", "the board itself"},
    {"MainMenuController", "its own buttons; closing it goes to the board"},
    {"SettingsViewController", "reads the stored settings; with no page recorded, back goes to the main menu and close to the board"},
    {"HelpViewController", "its own texts; with no page recorded, back goes to the main menu, and close to the board"},
    {"GraphicsDebugViewController", "registered in a developer's client only; its Return goes to the game page"},
};

bool sceneMayOpen(std::string_view page) {
    for (const ScenePage& p : kScenePages)
        if (p.name == page) return true;
    return false;
}
}  // namespace

void ESJumpToPageComponent::onMessage(ESMessage& message) {
    if (!matches(message, triggerMsg_)) return;
    const std::string_view whole = pageName_.view();
    const String page(whole.substr(0, whole.find('.')));
    // Only pages of the table, and of those only the ones the screen registry knows.
    const char* refusal = !sceneMayOpen(page.view())                                ? "is no page a scene may open"
                          : !CallCenter::getInstanceOfViewController(page) ? "is not in this client"
                                                                                    : nullptr;
    if (refusal) {
        // Once: a scene can ask on every tap.
        if (!refusalTold_) LOG_DIAG("ESJumpToPageComponent: the page %@ %s, staying on this page", pageName_, refusal);
        refusalTold_ = true;
        return;
    }
    performSelector(CallCenter::getInstanceOfViewController("MasterViewController").get(), "jumpToPageNamed:withAnimation:",
                    {Value(pageName_), Value(controllerAnimation_)});
}

// ---- log-in ----

ESSystem& ESAppEventComponent::system() const { return ESAppEventSystem::instance(); }

void ESAppEventSystem::completedLogin() {
    for (size_t i = 0; i < componentList_.size(); ++i) {
        auto* component = dynamic_cast<ESAppEventComponent*>(componentList_[i]);
        if (!component || !component->completedLoginMsg()) continue;
        if (Ref<ESEntity> entity = component->parent()) entity->sendMessage(*component->completedLoginMsg());
    }
}
