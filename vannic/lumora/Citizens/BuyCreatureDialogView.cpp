#include "vannic/lumora/Citizens/BuyCreatureDialogView.h"

#include <cmath>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Citizens/CreatureScreenText.h"
#include "vannic/lumora/Citizens/CatalogueViewController.h"
#include "vannic/lumora/Items/Item.h"

BEGIN_METHODS(BuyCreatureDialogView)
METHOD("setBuyButtons:", &BuyCreatureDialogView::setBuyButtons)
METHOD("buyButtonTapped:", &BuyCreatureDialogView::buyButtonTapped)
METHOD("okTapped:", &BuyCreatureDialogView::okTapped)
END_METHODS

namespace buy_ui {
constexpr int32_t kBuyItemAction = 5;
constexpr int32_t kCoins = 0;
constexpr int32_t kGems = 1;

String boardPrefix() {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->imagePrefixForBoard() : String("");
}
}  // namespace buy_ui

String BuyCreatureDialogView::incomeIconName(bool favorProducing, const String& partType, const String& prefix) {
    if (favorProducing) return "gem_xsmall.png";
    if (!partType.isEmpty()) return format("%@hud_button_collect_%@.png", prefix, partType);
    return "coins_xsmall.png";
}

String BuyCreatureDialogView::descriptionFor(const ItemBase& item, int32_t stage, const String& creatureName) {
    const auto* creature = dynamic_cast<const CreatureItem*>(&item);
    const Ref<Dictionary> records = creature ? creature->creatureField("info").as<Dictionary>() : Ref<Dictionary>();
    const Ref<Dictionary> stageInfo = records ? records->objectForKey(format("stage%d", stage)).as<Dictionary>() : Ref<Dictionary>();
    if (stageInfo) {
        const String name = creatureName.isEmpty() ? item.name() : creatureName;
        return stageInfo->stringForKey("info").stringByReplacingOccurrencesOfString("%@", name.view());
    }
    const Ref<Dictionary> own = item.info();
    const String text = own ? own->stringForKey("info") : String();
    return text.isNil() ? String("") : text;
}

