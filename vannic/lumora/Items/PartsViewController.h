#pragma once
// The parts a craft recipe needs, one card per part with what the player has of it; a
// missing part is bought, asked of neighbours or crafted. Reached through CallCenter as
// "PartsViewController". Main thread only.

#include <cstdint>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Market/MarketViewControllerBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibView.h"

class PartItemView;

#define PARTS_VIEW_CONTROLLER_FIELDS(F)                                   \
    F(Ref<UIButton>, backButton, setBackButton)                           \
    F(Ref<UIButton>, closeButton, setCloseButton)                         \
    F(Ref<UIImageView>, dialogBackgroundImageView, setDialogBackgroundImageView) \
    F(Ref<UIView>, seasonalOverlay, setSeasonalOverlay)

class PartsViewController : public MarketViewControllerBase {
    DECLARE_MODEL(PartsViewController, MarketViewControllerBase, PARTS_VIEW_CONTROLLER_FIELDS)
public:
    PartsViewController();

    int32_t rowsPerPage() const override { return 1; }
    double leftMargin() const override { return 21; }
    static constexpr double kSpaceBetweenItems = 3;

    void setupWithItems(const Ref<Array>& items, const String& backPage, int32_t backAnimation, const String& closePage,
                        int32_t closeAnimation);
    void setupWithItems(const Ref<Array>& items, const String& closePage, int32_t closeAnimation);
    void refreshForCategoryHelper(int32_t category, int32_t subcategory) override;
    void viewWillAppear(bool animated) override;
    void closeView();
    void goBack();
    void backPressed() override { goBack(); }

    // The entries listed: every one without a "cannotAsk" key, in order.
    static std::vector<Ref<Dictionary>> listedEntries(const Array* items);
    const std::vector<Ref<PartItemView>>& partViews() const { return partViews_; }

private:
    Ref<Array> items_;
    std::vector<Ref<PartItemView>> partViews_;
};

#define PART_ITEM_VIEW_FIELDS(F)                                  \
    F(Ref<UILabel>, partLabel, setPartLabel)                      \
    F(Ref<UILabel>, quantityLabel, setQuantityLabel)              \
    F(Ref<Q7ImageView>, partImageView, setPartImageView)          \
    F(Ref<UILabel>, descriptionLabel, setDescriptionLabel)        \
    F(Ref<UIButton>, askFriendsButton, setAskFriendsButton)       \
    F(Ref<UIButton>, craftButton, setCraftButton)                 \
    F(Ref<UIButton>, buyOneButton, setBuyOneButton)               \
    F(Ref<UIButton>, buyCashButton, setBuyCashButton)             \
    F(Ref<UIImageView>, completedImageView, setCompletedImageView) \
    F(Ref<UILabel>, completedLabel, setCompletedLabel)            \
    F(Ref<UIView>, countView, setCountView)

// One part of a recipe, or a price in coins or premium currency.
class PartItemView : public XibView {
    DECLARE_MODEL(PartItemView, XibView, PART_ITEM_VIEW_FIELDS)
public:
    enum class Kind { Part, Coins, Favor };

    PartItemView() = default;
    void init() override;
    void setupWithPart(int32_t partId, int32_t quantityNeeded);
    void setupWithCost(int32_t amount, int32_t constructingItemId);
    void setupWithFavorCost(int32_t amount, int32_t constructingItemId);
    void refresh();

    void requestPart(Object* sender);
    void craftPart(Object* sender);
    void buyItem();
    void buyCashOrFavor();

    int32_t partId() const { return partId_; }
    int32_t quantity() const { return quantity_; }
    int64_t qtyInStorage() const { return qtyInStorage_; }
    int32_t constructingItemId() const { return constructingItemId_; }
    const Rect& buyOneButtonFrame() const { return buyOneButtonFrame_; }
    const Rect& buyOneButtonCenterFrame() const { return buyOneButtonCenterFrame_; }

private:
    Kind kind_ = Kind::Part;
    int32_t partId_ = 0;
    int32_t quantity_ = 0;
    int64_t qtyInStorage_ = 0;
    int32_t constructingItemId_ = 0;
    Rect buyOneButtonFrame_{};
    Rect buyOneButtonCenterFrame_{};
};
