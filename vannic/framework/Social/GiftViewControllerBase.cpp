#include "vannic/framework/Social/GiftViewControllerBase.h"

#include <algorithm>
#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Social/GiftRecords.h"
#include "vannic/framework/Social/SocialManagerBase.h"
#include "vannic/framework/UIToolkit/DialogServices.h"

BEGIN_METHODS(GiftViewControllerBase)
METHOD("refresh", &GiftViewControllerBase::refresh)
METHOD("subcategoryButtonPressed:", &GiftViewControllerBase::subcategoryButtonPressed)
METHOD("goBack", &GiftViewControllerBase::goBack)
METHOD("backPressed", &GiftViewControllerBase::backPressed)
METHOD("setRecipientAccountId:", &GiftViewControllerBase::setRecipientAccountId)
METHOD("setOnBackPageName:", &GiftViewControllerBase::setOnBackPageName)
METHOD("setOnClosePageName:", &GiftViewControllerBase::setOnClosePageName)
METHOD("setOnBackAnimation:", &GiftViewControllerBase::setOnBackAnimation)
METHOD("setOnCloseAnimation:", &GiftViewControllerBase::setOnCloseAnimation)
METHOD("onCloseAnimation", &GiftViewControllerBase::onCloseAnimation)
METHOD("avatarThumbImageWithAvatar:", &GiftViewControllerBase::avatarThumbImageWithAvatar)
END_METHODS

BEGIN_METHODS(GiftItemView)
METHOD("itemButtonPressed:", &GiftItemView::itemButtonPressed)
END_METHODS

GiftViewControllerBase::GiftViewControllerBase() : GiftViewControllerBase("GiftViewController") {}

GiftViewControllerBase::GiftViewControllerBase(const String& nibName) : MarketViewControllerBase(nibName, nullptr) {
    setOnClosePageName(SocialManagerBase::instance().socialViewControllerClassName());
    setOnCloseAnimation(6);
}

void GiftViewControllerBase::fetchGiftItems() { giftItems_ = GameContextBase::instance().giftItems(); }

String GiftViewControllerBase::avatarThumbImageWithAvatar(const String& avatar) const {
    return ImageUtil::avatarThumbnailImageWithAvatar(avatar);
}

Ref<MarketItemViewBase> GiftViewControllerBase::itemViewForItem(const Value& entry) {
    return entry.as<ItemBase>() ? dequeue(GiftItemView::staticClassInfo()) : Ref<MarketItemViewBase>();
}

void GiftViewControllerBase::refreshForCategoryHelper(int32_t category, int32_t subcategory) {
    fetchGiftItems();
    MarketViewControllerBase::refreshForCategoryHelper(category, subcategory);
}

void GiftViewControllerBase::populateCurrentItemListWithCategory(int64_t, int64_t subcategory) {
    const Ref<Array>& list = currentItemList();
    if (!giftItems_) return;
    std::vector<std::pair<Ref<GiftItem>, String>> keyed;
    for (const Dictionary::Entry& entry : *giftItems_) {
        Ref<GiftItem> gift = entry.value.as<GiftItem>();
        if (gift) keyed.emplace_back(gift, entry.key.stringValue());
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first->compareDisplayOrder(*b.first) < 0; });
    Ref<Dictionary> definitions = GameContextBase::instance().items();
    for (const auto& [gift, key] : keyed) {
        Ref<ItemBase> item = definitions ? definitions->objectForKey(Value(key)).as<ItemBase>() : Ref<ItemBase>();
        if (!item || item->isVirtual()) continue;
        if (subcategory == 0 || item->category() == subcategory) list->addObject(Value(item));
    }
}

void GiftViewControllerBase::setupCategories(int64_t) {
    const int64_t current = currentSubcategory();
    if (UIButton* all = subcategoryFlexibleAllButton().get())
        all->setBackgroundImage(UIImage::nonCachedImageNamed(current != 0 ? "category_all_button.png" : "category_all_button_selected.png"),
                                UIControl::StateNormal);
    Ref<Array> categories = GameContextBase::instance().giftCategories();
    Ref<Array> buttons = subcategoryButtons();
    const bool tabSwitch = ConfigManager::instance().C_MARKET_TAB_SWITCH();
    for (size_t i = 0; i < 4; ++i) {
        const int32_t value = categories && i < categories->count() ? categories->intAtIndex(i) : 0;
        UIButton* button = buttons && i < buttons->count() ? (*buttons)[i].ptr<UIButton>() : nullptr;
        if (!button) continue;
        if (value == 0) {
            if (tabSwitch) {
                button->setHidden(true);
            } else {
                button->setEnabled(false);
                button->setBackgroundImage(nullptr, UIControl::StateNormal);
            }
            continue;
        }
        button->setTag(value);
        button->setEnabled(true);
        const bool selected = tabSwitch && value == current;
        if (tabSwitch) button->setHidden(false);
        const String file = format(selected ? "category%d_button_selected.png" : "category%d_button.png", value);
        button->setBackgroundImage(UIImage::imageNamed(ImageUtil::itemCategoryImageUrlWithFileName(file)), UIControl::StateNormal);
    }
}

void GiftViewControllerBase::setTitleImage(Q7ImageView* imageView, CategorySlot*) {
    if (imageView) imageView->setImage(UIImage::imageNamed("header_pickagift.png"));
}

void GiftViewControllerBase::setTitleLabel(UILabel* label, Q7ImageView* imageView, CategorySlot* slot) {
    if (label) label->setText(DialogSupport::localizedText("S_HEADER_PICKGIFT"));
    else setTitleImage(imageView, slot);
}

void GiftViewControllerBase::subcategoryButtonPressed(Object* sender) {
    auto* button = dynamic_cast<UIView*>(sender);
    if (!button) return;
    PageSupport::playTapSound();
    refreshForCategory(currentCategory(), button->tag());
}

void GiftViewControllerBase::itemSelected(int32_t itemId, bool) {
    Ref<Object> recipients = CallCenter::getInstanceOfViewController("GiftRecipientViewController");
    performSelector(recipients.get(), "setUpWithItemId:accountId:onClosePageName:onCloseAnimation:",
                    {Value(itemId), Value(recipientAccountId_), Value(onClosePageName()), Value(onCloseAnimation())});
    PageSupport::switchTo("GiftRecipientViewController", 5);
}

void GiftViewControllerBase::goBack() {
    const String page = onBackPageName();
    SocialManagerBase& social = SocialManagerBase::instance();
    if (page == "ProfileViewController") performSelector(CallCenter::getInstanceOfViewController(page).get(), "loadNewsfeedView");
    else if (page == social.socialViewControllerClassName()) social.jumpToSocialViewControllerSection("neighborList");
    PageSupport::switchTo(page, static_cast<uint32_t>(onBackAnimation()));
}

void GiftViewControllerBase::willJumpIntoPage() {
    MarketViewControllerBase::willJumpIntoPage();
    refresh();
}

void GiftViewControllerBase::didJumpIntoPage() {
    MarketViewControllerBase::didJumpIntoPage();
    if (backButton_) backButton_->setHidden(onBackPageName().isEmpty());
}

// ---- a grid cell ----

void GiftItemView::setupWithObject(ItemBase* item) {
    MarketItemViewBase::setupWithObject(item);
    if (item && giftItemImageView_) giftItemImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()));
}

void GiftItemView::itemButtonPressed(Object*) {
    PageSupport::playTapSound();
    if (MarketViewControllerBase* page = market(); page && item()) page->itemSelected(item()->id());
}
