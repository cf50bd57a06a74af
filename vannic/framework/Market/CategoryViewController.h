#pragma once
// The page of market categories the player picks from before the market shows items: one
// large button per category slot in a horizontally scrolling area, two or three rows,
// optionally after an offer button; the tutorial decides which buttons are enabled and
// may hold the player to one. A category opens the market on it. Main thread only.

#include <cstdint>
#include <vector>

#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIScrollView.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/Q7Label.h"

class CategorySlot;

#define CATEGORY_VIEW_CONTROLLER_FIELDS(F)                                    \
    F(Ref<UILabel>, titleLabel, setTitleLabel)                                \
    F(Ref<UIScrollView>, scrollView, setScrollView)                           \
    F(Ref<UIImageView>, nextPageImageView, setNextPageImageView)              \
    F(Ref<UIImageView>, prevPageImageView, setPrevPageImageView)              \
    F(Ref<UIImageView>, tutorialArrow, setTutorialArrow)                      \
    F(Ref<UILabel>, tutorialLabel, setTutorialLabel)                          \
    F(Ref<UIView>, tutorialView, setTutorialView)                             \
    F(Ref<UIView>, tutorialResidenceOverlay, setTutorialResidenceOverlay)     \
    F(Ref<UIView>, tutorialBusinessOverlay, setTutorialBusinessOverlay)       \
    F(Ref<UIView>, tutorialOverlayView, setTutorialOverlayView)               \
    F(Ref<UIImageView>, tutorialOverlayImage, setTutorialOverlayImage)        \
    F(Ref<Q7Button>, sampleCategoryButtonForStyle, setSampleCategoryButtonForStyle) \
    F(Ref<UIImageView>, hintArrowImageView1, setHintArrowImageView1)          \
    F(Ref<UIImageView>, hintArrowImageView2, setHintArrowImageView2)          \
    F(Ref<Q7Label>, unlockItemCountLabel, setUnlockItemCountLabel)            \
    F(Ref<UIImageView>, unlockItemCountImageView, setUnlockItemCountImageView) \
    F(String, hint, setHint)

class CategoryViewController : public VannicViewController, public UIScrollViewDelegate {
    DECLARE_MODEL(CategoryViewController, VannicViewController, CATEGORY_VIEW_CONTROLLER_FIELDS)
public:
    static constexpr int32_t kExpansionCategory = 96;
    static constexpr double kColumnWidth = 145;

    CategoryViewController();
    bool isFullScreen() const override { return true; }

    // Where the category columns of n slots go: rows, columns (an offer adds one), the
    // first column's x and the content width.
    struct Layout {
        int32_t rows = 2;
        int32_t columns = 0;
        double offerX = 23;
        double firstColumnX = 23;
        double contentWidth = 15;
    };
    static Layout layoutFor(size_t slotCount, bool hasOffer, bool fourColumns);
    // The layout moved right so that its columns lie in the middle of that width, where it
    // is wider than they need.
    static Layout centredIn(Layout layout, double width);
    // The scaled-frame origin of the k-th slot (from 1) with the layout.
    static Point originForSlot(const Layout& layout, int32_t k);

    void viewDidLoad() override;
    void refresh() override;
    void refreshCategories();
    void categoryButtonPressed(Object* sender);
    void offerButtonPressed();
    void backPressed() override { dismissed(); }
    void dismissed();
    void playTapSound();
    void scrollViewDidScroll(UIScrollView& scrollView) override;

    // The buttons of the last layout, in slot order.
    const std::vector<Ref<Q7Button>>& categoryButtons() const { return categoryButtons_; }
    const Ref<UIButton>& offerButton() const { return offerButton_; }

private:
    Ref<Q7Button> makeCategoryButton(const CategorySlot& slot);
    void addUnlockBadge(const Q7Button& button, int32_t count);
    std::vector<Ref<Q7Button>> categoryButtons_;
    Ref<UIButton> offerButton_;
};
