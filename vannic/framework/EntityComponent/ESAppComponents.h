#pragma once
// Components that tie entities to the rest of the program: a sound effect played and
// stopped on messages, notifications turned into messages and back, a page switch on a
// message, and a message on completed log-in. Their systems have no frame work.

#include "base/platform/foundation/NotificationCenter.h"
#include "vannic/framework/EntityComponent/ESComponent.h"
#include "vannic/framework/EntityComponent/ESSystem.h"

#define ES_SOUND_COMPONENT_FIELDS(F)                   \
    F(String, filePath, setFilePath)                   \
    F(Ref<ESInMsgDef>, playInMsg, setPlayInMsg)        \
    F(Ref<ESInMsgDef>, stopInMsg, setStopInMsg)        \
    F(bool, preloadOnStart, setPreloadOnStart)         \
    F(bool, loop, setLoop)

class ESSoundComponent : public ESComponent {
    DECLARE_MODEL(ESSoundComponent, ESComponent, ES_SOUND_COMPONENT_FIELDS)
public:
    ESSystem& system() const override;
    void start() override;
    void play();
    // Every playing instance of the file stops, whoever started it.
    void stop();
    void onDeactivate() override { stop(); }
    void onMessage(ESMessage& message) override;
};

#define ES_RECEIVE_NOTIFICATION_FIELDS(F)                          \
    F(String, notificationString, setNotificationString)           \
    F(Ref<ESOutMsgDef>, receivedNotificationMsg, setReceivedNotificationMsg)

// While active, each notification of its name becomes its message, with the notification's
// user info as the message's extra information. One posted on another thread is handed to
// the main thread first: entities live there.
class ESReceiveNotificationComponent : public ESComponent {
    DECLARE_MODEL(ESReceiveNotificationComponent, ESComponent, ES_RECEIVE_NOTIFICATION_FIELDS)
public:
    ESSystem& system() const override;
    void receivedNotification(const Notification& notification);

protected:
    // Observed exactly while active.
    void onActivate() override;
    void onDeactivate() override;
};

#define ES_SEND_NOTIFICATION_FIELDS(F)                  \
    F(Ref<ESInMsgDef>, triggerMsg, setTriggerMsg)       \
    F(String, notificationString, setNotificationString)

class ESSendNotificationComponent : public ESComponent {
    DECLARE_MODEL(ESSendNotificationComponent, ESComponent, ES_SEND_NOTIFICATION_FIELDS)
public:
    ESSystem& system() const override;
    void onMessage(ESMessage& message) override;
};

#define ES_JUMP_TO_PAGE_FIELDS(F)                       \
    F(Ref<ESInMsgDef>, triggerMsg, setTriggerMsg)       \
    F(String, pageName, setPageName)                    \
    F(int32_t, controllerAnimation, setControllerAnimation)

class ESJumpToPageComponent : public ESComponent {
    DECLARE_MODEL(ESJumpToPageComponent, ESComponent, ES_JUMP_TO_PAGE_FIELDS)
public:
    ESSystem& system() const override;
    // Opens only the few pages a scene may (a table in the source, each with its reason).
    void onMessage(ESMessage& message) override;

private:
    bool refusalTold_ = false;
};

#define ES_APP_EVENT_FIELDS(F) F(Ref<ESOutMsgDef>, completedLoginMsg, setCompletedLoginMsg)

class ESAppEventComponent : public ESComponent {
    DECLARE_MODEL(ESAppEventComponent, ESComponent, ES_APP_EVENT_FIELDS)
public:
    ESSystem& system() const override;
};

// Systems of these components: no frame work.
#define ES_QUIET_SYSTEM(Class)                                                  \
    class Class : public ESSystem {                                             \
        DECLARE_CLASS(Class, ESSystem)                                          \
        DECLARE_SINGLETON(Class)                                                \
    public:                                                                     \
        Class() = default;                                                      \
        ESSystem& classInstance() const override { return Class::instance(); } \
        void updateWithTimeElapsed(double) override {}                          \
    };
ES_QUIET_SYSTEM(ESSoundSystem)
ES_QUIET_SYSTEM(ESUISystem)
ES_QUIET_SYSTEM(ESNotificationSystem)
#undef ES_QUIET_SYSTEM

class ESAppEventSystem : public ESSystem {
    DECLARE_CLASS(ESAppEventSystem, ESSystem)
    DECLARE_SINGLETON(ESAppEventSystem)
public:
    ESAppEventSystem() = default;
    ESSystem& classInstance() const override { return ESAppEventSystem::instance(); }
    void updateWithTimeElapsed(double) override {}
    // Each component's message to its entity.
    void completedLogin();
};
