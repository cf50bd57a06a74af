#include "vannic/framework/StoreDialogs/OfferDialogs.h"

#include "base/PAL/AppGameConstants.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/PackContents.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/StoreDialogs/OfferDialogText.h"
#include "vannic/framework/StoreDialogs/StoreOffers.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(InsufficientEnergyDialogView)
CLASS_METHOD("view", &InsufficientEnergyDialogView::view)
CLASS_METHOD("viewWithDictionary:", &InsufficientEnergyDialogView::viewWithDictionary)
METHOD("closeButtonClicked:", &InsufficientEnergyDialogView::closeButtonClicked)
METHOD("acceptRefillButtonClicked:", &InsufficientEnergyDialogView::acceptRefillButtonClicked)
METHOD("backpackButtonClicked:", &InsufficientEnergyDialogView::backpackButtonClicked)
END_METHODS

BEGIN_METHODS(CrateInfoView)
CLASS_METHOD("viewWithDictionary:", &CrateInfoView::viewWithDictionary)
METHOD("initWithResult:", &CrateInfoView::initWithResult)
END_METHODS

BEGIN_METHODS(CrateResultView)
CLASS_METHOD("viewWithDictionary:", &CrateResultView::viewWithDictionary)
METHOD("initWithResult:", &CrateResultView::initWithResult)
METHOD("acceptAgainPressed", &CrateResultView::acceptAgainPressed)
END_METHODS

BEGIN_METHODS(PackInfoView)
CLASS_METHOD("viewWithItemId:", &PackInfoView::viewWithItemId)
METHOD("initWithItemId:", &PackInfoView::initWithItemId)
END_METHODS

BEGIN_METHODS(PackResultView)
CLASS_METHOD("viewWithItemId:", &PackResultView::viewWithItemId)
METHOD("initWithItemId:", &PackResultView::initWithItemId)
METHOD("acceptAgainPressed", &PackResultView::acceptAgainPressed)
END_METHODS

using namespace OfferDialogText;

namespace {

String localizedText(const char* key) { return StringFormats::localizedString(key); }

// The localized format with one text argument; a format holding anything but one "%@"
// is shown as it stands rather than read with arguments it does not have.
String withName(const char* key, const String& name) {
    const String text = localizedText(key);
    const std::string_view view = text.view();
    size_t objects = 0;
    for (size_t i = 0; i + 1 < view.size(); ++i) {
        if (view[i] != '%') continue;
        if (view[i + 1] == '%') ++i;
        else if (view[i + 1] == '@') ++objects, ++i;
        else return text;
    }
    return objects == 1 ? format(text.c_str(), name) : text;
}

Ref<Object> marketScreen() { return CallCenter::getInstanceOfViewController("MarketViewController"); }

void buyCrate(int32_t crateId) { performSelector(marketScreen().get(), "buyCrate:", {Value(crateId)}); }

Ref<Dictionary> packInfo(const ItemBase* pack) {
    Ref<Dictionary> info = pack ? pack->info() : nullptr;
    return info ? info->dictionaryForKey("pack") : nullptr;
}

}  // namespace

std::vector<int32_t> packShownItemIds(const ItemBase* pack, bool* listed) {
    std::vector<int32_t> ids;
    Ref<Dictionary> contents = packInfo(pack);
    // A list of ids, or ids with their counts, as the purchase reads them.
    const Value list = contents ? contents->objectForKey("itemIds") : Value();
    const Array* array = list.ptr<Array>();
    const Dictionary* counts = list.ptr<Dictionary>();
    if (listed) *listed = array || counts;
    if (!array && !counts) return ids;
    const size_t entries = array ? array->count() : counts->count();
    const std::vector<PackItemGrant> grants = packItemGrants(list);
    if (grants.size() < entries)
        LOG_DIAG("Pack %lld: %lu item ids that name no item skipped", static_cast<long long>(pack->id()),
                 static_cast<unsigned long>(entries - grants.size()));
    for (const PackItemGrant& grant : grants) {
        if (ids.size() == 2) break;
        ids.push_back(grant.itemId);
    }
    return ids;
}

// ---------------------------------------------------------------- energy

Ref<InsufficientEnergyDialogView> InsufficientEnergyDialogView::view() {
    Ref<InsufficientEnergyDialogView> dialog = make<InsufficientEnergyDialogView>();
    dialog->init();
    return dialog;
}

String InsufficientEnergyDialogView::priceText(const ItemBase* item) {
    if (!item) return String("");
    if (item->favorCost() >= 1) return format("%lld Gems", static_cast<long long>(item->favorCost()));
    if (item->cost() >= 1) return format("%lld Coins", static_cast<long long>(item->cost()));
    return String("");
}

