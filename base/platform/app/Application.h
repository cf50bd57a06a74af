#pragma once
// The application object: one per process. It owns the life-cycle state and tells its
// delegate of every transition (launch, resign active, enter background, enter foreground,
// become active, terminate, memory warning) and of push-notification events, and it runs
// the main run loop until it is asked to quit. Main thread only, except requestQuit().

#include <atomic>
#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class Application;
class Data;
class Dictionary;

// What the application tells; each handler does nothing unless the delegate overrides it.
class ApplicationDelegate : public Object {
    DECLARE_CLASS(ApplicationDelegate, Object)
public:
    virtual bool applicationDidFinishLaunchingWithOptions(Application& application, const Ref<Dictionary>& launchOptions) {
        return true;
    }
    virtual void applicationWillResignActive(Application& application) {}
    virtual void applicationDidBecomeActive(Application& application) {}
    virtual void applicationDidEnterBackground(Application& application) {}
    virtual void applicationWillEnterForeground(Application& application) {}
    virtual void applicationWillTerminate(Application& application) {}
    virtual void applicationDidReceiveMemoryWarning(Application& application) {}
    virtual void applicationDidReceiveRemoteNotification(Application& application, const Ref<Dictionary>& payload) {}
    virtual void applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application& application, const Ref<Data>& token) {}
    virtual void applicationDidFailToRegisterForRemoteNotificationsWithError(Application& application, const String& error) {}
    // The notification types the user granted, as platform bits (0: none).
    virtual void applicationDidRegisterUserNotificationSettings(Application& application, long long types) {}
    virtual bool applicationOpenURL(Application& application, const String& url, const String& sourceApplication,
                                    const Value& annotation) {
        return false;
    }
};

class Application : public Object {
    DECLARE_CLASS(Application, Object)
    DECLARE_SINGLETON(Application)
public:
    // The platform's numbering.
    enum class State : long long { Active = 0, Inactive = 1, Background = 2 };
    // Launch options: the remote notification that launched the application.
    static constexpr const char* kLaunchOptionsRemoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";
    // Posted on the default notification centre, with the application as object, after the
    // delegate has heard of the transition.
    static constexpr const char* kDidFinishLaunchingNotification = "UIApplicationDidFinishLaunchingNotification";
    static constexpr const char* kDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
    static constexpr const char* kDidBecomeActiveNotification = "ApplicationDidBecomeActive";
    static constexpr const char* kWillEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
    static constexpr const char* kWillTerminateNotification = "UIApplicationWillTerminateNotification";

    static Application& sharedApplication() { return instance(); }

    const Ref<ApplicationDelegate>& delegate() const { return delegate_; }
    void setDelegate(Ref<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    State applicationState() const { return state_; }
    bool isLaunched() const { return launched_; }
    long long applicationIconBadgeNumber() const { return badgeNumber_; }
    void setApplicationIconBadgeNumber(long long number) { badgeNumber_ = number; }

    // ---- life-cycle transitions; each tells the delegate ----
    // Launches once: the delegate's launch handler runs while the application is inactive,
    // then the application becomes active. False when the delegate refused the launch or
    // the application was launched already.
    bool launch(const Ref<Dictionary>& launchOptions);
    // Transitions that do not fit the current state are refused with a log line, except
    // that entering the background from the active state resigns active first.
    void resignActive();
    void becomeActive();
    void enterBackground();
    void enterForeground();
    // Resigns active first when active; the application is finished afterwards.
    void terminate();
    void receiveMemoryWarning();
    // ---- memory budget ----
    // While run() runs, the resident memory is checked every second; passing the budget
    // raises one memory warning, and the next needs the memory to have dropped below it
    // first. 0 turns the check off.
    static constexpr uint64_t kDefaultResidentMemoryBudget = 1536ull << 20;
    uint64_t residentMemoryBudget() const { return residentMemoryBudget_; }
    void setResidentMemoryBudget(uint64_t bytes) { residentMemoryBudget_ = bytes; }
    void checkResidentMemory();
    // The process's resident memory; 0 when it cannot be read.
    static uint64_t residentMemoryBytes();
    void receiveRemoteNotification(const Ref<Dictionary>& payload);

    // ---- what the platform offers the game ----
    // This platform opens no URLs: the request is kept (openedURLs) and logged; NO.
    bool openURL(const String& url);
    const std::vector<String>& openedURLs() const { return openedURLs_; }
    // No other application is here to open a URL: NO unless a script says otherwise.
    bool canOpenURL(const String& url) const { return !url.isEmpty() && canOpenURLs_; }
    void setCanOpenURLs(bool can) { canOpenURLs_ = can; }
    // This platform has no push service: the request is counted and the delegate hears of
    // the failure on the next run-loop pass.
    void registerForRemoteNotifications();
    int remoteNotificationRegistrations() const { return remoteRegistrations_; }

    // ---- the main loop ----
    // Launches, runs the main run loop until requestQuit() (or, with a positive
    // runSeconds, until that many seconds of client time have passed), then terminates.
    // With quitOnSignals, SIGINT and SIGTERM ask to quit. Answers the process's exit code.
    int run(const Ref<Dictionary>& launchOptions, double runSeconds, bool quitOnSignals);
    // Any thread: ends run() at the next run-loop pass; later calls change nothing.
    void requestQuit();
    bool isQuitRequested() const { return quitRequested_.load(std::memory_order_acquire); }

private:
    bool canOpenURLs_ = false;
    bool canMove(State from, const char* transition) const;
    void postTransition(const char* name);

    Ref<ApplicationDelegate> delegate_;
    State state_ = State::Inactive;
    bool launched_ = false;
    bool terminated_ = false;
    long long badgeNumber_ = 0;
    std::vector<String> openedURLs_;
    int remoteRegistrations_ = 0;
    uint64_t residentMemoryBudget_ = kDefaultResidentMemoryBudget;
    bool overMemoryBudget_ = false;
    std::atomic<bool> quitRequested_{false};
};
