#pragma once
// The platform's game centre: the local player's sign-in, id and alias, and achievements.
// A backend serves it; this system has none, so the backend is UnavailableGameKit unless
// another is installed (SingletonSlot<GameKit>::install). Handlers run on the main thread.

#include <functional>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Singleton.h"

class GKError : public Object {
    DECLARE_CLASS(GKError, Object)
public:
    GKError() = default;
    GKError(long code, String description) : code_(code), localizedDescription_(std::move(description)) {}
    long code() const { return code_; }
    const String& localizedDescription() const { return localizedDescription_; }

private:
    long code_ = 0;
    String localizedDescription_;
};

class GKAchievement : public Object {
    DECLARE_CLASS(GKAchievement, Object)
public:
    GKAchievement() = default;
    explicit GKAchievement(String identifier) : identifier_(std::move(identifier)) {}
    const String& identifier() const { return identifier_; }
    double percentComplete() const { return percentComplete_; }
    void setPercentComplete(double percent) { percentComplete_ = percent; }

private:
    String identifier_;
    double percentComplete_ = 0;
};

class GameKit : public Object {
    DECLARE_CLASS(GameKit, Object)
public:
    static GameKit& instance();
    // Posted (no object) when the local player signs in or out.
    static constexpr const char* kAuthenticationDidChangeNotification = "GKPlayerAuthenticationDidChangeNotificationName";

    // Whether the local player exists at all on this system.
    virtual bool hasLocalPlayer() const = 0;
    // Whether the local player takes an authenticate handler (sign-in without a prompt).
    virtual bool supportsAuthenticateHandler() const = 0;
    virtual bool isAuthenticated() const = 0;
    virtual String playerID() const = 0;
    virtual String alias() const = 0;

    // The handler gets a sign-in screen to present (an object of the platform's view
    // controller class), or an error, or neither once the sign-in has ended; it may be
    // called again later.
    using AuthenticateHandler = std::function<void(const Ref<Object>& viewController, const Ref<GKError>& error)>;
    virtual void setAuthenticateHandler(AuthenticateHandler handler) = 0;
    virtual void authenticateWithCompletionHandler(std::function<void(const Ref<GKError>& error)> completion) = 0;
    // GKAchievement objects; the list may come with an error.
    virtual void loadAchievements(std::function<void(const Ref<Array>& achievements, const Ref<GKError>& error)> completion) = 0;
    virtual void reportAchievement(const Ref<GKAchievement>& achievement) = 0;
    // Opens the game centre's own application (the address "gamecenter:"); NO when there
    // is none to open, and then nothing is launched.
    virtual bool openGameCenterApplication() { return false; }

protected:
    GameKit() = default;
};

// The game centre of a system without one: no local player, never signed in; sign-in
// requests are never answered, since nothing would answer them.
class UnavailableGameKit : public GameKit {
    DECLARE_CLASS(UnavailableGameKit, GameKit)
public:
    UnavailableGameKit() = default;
    bool hasLocalPlayer() const override { return false; }
    bool supportsAuthenticateHandler() const override { return false; }
    bool isAuthenticated() const override { return false; }
    String playerID() const override { return {}; }
    String alias() const override { return {}; }
    void setAuthenticateHandler(AuthenticateHandler) override {}
    void authenticateWithCompletionHandler(std::function<void(const Ref<GKError>&)>) override {}
    void loadAchievements(std::function<void(const Ref<Array>&, const Ref<GKError>&)> completion) override;
    void reportAchievement(const Ref<GKAchievement>&) override {}
};