void InsufficientEnergyDialogView::init() {
    XibDialogView::init();
    Ref<Dictionary> stored = GameContextBase::instance().storedItems();
    bool food = false;
    if (stored)
        for (const Dictionary::Entry& entry : *stored) {
            Ref<ItemBase> item = ItemBase::loadById(entry.key.intValue());
            if (item && item->isFood()) food = true;
        }
    if (food) {
        setViewHidden(singleButtonView_.get(), true);
        setViewHidden(twoButtonView_.get(), false);
    }
    Ref<AppGameConstants> constants = StoreOffers::gameConstants();
    Ref<ItemBase> refill = ItemBase::loadById(constants ? constants->energyPurchaseItemId() : 0);
    if (!refill) return;
    const String price = priceText(refill.get());
    setLabelText(costLabelInSingleButtonView_.get(), price);
    setLabelText(costLabelInTwoButtonView_.get(), price);
}

void InsufficientEnergyDialogView::closeButtonClicked(Object*) { ViewUtilOverlays::dismissOverlay(this); }

void InsufficientEnergyDialogView::acceptRefillButtonClicked(Object*) {
    if (alreadyDismissed()) return;
    Ref<InsufficientEnergyDialogView> keep(this);
    Ref<AppGameConstants> constants = StoreOffers::gameConstants();
    performSelector(marketScreen().get(), "buyItem:", {Value(constants ? constants->energyPurchaseItemId() : 0)});
    dismissed(nullptr);
}

void InsufficientEnergyDialogView::backpackButtonClicked(Object*) {
    if (alreadyDismissed()) return;
    Ref<InsufficientEnergyDialogView> keep(this);
    performSelector(CallCenter::getInstanceOfViewController("MasterViewController").get(), "jumpToPageNamed:withAnimation:",
                    {Value("StorageViewController"), Value(9)});
    dismissed(nullptr);
}

// ---------------------------------------------------------------- crates

Ref<CrateInfoView> CrateInfoView::viewWithDictionary(const Ref<Dictionary>& dictionary) {
    Ref<CrateInfoView> dialog = make<CrateInfoView>();
    dialog->initWithResult(dictionary);
    return dialog;
}

Ref<Object> CrateInfoView::initWithResult(const Ref<Dictionary>& dictionary) {
    MessageDialogView::init();
    crateId_ = dictionary ? dictionary->intForKey("crateId") : 0;
    Ref<ItemBase> crate = ItemBase::loadById(crateId_);
    const String name = crate ? crate->name() : localizedText("S_BASE_DISCOVERY_CHEST");
    Ref<AppGameConstants> constants = StoreOffers::gameConstants();
    Ref<Array> chances = constants ? constants->crateItemChances() : nullptr;
    UILabel* labels[] = {goodChanceLabel_.get(), greatChanceLabel_.get(), superChanceLabel_.get(), rareChanceLabel_.get()};
    for (size_t i = 0; chances && i < 4 && i < chances->count(); ++i) {
        const Value chance = chances->objectAtIndex(i);
        setLabelText(labels[i], chance.isString() ? chance.string() : format("%@", chance));
    }
    setLabelText(descriptionLabel().get(), withName("S_BASE_CRATE_INFO_VIEW_MESSAGE", name));
    return Ref<Object>(this);
}

void CrateInfoView::mainButtonClicked(Object*) {
    if (alreadyDismissed()) return;
    Ref<CrateInfoView> keep(this);
    dismissed(nullptr);
    buyCrate(crateId_);
}

Ref<CrateResultView> CrateResultView::viewWithDictionary(const Ref<Dictionary>& dictionary) {
    Ref<CrateResultView> dialog = make<CrateResultView>();
    dialog->initWithResult(dictionary);
    return dialog;
}

String CrateResultView::rarityBadge(int64_t rarity) {
    return format("crate_rarity_badge_%d.png", rarity >= 2 && rarity <= 4 ? static_cast<int>(rarity) : 1);
}

Ref<Object> CrateResultView::initWithResult(const Ref<Dictionary>& dictionary) {
    XibDialogView::init();
    const Dictionary* result = dictionary.get();
    if (openedCrateImageView_) openedCrateImageView_->setImageUrl(ImageUtil::itemImageUrlWithFileName(dictionaryText(result, "crateImageUrl")));
    setLabelText(titleLabel_.get(), dictionaryText(result, "titleText"));
    setLabelText(descriptionLabel_.get(), dictionaryText(result, "descriptionText"));
    Ref<ItemBase> item = ItemBase::loadById(result ? result->intForKey("itemId") : 0);
    if (item) {
        setLabelText(nameLabel_.get(), item->name());
        setLabelText(itemOffenseLabel_.get(), format("%d", item->offense()));
        setLabelText(itemDefenseLabel_.get(), format("%d", item->defense()));
        if (itemImageView_) itemImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()));
    }
    crateId_ = result ? result->intForKey("crateId") : 0;
    if (crateImageView_) crateImageView_->setImage(UIImage::nonCachedImageNamed(rarityBadge(result ? result->longLongForKey("rarity") : 0)));
    return Ref<Object>(this);
}

