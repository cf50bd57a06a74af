#include "vannic/framework/ItemScreens/UnlockDialogView.h"

#include <algorithm>
#include <climits>

#include "base/platform/foundation/Format.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Market/ItemUnlockedProtocol.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"

BEGIN_METHODS(UnlockDialogView)
CLASS_METHOD("viewWithItem:withDelegate:", &UnlockDialogView::viewWithItem)
CLASS_METHOD("viewWithItems:name:imageUrl:withDelegate:", &UnlockDialogView::viewWithItems)
METHOD("unlockItem:", &UnlockDialogView::unlockItem)
END_METHODS

namespace {
constexpr int32_t kUnlockGameAction = 38;
constexpr int32_t kUnlockCurrency = 1;
}  // namespace

Ref<UnlockDialogView> UnlockDialogView::viewWithItem(ItemBase* item, Object* delegate) {
    Ref<UnlockDialogView> dialog = make<UnlockDialogView>();
    dialog->initWithItem(item, delegate);
    return dialog;
}

Ref<UnlockDialogView> UnlockDialogView::viewWithItems(const Ref<Array>& items, const String& name, const String& imageUrl,
                                                      Object* delegate) {
    Ref<UnlockDialogView> dialog = make<UnlockDialogView>();
    dialog->initWithItems(items, name, imageUrl, delegate);
    return dialog;
}

void UnlockDialogView::initWithItem(ItemBase* item, Object* delegate) {
    Ref<Array> items = Array::mutableArray();
    if (item) items->addObject(Value(Ref<ItemBase>(item)));
    initWithItems(items, item ? item->name() : String(),
                  item ? ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()) : String(), delegate);
}

void UnlockDialogView::initWithItems(const Ref<Array>& items, const String& name, const String& imageUrl, Object* delegate) {
    init();
    items_ = items ? items : Array::mutableArray();
    delegate_ = WeakRef<Object>(delegate);
    if (headerLabel_) headerLabel_->setText(name);
    if (itemImageView_) itemImageView_->setImageUrl(imageUrl);
    const int64_t level = items_detail::playerLevel();
    int64_t sum = 0;
    int32_t lowest = INT32_MAX;
    for (const Value& value : *items_) {
        Ref<ItemBase> item = value.as<ItemBase>();
        if (!item || item->minLevel() <= level) continue;
        sum += item->unlockFp();
        lowest = std::min(lowest, item->minLevel());
    }
    unlockFpSum_ = static_cast<int32_t>(sum);
    if (levelLabel_)
        levelLabel_->setText(format(items_detail::localized("S_BASE_AVAILABLE_AT_LEVEL").c_str(), lowest == INT32_MAX ? 0 : lowest));
    if (costLabel_) costLabel_->setText(format(items_detail::localized("S_BASE_UNLOCK_NOW_FOR_GEMS").c_str(), unlockFpSum_));
}

void UnlockDialogView::unlockItem(Object* sender) {
    if (!items_ || items_->count() == 0 || unlocked_) return;
    UserInfoBase* player = items_detail::player();
    if (!player) return;
    if (player->favorAmount() < unlockFpSum_) {
        Ref<Array> costs = Array::mutableArray();
        Ref<Array> ids = Array::mutableArray();
        Ref<Array> quantities = Array::mutableArray();
        for (const Value& value : *items_) {
            Ref<ItemBase> item = value.as<ItemBase>();
            costs->addObject(Value(item ? item->unlockFp() : 0));
            ids->addObject(Value(item ? item->id() : 0));
            quantities->addObject(Value(1));
        }
        PurchaseManagerRoot::instance().multiplePurchaseFailed(kUnlockGameAction, costs, kUnlockCurrency, ids, quantities);
        DialogManagerBase::instance().showDialogWithResourceKey("dialogInsufficientFP");
        return;
    }
    // One unlock per dialog: a second tap while it closes would charge again.
    unlocked_ = true;
    Ref<UnlockDialogView> keep(this);
    const int64_t level = items_detail::playerLevel();
    for (const Value& value : *items_) {
        Ref<ItemBase> item = value.as<ItemBase>();
        if (!item || item->minLevel() <= level || item->unlockFp() <= 0) continue;
        if (!item->tryUnlock()) continue;
        if (auto* listener = dynamic_cast<ItemUnlockedProtocol*>(itemUnlockedDelegate())) listener->itemWasUnlocked(item.get());
    }
    dismissed(sender);
}
