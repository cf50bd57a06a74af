#include "base/platform/app/Application.h"

#include "base/platform/app/LocalNotificationCenter.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <limits>
#include <thread>

#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/RunLoop.h"

DEFINE_CLASS(ApplicationDelegate)
DEFINE_CLASS(Application)

namespace {
const char* stateName(Application::State state) {
    switch (state) {
        case Application::State::Active: return "active";
        case Application::State::Inactive: return "inactive";
        case Application::State::Background: return "background";
    }
    return "unknown";
}

// Turns SIGINT and SIGTERM into a quit request. The signals are blocked in every thread
// started after this, and one thread waits for them, so no handler runs on an arbitrary
// thread in the middle of the run loop.
class SignalWatcher {
public:
    explicit SignalWatcher(Application& application) {
        sigemptyset(&set_);
        sigaddset(&set_, SIGINT);
        sigaddset(&set_, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &set_, &previous_);
        thread_ = std::thread([this, &application] {
            int signal = 0;
            if (sigwait(&set_, &signal) != 0 || stopping_.load(std::memory_order_acquire)) return;
            LOG_DIAG("Application: signal %d, quitting", signal);
            application.requestQuit();
        });
    }
    ~SignalWatcher() {
        stopping_.store(true, std::memory_order_release);
        pthread_kill(thread_.native_handle(), SIGTERM);  // wakes the waiting thread
        thread_.join();
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;

private:
    sigset_t set_{};
    sigset_t previous_{};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
}  // namespace

bool Application::canMove(State from, const char* transition) const {
    if (!launched_ || terminated_ || state_ != from) {
        LOG_DIAG("Application: cannot %s while %s%s", transition, launched_ ? stateName(state_) : "not launched",
                 terminated_ ? " (terminated)" : "");
        return false;
    }
    return true;
}

void Application::postTransition(const char* name) { NotificationCenter::defaultCenter().post(name, Value(Ref<Object>(this))); }

bool Application::launch(const Ref<Dictionary>& launchOptions) {
    if (launched_) {
        LOG_DIAG("Application: launched already");
        return false;
    }
    launched_ = true;
    state_ = State::Inactive;
    const bool accepted = !delegate_ || delegate_->applicationDidFinishLaunchingWithOptions(*this, launchOptions);
    if (!accepted) {
        LOG_DIAG("Application: the delegate refused the launch");
        return false;
    }
    postTransition(kDidFinishLaunchingNotification);
    becomeActive();
    return true;
}

void Application::resignActive() {
    if (!canMove(State::Active, "resign active")) return;
    state_ = State::Inactive;
    if (delegate_) delegate_->applicationWillResignActive(*this);
}

void Application::becomeActive() {
    if (!canMove(State::Inactive, "become active")) return;
    state_ = State::Active;
    if (delegate_) delegate_->applicationDidBecomeActive(*this);
    postTransition(kDidBecomeActiveNotification);
}

void Application::enterBackground() {
    if (launched_ && !terminated_ && state_ == State::Active) resignActive();
    if (!canMove(State::Inactive, "enter the background")) return;
    state_ = State::Background;
    if (delegate_) delegate_->applicationDidEnterBackground(*this);
    postTransition(kDidEnterBackgroundNotification);
}

void Application::enterForeground() {
    if (!canMove(State::Background, "enter the foreground")) return;
    state_ = State::Inactive;
    if (delegate_) delegate_->applicationWillEnterForeground(*this);
    postTransition(kWillEnterForegroundNotification);
}

void Application::terminate() {
    if (!launched_ || terminated_) {
        LOG_DIAG("Application: cannot terminate %s", terminated_ ? "twice" : "before the launch");
        return;
    }
    if (state_ == State::Active) resignActive();
    terminated_ = true;
    if (delegate_) delegate_->applicationWillTerminate(*this);
    postTransition(kWillTerminateNotification);
}

void Application::receiveMemoryWarning() {
    if (!launched_ || terminated_) return;
    if (delegate_) delegate_->applicationDidReceiveMemoryWarning(*this);
}

void Application::checkResidentMemory() {
    const uint64_t resident = residentMemoryBytes();
    const bool over = residentMemoryBudget_ != 0 && resident > residentMemoryBudget_;
    // One warning per crossing: warning every second while over would thrash the caches.
    if (over && !overMemoryBudget_) {
        LOG_DIAG("Application: resident memory %llu bytes passed the budget of %llu", static_cast<unsigned long long>(resident),
                 static_cast<unsigned long long>(residentMemoryBudget_));
        receiveMemoryWarning();
    }
    overMemoryBudget_ = over;
}

uint64_t Application::residentMemoryBytes() {
    std::ifstream statm("/proc/self/statm");
    unsigned long long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    return pageSize > 0 ? resident * static_cast<uint64_t>(pageSize) : 0;
}

void Application::receiveRemoteNotification(const Ref<Dictionary>& payload) {
    if (!launched_ || terminated_) return;
    if (delegate_) delegate_->applicationDidReceiveRemoteNotification(*this, payload);
}

bool Application::openURL(const String& url) {
    openedURLs_.push_back(url);
    LOG_DIAG("Application: no URL can be opened on this platform: %@", url);
    return false;
}

void Application::registerForRemoteNotifications() {
    ++remoteRegistrations_;
    Ref<Application> self(this);
    RunLoop::main().perform(this, [self] {
        if (self->delegate_)
            self->delegate_->applicationDidFailToRegisterForRemoteNotificationsWithError(
                *self, "remote notifications are not available on this platform");
    });
}

int Application::run(const Ref<Dictionary>& launchOptions, double runSeconds, bool quitOnSignals) {
    std::unique_ptr<SignalWatcher> watcher;
    if (quitOnSignals) watcher = std::make_unique<SignalWatcher>(*this);
    if (!launch(launchOptions)) return 1;
    RunLoop& loop = RunLoop::main();
    const Ref<Timer> memoryCheck = loop.scheduleTimer(1, 1, [this] {
        checkResidentMemory();
        LocalNotificationCenter::instance().presentDueNotifications();
    }, this);
    if (runSeconds > 0) {
        // On a clock that only moves when told, the loop moves it from timer to timer.
        const double deadline = Clock::current()->now() + runSeconds;
        while (!isQuitRequested() && !loop.runUntilDate(deadline)) {
        }
    } else {
        while (!isQuitRequested()) loop.runUntil([this] { return isQuitRequested(); }, std::numeric_limits<double>::infinity());
    }
    memoryCheck->invalidate();
    terminate();
    return 0;
}

void Application::requestQuit() {
    if (!quitRequested_.exchange(true, std::memory_order_acq_rel)) RunLoop::main().stop();
}