void CrateResultView::acceptAgainPressed() {
    if (alreadyDismissed()) return;
    Ref<CrateResultView> keep(this);
    dismissed(nullptr);
    buyCrate(crateId_);
}

// ---------------------------------------------------------------- packs

Ref<PackInfoView> PackInfoView::viewWithItemId(int32_t packId) {
    Ref<PackInfoView> dialog = make<PackInfoView>();
    dialog->initWithItemId(packId);
    return dialog;
}

Ref<Object> PackInfoView::initWithItemId(int32_t packId) {
    MessageDialogView::init();
    packId_ = packId;
    Ref<ItemBase> pack = ItemBase::loadById(packId);
    const String name = pack ? pack->name() : String("Starter Pack");
    const PackContents contents = packContents(packInfo(pack.get()).get());
    const auto amount = [](int64_t value, UILabel* label, UIView* image) {
        if (value != 0) {
            setLabelText(label, format("%lld", static_cast<long long>(value)));
            return;
        }
        setViewHidden(label, true);
        setViewHidden(image, true);
    };
    amount(contents.cash, coinsLabel_.get(), coinsImage_.get());
    amount(contents.favorAmount, gemsLabel_.get(), gemsImage_.get());
    for (UIView* view : {static_cast<UIView*>(item1Label_.get()), static_cast<UIView*>(item1Image_.get()),
                         static_cast<UIView*>(item2Label_.get()), static_cast<UIView*>(item2Image_.get()),
                         static_cast<UIView*>(descriptionLabel().get())})
        setViewHidden(view, true);
    const std::vector<int32_t> ids = packShownItemIds(pack.get());
    for (size_t i = 0; i < ids.size(); ++i) {
        Ref<ItemBase> item = ItemBase::loadById(ids[i]);
        if (!item) continue;
        UILabel* label = i == 0 ? item1Label_.get() : item2Label_.get();
        UIImageView* image = i == 0 ? item1Image_.get() : item2Image_.get();
        setLabelText(label, item->name());
        // An item's picture is the content server's, not the bundle's.
        if (image) image->setImage(ImageUtil::getCachedImageForKey(ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath())));
        setViewHidden(label, false);
        setViewHidden(image, false);
    }
    setLabelText(descriptionLabel().get(), withName("S_PACK_INFO_VIEW_MESSAGE", name));
    setViewHidden(descriptionLabel().get(), false);
    return Ref<Object>(this);
}

void PackInfoView::mainButtonClicked(Object*) {
    if (alreadyDismissed()) return;
    Ref<PackInfoView> keep(this);
    dismissed(nullptr);
    PurchaseManagerRoot::instance().buyPack(packId_);
}

Ref<PackResultView> PackResultView::viewWithItemId(int32_t packId) {
    Ref<PackResultView> dialog = make<PackResultView>();
    dialog->initWithItemId(packId);
    return dialog;
}

Ref<Object> PackResultView::initWithItemId(int32_t packId) {
    XibDialogView::init();
    packId_ = packId;
    Ref<ItemBase> pack = ItemBase::loadById(packId);
    bool listed = false;
    const std::vector<int32_t> ids = packShownItemIds(pack.get(), &listed);
    if (!listed) {
        for (UIView* view : {static_cast<UIView*>(name1Label_.get()), static_cast<UIView*>(item1ImageView_.get()),
                             static_cast<UIView*>(name2Label_.get()), static_cast<UIView*>(item2ImageView_.get())})
            setViewHidden(view, true);
        setLabelText(descriptionLabel_.get(), localizedText("S_PACK_PURCHASE_WITHOUT_ITEMS"));
        return Ref<Object>(this);
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        Ref<ItemBase> item = ItemBase::loadById(ids[i]);
        UILabel* name = i == 0 ? name1Label_.get() : name2Label_.get();
        Q7ImageView* image = i == 0 ? item1ImageView_.get() : item2ImageView_.get();
        setLabelText(name, item ? item->name() : String(""));
        if (image && item) image->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()));
        // The first pair alone hides the second; a second item shows it again.
        setViewHidden(name2Label_.get(), i == 0);
        setViewHidden(item2ImageView_.get(), i == 0);
    }
    setLabelText(descriptionLabel_.get(), localizedText("S_PACK_PURCHASE_WITH_ITEMS"));
    return Ref<Object>(this);
}

void PackResultView::acceptAgainPressed() {
    if (alreadyDismissed()) return;
    Ref<PackResultView> keep(this);
    dismissed(nullptr);
    PurchaseManagerRoot::instance().buyPack(packId_);
}
