#include "vannic/lumora/UIToolkit/DialogManager.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIView.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/BoardDialogs/BoardDialogs.h"
#include "vannic/framework/GameScreen/OnBoardExpansionDialogView.h"
#include "vannic/framework/ItemScreens/ItemScreens.h"
#include "vannic/framework/Logging/VannicLogManager.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Social/Social.h"
#include "vannic/framework/StoreDialogs/StoreDialogs.h"
#include "vannic/lumora/GameController/CreatureGameController.h"

DEFINE_CLASS(DialogManager)

DialogManager::DialogManager() {
    registerBoardDialogsWithDialogManager(*this);
    registerItemScreensWithDialogManager(*this);
    registerStoreDialogsWithDialogManager(*this);
    registerSocialWithDialogManager(*this);
    registerClass(OnBoardExpansionDialogView::staticClassInfo());
}

namespace {
GameControllerBase& dialogController() { return GameControllerBase::instance(); }
}  // namespace

// The texts come from the application bundle of the current language, not from the server.
bool DialogManager::showInsufficientFoodDialogWithFoodNeeded(int64_t) {
    const ClassInfo* cls = ClassRegistry::classNamed("MessageAlertDialogView");
    Ref<Object> made = cls ? cls->createInstance() : nullptr;
    // Only what its init made is shown: a dialog it left unfilled would be a blank panel.
    Ref<UIView> dialog;
    if (made)
        dialog = performSelector(
                     made.get(), "initWithHeaderLabel:image:description:withButtonText:withTarget:withSelector:withObject:",
                     {Value(StringFormats::localizedString("S_HEADER_REDEEM_FOOD")), Value("header_redeemfood.png"),
                      Value(StringFormats::localizedString("S_NO_ENOUGH_FOOD_FOR_PURCHASE")),
                      Value(StringFormats::localizedString("S_GROW_FOOD").uppercaseString()),
                      Value(CallCenter::getInstanceOfViewController("GameViewController")), Value("selectAvailableFarm"), Value()})
                     .as<UIView>();
    return showBuiltDialog(dialog, "MessageAlertDialogView");
}

void DialogManager::completeOrExpandOnBoardExpansions() {
    if (Ref<BoardBase> board = BoardBase::currentBoard()) board->completeOrExpandOnBoardExpansions();
}

bool DialogManager::highLightItemOnBoard(int32_t itemId) { return dialogController().highLightItemOnBoard(itemId); }

bool DialogManager::highLightItemOffBoard(int32_t itemId, bool showBaseItem) {
    return dialogController().highLightItemOffBoard(itemId, showBaseItem);
}

void DialogManager::highLightUpgradedItem(int32_t itemId) {
    // The game's controller highlights the upgraded item itself, not its base.
    if (auto* game = dynamic_cast<CreatureGameController*>(&dialogController())) game->highLightUpgradedItem(int64_t(itemId));
    else dialogController().highLightUpgradedItem(itemId);
}

void DialogManager::highLightUnderConstructionItem(int32_t itemId) { dialogController().highLightUnderConstructionItem(itemId); }

void DialogManager::highLightExpansion(int32_t expansionId) { dialogController().highLightExpansion(expansionId); }

bool DialogManager::isGameNotificationEnabled() const { return dialogController().isGameNotificationEnabled(); }

void DialogManager::checkPushNotificationSettings(bool force) { dialogController().checkPushNotificationSettings(force); }

void DialogManager::setTrackingSource(const String& source) { VannicLogManager::setSource(source); }

String DialogManager::gachaTrackCategory() const { return VannicLogManager::kGachaCategory; }
