#pragma once
// A game centre for tests: it keeps the handlers it is given so the test decides when and
// how a sign-in ends (finishSignIn, offerSignInScreen, failSignIn), and records the
// achievements reported. Install with SingletonSlot<GameKit>::install(fake).

#include <vector>

#include "base/platform/social/GameKit.h"

class FakeGameKit : public GameKit {
public:
    FakeGameKit() = default;

    bool localPlayerExists = true;
    bool takesAuthenticateHandler = true;
    bool authenticated = false;
    String player = "G:1";
    String playerAlias = "Mira";
    // Answered to loadAchievements.
    Ref<Array> loaded = Array::mutableArray();
    std::vector<Ref<GKAchievement>> reported;
    int handlersSet = 0;
    int achievementLoads = 0;

    bool hasLocalPlayer() const override { return localPlayerExists; }
    bool supportsAuthenticateHandler() const override { return takesAuthenticateHandler; }
    bool isAuthenticated() const override { return authenticated; }
    String playerID() const override { return player; }
    String alias() const override { return playerAlias; }
    void setAuthenticateHandler(AuthenticateHandler handler) override {
        ++handlersSet;
        handler_ = std::move(handler);
    }
    void authenticateWithCompletionHandler(std::function<void(const Ref<GKError>&)> completion) override { completion_ = std::move(completion); }
    void loadAchievements(std::function<void(const Ref<Array>&, const Ref<GKError>&)> completion) override {
        ++achievementLoads;
        if (completion) completion(loaded, nullptr);
    }
    void reportAchievement(const Ref<GKAchievement>& achievement) override { reported.push_back(achievement); }

    // The sign-in ends with the player signed in or not.
    void finishSignIn(bool signedIn) {
        authenticated = signedIn;
        if (handler_) handler_(nullptr, nullptr);
        else if (completion_) completion_(signedIn ? nullptr : make<GKError>(2, String("refused")));
    }
    void offerSignInScreen(const Ref<Object>& screen) {
        if (handler_) handler_(screen, nullptr);
    }
    void failSignIn() {
        if (handler_) handler_(nullptr, make<GKError>(2, String("refused")));
        else if (completion_) completion_(make<GKError>(2, String("refused")));
    }

private:
    AuthenticateHandler handler_;
    std::function<void(const Ref<GKError>&)> completion_;
};
