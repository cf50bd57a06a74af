#include "vannic/framework/EntityComponent/ESAppComponents.h"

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

void ESJumpToPageComponent::onMessage(ESMessage& message) {
    if (!matches(message, triggerMsg_)) return;
    // Only pages the screen registry knows: the developers' pages are not there in a player's client.
    const std::string_view whole = pageName_.view();
    const String page(whole.substr(0, whole.find('.')));
    if (!CallCenter::getInstanceOfViewController(page)) {
        LOG_DIAG("ESJumpToPageComponent: no page %@ to jump to, staying on this page", pageName_);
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
