#include "vannic/lumora/Market/CreatureRoostPurchase.h"

#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/GameController/SelectionHelper.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureBoardServices.h"
#include "vannic/lumora/Board/CreatureCell.h"

RoostPurchase buyCreatureIntoRoost(int32_t itemId) {
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    SelectionHelper& selection = SelectionHelper::instance();
    if (Ref<CellBase> remembered = selection.cachedCellForMarket()) {
        Ref<BoardBase> board = BoardBase::currentBoard();
        Ref<CreatureCell> roost = board ? cast<CreatureCell>(board->exactCellAtPoint(remembered->point(), remembered->itemId())) : Ref<CreatureCell>();
        // Only a roost with room takes it: the market may have been opened from a plowed
        // plot, whose replay stays, and the creature goes where the rules below say.
        if (roost && roost->canAddEgg()) {
            manager.buyCitizen(itemId, roost.get());
            selection.cancelMarketReplay();
            return RoostPurchase::CachedRoost;
        }
    }
    Ref<CreatureCell> roost = manager.firstUnfullRoostCell();
    if (!roost) {
        GameScreenServices::instance().showNoRoostDialog();
        return RoostPurchase::NoRoost;
    }
    if (manager.numberofUnfullRoostCell() == 1 && roost->canAddEgg()) {
        manager.buyCitizen(itemId, roost.get());
        CreatureBoardServices::instance().setSelectedCellWithCameraFocus(roost.get());
        return RoostPurchase::OnlyRoost;
    }
    GameScreenServices::instance().enterPlaceCitizenMode(1, 0, itemId, Ref<Object>(), roost);
    return RoostPurchase::PlaceMode;
}
