#include "tests/vannic/framework/Items/ItemsFixture.h"

BEGIN_METHODS(AnswerService)
METHOD("isUserInTutorial", &AnswerService::isUserInTutorial)
METHOD("isActiveWorldEvent:", &AnswerService::isActiveWorldEvent)
METHOD("incomeMultiplierForItemId:", &AnswerService::incomeMultiplierForItemId)
END_METHODS

BEGIN_METHODS(TestMarketScreen)
METHOD("isItemVisible:", &TestMarketScreen::isItemVisible)
END_METHODS

BEGIN_METHODS(TestGameScreen)
METHOD("toggleRewardView:WithQuantity:", &TestGameScreen::toggleRewardView)
END_METHODS
