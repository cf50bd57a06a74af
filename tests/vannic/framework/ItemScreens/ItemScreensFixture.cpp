#include "tests/vannic/framework/ItemScreens/ItemScreensFixture.h"

BEGIN_METHODS(ItemScreensGameScreen)
METHOD("confirmedSellCell:", &ItemScreensGameScreen::confirmedSellCell)
END_METHODS
BEGIN_METHODS(ItemScreensMarket)
METHOD("itemSelected:fromCustomizeDialog:", &ItemScreensMarket::itemSelected)
END_METHODS
BEGIN_METHODS(ItemScreensProduction)
METHOD("setFactoryCell:", &ItemScreensProduction::setFactoryCell)
END_METHODS
BEGIN_METHODS(ItemScreensRedeemDialog)
CLASS_METHOD("viewWithDictionary:", &ItemScreensRedeemDialog::viewWithDictionary)
END_METHODS
DEFINE_CLASS(ItemScreensCoinPack)
