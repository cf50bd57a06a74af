#include "vannic/lumora/GameScreen/GameScreenHud.h"

BEGIN_METHODS(GameScreenHud)
METHOD("showNavigationView", &GameScreenHud::showNavigationView)
METHOD("hideNavigationView", &GameScreenHud::hideNavigationView)
METHOD("showMainMenuButton", &GameScreenHud::showMainMenuButton)
METHOD("hideMainMenuButton", &GameScreenHud::hideMainMenuButton)
METHOD("enableNavigationMenu", &GameScreenHud::enableNavigationMenu)
METHOD("disableNavigationMenu", &GameScreenHud::disableNavigationMenu)
METHOD("showTutorialQuestArrow", &GameScreenHud::showTutorialQuestArrow)
METHOD("hideTutorialQuestArrow", &GameScreenHud::hideTutorialQuestArrow)
METHOD("showQuestView:", &GameScreenHud::showQuestView)
METHOD("hideActionModeMenu", &GameScreenHud::hideActionModeMenu)
METHOD("hideToolMenu", &GameScreenHud::hideToolMenu)
METHOD("hideTutorial", &GameScreenHud::hideTutorial)
METHOD("setMarketButtonHidden:", &GameScreenHud::setMarketButtonHidden)
METHOD("setVisitorHomeButtonHidden:", &GameScreenHud::setVisitorHomeButtonHidden)
METHOD("setVisitorHomeArrowHidden:", &GameScreenHud::setVisitorHomeArrowHidden)
METHOD("setPopulationGlowHidden:", &GameScreenHud::setPopulationGlowHidden)
METHOD("setHappinessGlowHidden:", &GameScreenHud::setHappinessGlowHidden)
METHOD("setMeterArrowHidden:", &GameScreenHud::setMeterArrowHidden)
METHOD("setTopHeaderViewHidden:", &GameScreenHud::setTopHeaderViewHidden)
METHOD("setUtilityMenuViewHidden:", &GameScreenHud::setUtilityMenuViewHidden)
END_METHODS

void GameScreenHud::hideTutorial() {
    tutorialQuestArrowHidden_ = true;
    visitorHomeArrowHidden_ = true;
    meterArrowHidden_ = true;
    populationGlowHidden_ = true;
    happinessGlowHidden_ = true;
}
