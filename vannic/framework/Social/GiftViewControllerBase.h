#pragma once
// The first step of a gift: the server's giftable items in the market's paged grid, by
// their gift display order, with up to four category tabs and an "all" tab; the chosen item
// goes on to the recipient page. Main thread only.

#include <cstdint>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Market/MarketViewControllerBase.h"

class GiftViewControllerBase : public MarketViewControllerBase {
    DECLARE_CLASS(GiftViewControllerBase, MarketViewControllerBase)
public:
    GiftViewControllerBase();
    explicit GiftViewControllerBase(const String& nibName);

    // The game context's list, the same dictionary object.
    const Ref<Dictionary>& giftItems() const { return giftItems_; }
    void fetchGiftItems();
    // The picture name of the avatar's thumbnail, for the recipient rows.
    String avatarThumbImageWithAvatar(const String& avatar) const;
    int32_t recipientAccountId() const { return recipientAccountId_; }
    void setRecipientAccountId(int32_t accountId) { recipientAccountId_ = accountId; }

    // The tab value is the item category shown; 0 shows them all.
    void refreshForCategoryHelper(int32_t category, int32_t subcategory) override;
    void populateCurrentItemListWithCategory(int64_t category, int64_t subcategory) override;
    void setupCategories(int64_t category) override;
    void setTitleImage(Q7ImageView* imageView, CategorySlot* slot) override;
    using MarketViewControllerBase::setTitleLabel;
    void setTitleLabel(UILabel* label, Q7ImageView* imageView, CategorySlot* slot) override;
    String getDefaultItemViewClass() const override { return "GiftItemView"; }
    // Every item has the plain gift cell: no locked, crate, pack or animated variants.
    Ref<MarketItemViewBase> itemViewForItem(const Value& entry) override;
    // The tab's tag becomes the tab value.
    void subcategoryButtonPressed(Object* sender);
    // The item goes to the recipient page with this page's neighbour and close page.
    void itemSelected(int32_t itemId, bool fromCustomizeDialog) override;
    void goBack();
    void backPressed() override { goBack(); }
    void didJumpIntoPage() override;
    void willJumpIntoPage() override;

private:
    Ref<Dictionary> giftItems_;
    int32_t recipientAccountId_ = 0;
};

#define GIFT_ITEM_VIEW_FIELDS(F) F(Ref<Q7ImageView>, giftItemImageView, setGiftItemImageView)

// One item of the gift grid.
class GiftItemView : public MarketItemViewBase {
    DECLARE_MODEL(GiftItemView, MarketItemViewBase, GIFT_ITEM_VIEW_FIELDS)
public:
    GiftItemView() = default;
    void setupWithObject(ItemBase* item) override;
    // Any item may be gifted: no lock or price check.
    void itemButtonPressed(Object* sender);
    // The market's tutorial gate is for buying; a gift page stays open to taps.
    void adaptButtonEnabledState() override {}
};

