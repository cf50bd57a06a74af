#include "tests/vannic/framework/Items/ItemsFixture.h"

BEGIN_METHODS(AnswerService)
METHOD("isUserInTutorial", &AnswerService::isUserInTutorial)
METHOD("isActiveWorldEvent:", &AnswerService::isActiveWorldEvent)
METHOD("incomeMultiplierForItemId:", &AnswerService::incomeMultiplierForItemId)
END_METHODS

BEGIN_METHODS_NAMED(TestMarketScreen, "MarketViewController")
METHOD("isItemVisible:", &TestMarketScreen::isItemVisible)
END_METHODS

BEGIN_METHODS_NAMED(TestGameScreen, "GameViewController")
METHOD("toggleRewardView:WithQuantity:", &TestGameScreen::toggleRewardView)
END_METHODS
