#pragma once
// The framework's application delegate: the application time that the whole program
// reads, the device performance rating, and the handling of the life-cycle events that
// does not depend on the game. The game's delegate derives from it and runs the launch.

#include <cstdint>

#include "base/platform/app/Application.h"

class AppDelegateBase : public ApplicationDelegate {
    DECLARE_CLASS(AppDelegateBase, ApplicationDelegate)
public:
    AppDelegateBase() = default;
    ~AppDelegateBase() override;

    // The shared application's delegate, when it is one of these.
    static Ref<AppDelegateBase> instance();

    // The application time in seconds: the platform's absolute time (seconds since
    // 2001), plus 978307200 when that time was below zero at launch (then it counts from
    // 1970). The game context, the game loop and the API client read it.
    static double absoluteTimeGetCurrent();

    // The app constants' rating of this hardware ("devicePerformanceRatings" by platform
    // string; 99 for a platform not listed), kept once known; -1 while no ratings arrived.
    static int64_t devicePerformanceRating();
    // Forgets the kept rating; for tests.
    static void resetDevicePerformanceRating();
    // YES when the rating is unknown or at least "minHighEndDevicePerformanceRating".
    static bool isHighEndDevice();
    static bool isInBackground();
    // NO only in the background.
    bool isApplicationActive() const;
    static bool useLowResForBundle(const String& bundleName) { return false; }

    // The screen metrics' base orientation: portrait here, landscape in the game.
    virtual void setUpDefaultScreenOrientation();
    // The framework's configuration defaults.
    virtual void setUpDefaultConfig();
    void setUpQ7LogTrackers();

    bool hasLoadedBefore() const { return hasLoadedBefore_; }
    void setHasLoadedBefore(bool loaded) { hasLoadedBefore_ = loaded; }
    bool cfAbsoluteTimeRefDateInvalid() const { return cfAbsoluteTimeRefDateInvalid_; }
    const Ref<Object>& mvc() const { return mvc_; }

    void applicationDidBecomeActive(Application& application) override;
    bool applicationOpenURL(Application& application, const String& url, const String& sourceApplication,
                            const Value& annotation) override;

protected:
    void setCfAbsoluteTimeRefDateInvalid(bool invalid);
    void setMvc(const Ref<Object>& mvc) { mvc_ = mvc; }

private:
    Ref<Object> mvc_;  // the root screen controller
    bool hasLoadedBefore_ = false;
    bool cfAbsoluteTimeRefDateInvalid_ = false;
};
