#include "vannic/lumora/Board/LumoraCreatureBoardServices.h"

#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Promotions/PromotionBillboard.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Citizens/CitizenManager.h"
#include "vannic/lumora/Items/CreatureConfirmStashDialogView.h"

DEFINE_CLASS(CreatureBoardServices)
DEFINE_CLASS(LumoraCreatureBoardServices)

void LumoraCreatureBoardServices::initializeGraphicsPathForCitizen(CitizenBase& citizen, CellBase* cell) {
    CitizenManager::instance().initializeGraphicsPathForCitizen(citizen, cell);
}

void LumoraCreatureBoardServices::setSelectedCellWithCameraFocus(CellBase* cell) {
    GameControllerBase& controller = GameControllerBase::instance();
    controller.setSelectedCell(Ref<CellBase>(cell));
    if (cell) controller.focusCameraOnPoint(cell->point());
}

void LumoraCreatureBoardServices::focusCameraOnPoint(const Vertex& point) {
    GameControllerBase::instance().focusCameraOnPoint(point);
}

void LumoraCreatureBoardServices::playSound(const String& name) { SoundEffect::play(name); }

void LumoraCreatureBoardServices::showFailureOverlay(const String& description, const String& buttonText, const String& action) {
    MessageFailureDialogView::viewWithDescription(description, buttonText, action)->display();
}

void LumoraCreatureBoardServices::showStashFullDialog(const ItemBase& part, CellBase* silo) {
    Ref<CreatureConfirmStashDialogView> dialog = CreatureConfirmStashDialogView::dialogWithAcquiredItem(
        Ref<ItemBase>(const_cast<ItemBase*>(&part)), Ref<CellBase>(silo), [] { CreatureBoardManager::instance().focusOnSilo(); },
        [] { CreatureBoardManager::instance().focusOnFireMill(); });
    dialog->show();
}

void LumoraCreatureBoardServices::refreshPromotionAdBillboard(bool screenshotShown) {
    PromotionAdBillboardModel& billboard = PromotionAdBillboardModel::instance();
    if (!screenshotShown) billboard.refreshView();
    else if (DriveStar* view = billboard.existingAssociatedView()) view->setHidden(true);
}
