#pragma once
// The construction screen: the parts of one constructable item (a building under
// construction, or the upgrade of a finished one) with what the player has of each. A part
// is bought one at a time, all missing parts at once for the premium currency, asked of
// neighbours or crafted; the building is finished once everything is there. Reached
// through CallCenter as "ConstructableViewController". Main thread only.

#include <array>
#include <cstdint>
#include <vector>

#include "base/PAL/Vertex.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

class CellBase;

#define CONSTRUCTABLE_SLOT_FIELDS(F, n)                                            \
    F(Ref<UIView>, partView##n, setPartView##n)                                    \
    F(Ref<UILabel>, partLabel##n, setPartLabel##n)                                 \
    F(Ref<UILabel>, quantityLabel##n, setQuantityLabel##n)                         \
    F(Ref<Q7ImageView>, partImageView##n, setPartImageView##n)                     \
    F(Ref<UILabel>, descriptionLabel##n, setDescriptionLabel##n)                   \
    F(Ref<UIButton>, askFriendsButton##n, setAskFriendsButton##n)                  \
    F(Ref<UIButton>, craftButton##n, setCraftButton##n)                            \
    F(Ref<UIButton>, buyOneButton##n, setBuyOneButton##n)                          \
    F(Ref<UIView>, buyOneButtonContainer##n, setBuyOneButtonContainer##n)          \
    F(Ref<UIImageView>, completedImageView##n, setCompletedImageView##n)           \
    F(Ref<UILabel>, completedLabel##n, setCompletedLabel##n)

#define CONSTRUCTABLE_VIEW_CONTROLLER_FIELDS(F)                        \
    CONSTRUCTABLE_SLOT_FIELDS(F, 1)                                    \
    CONSTRUCTABLE_SLOT_FIELDS(F, 2)                                    \
    CONSTRUCTABLE_SLOT_FIELDS(F, 3)                                    \
    CONSTRUCTABLE_SLOT_FIELDS(F, 4)                                    \
    CONSTRUCTABLE_SLOT_FIELDS(F, 5)                                    \
    CONSTRUCTABLE_SLOT_FIELDS(F, 6)                                    \
    F(Ref<UIButton>, buyAllButton, setBuyAllButton)                    \
    F(Ref<UIView>, buyAllButtonContainer, setBuyAllButtonContainer)    \
    F(Ref<UIButton>, buildButton, setBuildButton)                      \
    F(Ref<UIButton>, backButton, setBackButton)                        \
    F(Ref<UILabel>, descriptionLabel, setDescriptionLabel)             \
    F(Ref<UIButton>, closeButton, setCloseButton)                      \
    F(Ref<UIImageView>, tutorialArrow, setTutorialArrow)

class ConstructableViewController : public VannicViewController {
    DECLARE_MODEL(ConstructableViewController, VannicViewController, CONSTRUCTABLE_VIEW_CONTROLLER_FIELDS)
public:
    static constexpr int kSlots = 6;
    // A coin part: what the player has of it is their coins.
    static constexpr int32_t kCoinRewardType = 16;
    static constexpr int32_t kBuyAllAction = 28;
    static constexpr int32_t kPremiumCurrency = 1;

    struct SlotViews {
        UIView* partView;
        UILabel* partLabel;
        UILabel* quantityLabel;
        Q7ImageView* partImageView;
        UILabel* descriptionLabel;
        UIButton* askFriendsButton;
        UIButton* craftButton;
        UIButton* buyOneButton;
        UIView* buyOneButtonContainer;
        UIImageView* completedImageView;
        UILabel* completedLabel;
    };

    ConstructableViewController();

    void viewDidLoad() override;
    void refresh() override;

    void setupWithCell(CellBase* cell, const String& closePage, int32_t closeAnimation, const String& backPage,
                       int32_t backAnimation);
    void setupWithCell(CellBase* cell, const String& closePage, int32_t closeAnimation);
    Ref<CellBase> cell() const;
    // The cell's item while it is being built, else its upgrade.
    Ref<ItemBase> constructingItem() const;
    int32_t partIdForButtonTag(long tag) const;

    // ---- actions ----
    void buyParts(Object* sender);
    void confirmBuyAllParts(Object* sender);
    void buyAllParts(Object* sender);
    void requestPart(Object* sender);
    void craftPart(Object* sender);
    void build(Object* sender);
    void closeView();
    void backButtonPressed();
    void backPressed() override;

    // ---- the numbers behind the views ----
    // The slot positions for that many parts, from the interface's first four slots.
    static std::vector<Point> slotPositions(size_t parts, double x1, double x2, double x3, double y1, double y4);
    // What the player has of a part: coins for a coin part, else the stored count.
    static int64_t partsHad(const ItemBase& part);
    // The premium cost of coins: whole bundles of the redeem offer; 0 below 1 coin.
    static int64_t totalFavorCostForCash(int64_t cash);
    // For each missing part in order: its premium cost, the missing quantity and its id.
    static void missingPartInformation(const Dictionary* missingParts, Array& favorCosts, Array& quantities, Array& objectIds);

    int32_t cellItemId() const { return cellItemId_; }
    const Vertex& point() const { return point_; }
    SlotViews slot(int index) const;
    const Rect& buyAllFrame() const { return buyAllFrame_; }
    const Rect& buildFrame() const { return buildFrame_; }

private:
    bool isUpgrade() const;
    int32_t cellItemId_ = 0;
    Vertex point_{};
    Rect buyAllFrame_{}, buildFrame_{}, centerBuyAllFrame_{}, centerBuildFrame_{};
    std::vector<Point> slotTable_[kSlots + 1];
    bool slotTableMade_ = false;
};
