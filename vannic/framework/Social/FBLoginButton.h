#pragma once
// The social-network log-in button: "Login" or "Logout" by the log-in state, which it
// follows from creation until destruction; pressing it logs in (with the error dialog
// where the network cannot be used) or out. Also the game controller's two listeners of
// the log-in state: the quest one re-evaluates quest tasks once the player is connected.

#include "base/platform/ui/UIButton.h"

class FBLoginButton : public UIButton {
    DECLARE_CLASS(FBLoginButton, UIButton)
public:
    FBLoginButton();
    ~FBLoginButton() override;

    void updateState();
    void facebookLoginStateChanged(const Value& notification);
    void pressed();
};

class FacebookConnectQuestActionDelegate : public Object {
    DECLARE_CLASS(FacebookConnectQuestActionDelegate, Object)
public:
    FacebookConnectQuestActionDelegate() = default;
    void facebookLoginStateChanged(const Value& notification);
};

class FacebookConnectGraphDataDelegate : public Object {
    DECLARE_CLASS(FacebookConnectGraphDataDelegate, Object)
public:
    FacebookConnectGraphDataDelegate() = default;
    void facebookLoginStateChanged(const Value&) {}
};
