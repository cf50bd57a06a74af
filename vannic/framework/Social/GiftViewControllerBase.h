#pragma once
// The first step of a gift: the server's giftable items in the market's paged grid, by
// their gift display order, with up to four category tabs and an "all" tab; the chosen item
// goes on to the recipient page. Main thread only.

#include <cstdint>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Market/MarketViewControllerBase.h"

#define GIFT_VIEW_CONTROLLER_BASE_FIELDS(F)          \
    F(Ref<UIButton>, backButton, setBackButton)      \
    F(Ref<UILabel>, titleLabel, setTitleLabel)       \
    F(Ref<UIImageView>, titleImageView, setTitleImageView)

class GiftViewControllerBase : public MarketViewControllerBase {
    DECLARE_MODEL(GiftViewControllerBase, MarketViewControllerBase, GIFT_VIEW_CONTROLLER_BASE_FIELDS)
public:
    GiftViewControllerBase();
    explicit GiftViewControllerBase(const String& nibName);

    // The game context's list, the same dictionary object.
    const Ref<Dictionary>& giftItems() const { return giftItems_; }
    void fetchGiftItems();
    int32_t recipientAccountId() const { return recipientAccountId_; }
    void setRecipientAccountId(int32_t accountId) { recipientAccountId_ = accountId; }

    // The tab value is the item category shown; 0 shows them all.
    void refreshForCategoryHelper(int32_t category, int32_t subcategory) override;
    void populateCurrentItemListWithCategory(int32_t category, int32_t subcategory);
    void setupCategories(int32_t category);
    // The title label's text, or without one the title picture.
    void setTitle();
    const ClassInfo& itemViewClass() const override;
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
};

