#include "tests/vannic/framework/Items/Screens/ItemScreensFixture.h"

BEGIN_METHODS_NAMED(ItemScreensGameScreen, "GameViewController")
METHOD("confirmedSellCell:", &ItemScreensGameScreen::confirmedSellCell)
END_METHODS
BEGIN_METHODS_NAMED(ItemScreensMarket, "MarketViewController")
METHOD("itemSelected:fromCustomizeDialog:", &ItemScreensMarket::itemSelected)
END_METHODS
BEGIN_METHODS_NAMED(ItemScreensProduction, "ProductionViewController")
METHOD("setFactoryCell:", &ItemScreensProduction::setFactoryCell)
END_METHODS
BEGIN_METHODS_NAMED(ItemScreensMessageDialog, "MessageDialogView")
CLASS_METHOD("viewWithDictionary:", &ItemScreensMessageDialog::viewWithDictionary)
END_METHODS
BEGIN_METHODS_NAMED(ItemScreensRedeemDialog, "RedeemDialogView")
CLASS_METHOD("viewWithDictionary:", &ItemScreensRedeemDialog::viewWithDictionary)
END_METHODS
DEFINE_CLASS(ItemScreensCoinPack)
