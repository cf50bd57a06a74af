#include "vannic/lumora/UIToolkit/DialogManager.h"

#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIView.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Logging/VannicLogManager.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/RootGameContext.h"
#include "vannic/lumora/GameController/CreatureGameController.h"

DEFINE_CLASS(DialogManager)

namespace {
GameControllerBase& controller() { return GameControllerBase::instance(); }

// Texts of the application bundle for the current language, not the server's.
String bundleText(const char* key) {
    Ref<Bundle> bundle = RootGameContext::currentBundle();
    return bundle ? bundle->localizedStringForKey(key, "", String()) : String();
}
}  // namespace

bool DialogManager::showInsufficientFoodDialogWithFoodNeeded(int64_t) {
    const ClassInfo* cls = ClassRegistry::classNamed("MessageAlertDialogView");
    Ref<Object> made = cls ? cls->createInstance() : nullptr;
    Ref<UIView> dialog;
    if (made) {
        const Value init = performSelector(
            made.get(), "initWithHeaderLabel:image:description:withButtonText:withTarget:withSelector:withObject:",
            {Value(bundleText("S_HEADER_REDEEM_FOOD")), Value("header_redeemfood.png"),
             Value(bundleText("S_NO_ENOUGH_FOOD_FOR_PURCHASE")), Value(bundleText("S_GROW_FOOD").uppercaseString()),
             Value(CallCenter::getInstanceOfViewController("GameViewController")), Value("selectAvailableFarm"), Value()});
        dialog = init.as<UIView>() ? init.as<UIView>() : cast<UIView>(made);
    }
    return showBuiltDialog(dialog, "MessageAlertDialogView");
}

void DialogManager::completeOrExpandOnBoardExpansions() {
    if (Ref<BoardBase> board = BoardBase::currentBoard()) board->completeOrExpandOnBoardExpansions();
}

bool DialogManager::highLightItemOnBoard(int32_t itemId) { return controller().highLightItemOnBoard(itemId); }

bool DialogManager::highLightItemOffBoard(int32_t itemId, bool showBaseItem) {
    return controller().highLightItemOffBoard(itemId, showBaseItem);
}

void DialogManager::highLightUpgradedItem(int32_t itemId) {
    // The game's controller highlights the upgraded item itself, not its base.
    if (auto* game = dynamic_cast<CreatureGameController*>(&controller())) game->highLightUpgradedItem(int64_t(itemId));
    else controller().highLightUpgradedItem(itemId);
}

void DialogManager::highLightExpansion(int32_t expansionId) { controller().highLightExpansion(expansionId); }

bool DialogManager::isGameNotificationEnabled() const { return controller().isGameNotificationEnabled(); }

void DialogManager::checkPushNotificationSettings(bool force) { controller().checkPushNotificationSettings(force); }

void DialogManager::setTrackingSource(const String& source) { VannicLogManager::setSource(source); }

String DialogManager::gachaTrackCategory() const { return VannicLogManager::kGachaCategory; }