void BuyCreatureDialogView::initWithItem(const Ref<ItemBase>& item, const Ref<Array>& citizens) {
    init();
    item_ = item;
    if (!item_) return;
    Ref<CreatureCitizen> best = CatalogueViewController::getHighestLevelCitizen(static_cast<int32_t>(item_->id()));
    if (marketItemView_) marketItemView_->setupWithObject(item_.get());
    PageSupport::setBoardImage(dialogBackgroundImageView_.get(), "dialog_backgr_small.png");
    const bool firstWorld = DialogServices::instance().boardVersion() == 1;
    if (seasonalOverlays_)
        for (const Value& overlay : *seasonalOverlays_)
            if (auto* view = dynamic_cast<UIView*>(overlay.object())) view->setHidden(!firstWorld);

    const int64_t period =
        item_->maturity() != 0 ? item_->maturity() : GameContextBase::instance().appConstantForKey("defaultMaturityTime").longLongValue();
    const String unit = StringFormats::returnUnitString(ItemBase::maturityStrings(period).get());
    const auto* creatureItem = dynamic_cast<const CreatureItem*>(item_.get());
    const Ref<Array> changes = creatureItem ? creatureItem->getFormChangeLevels() : Ref<Array>();
    UILabel* levels[] = {dragonLevel1_.get(), dragonLevel2_.get(), dragonLevel3_.get()};
    UILabel* incomes[] = {dragonIncomeNum1_.get(), dragonIncomeNum2_.get(), dragonIncomeNum3_.get()};
    UILabel* units[] = {dragonIncome1_.get(), dragonIncome2_.get(), dragonIncome3_.get()};
    UIImageView* icons[] = {dragonIncomeView1_.get(), dragonIncomeView2_.get(), dragonIncomeView3_.get()};
    const String icon = incomeIconName(item_->isFavorProducingItem(), creatureItem ? creatureItem->typeOfPartProducingItem() : String(),
                                       buy_ui::boardPrefix());
    for (size_t row = 0; row < 3; ++row) {
        // A kind with fewer forms leaves its missing rows empty.
        const bool hasForm = changes && row < changes->count();
        creature_screens::setHidden(icons[row], !hasForm);
        if (!hasForm) {
            for (UILabel* label : {levels[row], incomes[row], units[row]}) creature_screens::setText(label, String(""));
            continue;
        }
        const int32_t level = changes->objectAtIndex(row).intValue() + 1;
        creature_screens::setText(levels[row], format(creature_screens::localized("S_LEVEL_SHORT").c_str(), format("%d", level)));
        const double rate = CreatureBoardManager::instance().incomeRateWithItem(item_.get(), level);
        creature_screens::setText(incomes[row], StringFormats::stringWithAmount(static_cast<long long>(std::trunc(rate))));
        creature_screens::setText(units[row], unit);
        if (icons[row]) icons[row]->setImage(UIImage::imageNamed(icon));
    }

    if (dragonInfo_) dragonInfo_->setText(descriptionFor(*item_, best ? best->currentStage() : 0, best ? best->name() : String()));
    const long owned = citizens ? static_cast<long>(citizens->count()) : 0;
    if (marketItemView_) creature_screens::setText(marketItemView_->inventoryCount().get(), format(creature_screens::localized("S_BASE_LABEL_QUANTITY").c_str(), owned));
    creature_screens::setText(header_.get(), creature_screens::localized(owned < 1 ? "S_NEW_DRAGON" : "S_DRAGON_INFO"));
    if (dragonInfo_ && scrollView_) {
        const Rect info = dragonInfo_->frame();
        scrollView_->setContentSize(Size{scrollView_->frame().size.width, info.origin.y + info.size.height});
    }
    setBuyButtons(true);
    creature_screens::setHidden(okButton_.get(), true);
    if (item_->isLoot()) creature_screens::setHidden(okButton_.get(), false);
    else if (item_->favorCost() < 1) creature_screens::setHidden(buyButton_.get(), false);
    else creature_screens::setHidden(buyButtonCurrency_.get(), false);
}

void BuyCreatureDialogView::setBuyButtons(bool hidden) {
    const bool lootOnly = item_ && item_->isLoot();
    creature_screens::setHidden(buyButtonCurrency_.get(), hidden || lootOnly);
    creature_screens::setHidden(buyButton_.get(), hidden || lootOnly);
}

bool BuyCreatureDialogView::checkIfUserCanBuyItem(const Ref<ItemBase>& item, int32_t count) {
    if (!item) return false;
    PurchaseManagerRoot& purchases = PurchaseManagerRoot::instance();
    const int32_t id = static_cast<int32_t>(item->id());
    if (!purchases.checkIfUserCanAfford(buy_ui::kBuyItemAction, PurchaseManagerRoot::totalCost(item->cost(), count), buy_ui::kCoins, id, count)) return false;
    return purchases.checkIfUserCanAfford(buy_ui::kBuyItemAction, PurchaseManagerRoot::totalCost(item->favorCost(), count), buy_ui::kGems, id, count);
}

void BuyCreatureDialogView::buyButtonTapped(Object*) {
    GameControllerBase::instance().setSelectedCell(nullptr);
    dismissed(nullptr);
    if (!item_ || item_->isLoot() || !checkIfUserCanBuyItem(item_, 1)) return;
    PageSupport::switchTo("GameViewController", 13);
    Ref<MarketViewControllerBase> market = cast<MarketViewControllerBase>(CallCenter::getInstanceOfViewController("MarketViewController"));
    if (market) market->buyItemDirect(static_cast<int32_t>(item_->id()));
}

void BuyCreatureDialogView::okTapped(Object*) { dismissed(nullptr); }
