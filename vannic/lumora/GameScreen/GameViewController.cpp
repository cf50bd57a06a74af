#include "vannic/lumora/GameScreen/GameViewController.h"

BEGIN_METHODS(GameViewController)
METHOD("fertilizeBuilding:", &GameViewController::fertilizeBuilding)
METHOD("fertilizeContract:", &GameViewController::fertilizeContract)
METHOD("fertilizeCraft:", &GameViewController::fertilizeCraft)
METHOD("fertilizeTrade:", &GameViewController::fertilizeTrade)
METHOD("showFertilizeViewWithCell:", &GameViewController::showFertilizeViewWithCell)
METHOD("completeFertilizationForCell:", &GameViewController::completeFertilizationForCell)
METHOD("showRepowerViewWithCell:", &GameViewController::showRepowerViewWithCell)
METHOD("showGemTreeProgress:", &GameViewController::showGemTreeProgress)
METHOD("showBuildActionsIfNeeded:", &GameViewController::showBuildActionsIfNeeded)
METHOD("upgradeMenuSelected:", &GameViewController::upgradeMenuSelected)
METHOD("showItemUpgrade:", &GameViewController::showItemUpgrade)
METHOD("readyUpgradeAndMoveCell:", &GameViewController::readyUpgradeAndMoveCell)
END_METHODS
