#pragma once
// The game's application delegate: the launch that wires the framework to the game, and
// the game's answer to every life-cycle and push-notification event.

#include "vannic/framework/Shell/AppDelegateBase.h"

class VannicAppDelegate : public AppDelegateBase {
    DECLARE_CLASS(VannicAppDelegate, AppDelegateBase)
public:
    VannicAppDelegate() = default;

    bool applicationDidFinishLaunchingWithOptions(Application& application, const Ref<Dictionary>& launchOptions) override;
    void applicationWillResignActive(Application& application) override;
    void applicationDidBecomeActive(Application& application) override;
    void applicationDidEnterBackground(Application& application) override;
    void applicationWillEnterForeground(Application& application) override;
    void applicationWillTerminate(Application& application) override;
    void applicationDidReceiveMemoryWarning(Application& application) override;
    void applicationDidReceiveRemoteNotification(Application& application, const Ref<Dictionary>& payload) override;
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application& application, const Ref<Data>& token) override;
    void applicationDidRegisterUserNotificationSettings(Application& application, long long types) override;
    void applicationDidFailToRegisterForRemoteNotificationsWithError(Application& application, const String& error) override;

    // Opens the tracked link named by the "r" item of the payload's "b" text, if any.
    void processPushNotificationPayload(const Ref<Dictionary>& payload);
    // Records a memory warning when the server constants ask for it.
    void sendMemoryWarningChangeEvent();
    // Returns once the offline cache has written everything queued.
    void passivate();
    // Landscape.
    void setUpDefaultScreenOrientation() override;

private:
    // Sends the recorded change events with one synchronous call, when there are any.
    void sendQueuedChangeEvents();
};
