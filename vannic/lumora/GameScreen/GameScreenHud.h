#pragma once
// The game screen's HUD as the tutorial sets it: which of its buttons, menus, glows and
// arrows show. The game screen derives from it, so the HUD's operations answer by name on
// "GameViewController"; the HUD's views read these flags. Main thread only.

#include "vannic/framework/ShellScreens/ViewControllerBase.h"

class GameScreenHud : public VannicViewController {
    DECLARE_CLASS(GameScreenHud, VannicViewController)
public:
    GameScreenHud() = default;

    void showNavigationView() { navigationViewHidden_ = false; }
    void hideNavigationView() { navigationViewHidden_ = true; }
    void showMainMenuButton() { mainMenuButtonHidden_ = false; }
    void hideMainMenuButton() { mainMenuButtonHidden_ = true; }
    void enableNavigationMenu() { navigationMenuEnabled_ = true; }
    void disableNavigationMenu() { navigationMenuEnabled_ = false; }
    void showTutorialQuestArrow() { tutorialQuestArrowHidden_ = false; }
    void hideTutorialQuestArrow() { tutorialQuestArrowHidden_ = true; }
    void showQuestView(bool shown) { questViewShown_ = shown; }
    void hideActionModeMenu() { actionModeMenuHidden_ = true; }
    void hideToolMenu() { toolMenuHidden_ = true; }
    // The tutorial's own marks on the HUD go.
    void hideTutorial();

    bool navigationViewHidden() const { return navigationViewHidden_; }
    bool mainMenuButtonHidden() const { return mainMenuButtonHidden_; }
    bool navigationMenuEnabled() const { return navigationMenuEnabled_; }
    bool tutorialQuestArrowHidden() const { return tutorialQuestArrowHidden_; }
    bool questViewShown() const { return questViewShown_; }
    bool actionModeMenuHidden() const { return actionModeMenuHidden_; }
    bool toolMenuHidden() const { return toolMenuHidden_; }
    bool marketButtonHidden() const { return marketButtonHidden_; }
    void setMarketButtonHidden(bool hidden) { marketButtonHidden_ = hidden; }
    bool visitorHomeButtonHidden() const { return visitorHomeButtonHidden_; }
    void setVisitorHomeButtonHidden(bool hidden) { visitorHomeButtonHidden_ = hidden; }
    bool visitorHomeArrowHidden() const { return visitorHomeArrowHidden_; }
    void setVisitorHomeArrowHidden(bool hidden) { visitorHomeArrowHidden_ = hidden; }
    bool populationGlowHidden() const { return populationGlowHidden_; }
    void setPopulationGlowHidden(bool hidden) { populationGlowHidden_ = hidden; }
    bool happinessGlowHidden() const { return happinessGlowHidden_; }
    void setHappinessGlowHidden(bool hidden) { happinessGlowHidden_ = hidden; }
    bool meterArrowHidden() const { return meterArrowHidden_; }
    void setMeterArrowHidden(bool hidden) { meterArrowHidden_ = hidden; }
    bool topHeaderViewHidden() const { return topHeaderViewHidden_; }
    void setTopHeaderViewHidden(bool hidden) { topHeaderViewHidden_ = hidden; }
    bool utilityMenuViewHidden() const { return utilityMenuViewHidden_; }
    void setUtilityMenuViewHidden(bool hidden) { utilityMenuViewHidden_ = hidden; }

private:
    bool navigationViewHidden_ = false;
    bool mainMenuButtonHidden_ = false;
    bool navigationMenuEnabled_ = true;
    bool tutorialQuestArrowHidden_ = true;
    bool questViewShown_ = true;
    bool actionModeMenuHidden_ = true;
    bool toolMenuHidden_ = true;
    bool marketButtonHidden_ = false;
    bool visitorHomeButtonHidden_ = false;
    bool visitorHomeArrowHidden_ = true;
    bool populationGlowHidden_ = true;
    bool happinessGlowHidden_ = true;
    bool meterArrowHidden_ = true;
    bool topHeaderViewHidden_ = false;
    bool utilityMenuViewHidden_ = false;
};
