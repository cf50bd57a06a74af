#pragma once
// The dialogs that say something was collected and where it can go: a creature hatched in
// a nest or back from its metamorphosis (place it in a habitat, sell the egg, buy or speed
// up a habitat), and an item bought, won or crafted (place it, store it, look at the
// storage). Each keeps its cell's point and item id and finds the live cell again when the
// player acts. Main thread only.

#include <cstdint>
#include <functional>

#include "base/PAL/Vertex.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define COLLECT_DIALOG_VIEW_FIELDS(F)                                                       \
    F(Ref<ItemBase>, item, setItem)                                                         \
    F(Ref<CellBase>, habitatCell, setHabitatCell)                                           \
    F(Ref<UILabel>, nameLabel, setNameLabel)                                                \
    F(Ref<UILabel>, textLabel, setTextLabel)                                                \
    F(Ref<UILabel>, questionLabel, setQuestionLabel)                                        \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)                                    \
    F(Ref<UIView>, placeDragonView, setPlaceDragonView)                                     \
    F(Ref<UIView>, noHabitatView, setNoHabitatView)                                         \
    F(Ref<UIView>, habitatBeingBuiltView, setHabitatBeingBuiltView)                         \
    F(Ref<Array>, actionButtons, setActionButtons)                                          \
    F(Ref<UIButton>, sellButton, setSellButton)                                             \
    F(Ref<Q7ImageView>, backgroundStarburst, setBackgroundStarburst)                        \
    F(float, starburst1Rotation, setStarburst1Rotation)                                     \
    F(Ref<UIImageView>, tutorialArrow, setTutorialArrow)                                    \
    F(Ref<Q7ImageView>, creatureElement1ImageView, setCreatureElement1ImageView)            \
    F(Ref<Q7ImageView>, creatureElement2ImageView, setCreatureElement2ImageView)            \
    F(Ref<Q7ImageView>, creatureElement3ImageView, setCreatureElement3ImageView)            \
    F(Ref<Q7ImageView>, creatureElement4ImageView, setCreatureElement4ImageView)            \
    F(Ref<UIImageView>, dialogBackgroundImageView, setDialogBackgroundImageView)            \
    F(Ref<UIImageView>, dialogInfoItemContainerImageView, setDialogInfoItemContainerImageView) \
    F(Ref<Array>, seasonalOverlays, setSeasonalOverlays)

class CollectDialogView : public XibDialogView {
    DECLARE_MODEL(CollectDialogView, XibDialogView, COLLECT_DIALOG_VIEW_FIELDS)
public:
    static constexpr double kRayTick = 1.0f / 60.0f;

    CollectDialogView() = default;
    ~CollectDialogView() override;
    static Ref<CollectDialogView> dialogWithCell(const Ref<CellBase>& cell);
    static Ref<CollectDialogView> dialogWithCell(const Ref<CellBase>& cell, std::function<void()> actionBlock);
    void initWithCell(const CellBase* cell);

    // The nest or cave as the board holds it now; nil when it is gone.
    Ref<CellBase> cell() const;
    const std::function<void()>& actionBlock() const { return actionBlock_; }

    void showNoHabitatView();
    void showHabitatBeingBuiltView();
    void showPlaceInHabitatView();
    void populateTypeIcons();
    void playStarburstAnimation();
    void sunburstRotationAnimation();
    const Ref<Timer>& starburstAnimationTimer() const { return starburstAnimationTimer_; }
    void setupForTutorial();

    void closeButton(Object* sender);
    void place(Object* sender);
    void sell(Object* sender);
    void buyHabitat(Object* sender);
    void speedUpHabitat(Object* sender);
    // The rays stop with the dialog.
    void dismissedWithInfo(const Value& info, Object* sender) override;

private:
    void stopRays();

    Vertex cellPoint_;
    int32_t cellItemId_ = 0;
    std::function<void()> actionBlock_;
    Ref<Timer> starburstAnimationTimer_;
};

#define COLLECT_DRAGON_DIALOG_VIEW_FIELDS(F)                                                \
    F(Ref<ItemBase>, item, setItem)                                                         \
    F(Vertex, position, setPosition)                                                        \
    F(bool, fromCraftShop, setFromCraftShop)                                                \
    F(Ref<UILabel>, nameLabel, setNameLabel)                                                \
    F(Ref<UILabel>, descriptionLabel, setDescriptionLabel)                                  \
    F(Ref<UILabel>, textLabel, setTextLabel)                                                \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)                                    \
    F(Ref<UILabel>, lootQuantityLabel, setLootQuantityLabel)                                \
    F(Ref<Q7ImageView>, creatureElement1ImageView, setCreatureElement1ImageView)            \
    F(Ref<Q7ImageView>, creatureElement2ImageView, setCreatureElement2ImageView)            \
    F(Ref<Q7ImageView>, creatureElement3ImageView, setCreatureElement3ImageView)            \
    F(Ref<Q7ImageView>, creatureElement4ImageView, setCreatureElement4ImageView)            \
    F(Ref<UIView>, placeOnlyButtonView, setPlaceOnlyButtonView)                             \
    F(Ref<UIView>, placeAndOptionsButtonView, setPlaceAndOptionsButtonView)                 \
    F(Ref<UIButton>, placeInStorageButton, setPlaceInStorageButton)                         \
    F(Ref<UIButton>, viewInStorageButton, setViewInStorageButton)                           \
    F(Ref<UIView>, storageOnlyButtonView, setStorageOnlyButtonView)                         \
    F(Ref<UIImageView>, dialogBackgroundImageView, setDialogBackgroundImageView)            \
    F(Ref<UIImageView>, dialogInfoItemContainerImageView, setDialogInfoItemContainerImageView) \
    F(Ref<Array>, seasonalOverlays, setSeasonalOverlays)

class CollectDragonDialogView : public XibDialogView {
    DECLARE_MODEL(CollectDragonDialogView, XibDialogView, COLLECT_DRAGON_DIALOG_VIEW_FIELDS)
public:
    CollectDragonDialogView() = default;
    static Ref<CollectDragonDialogView> dialogWithItem(const Ref<ItemBase>& item);
    static Ref<CollectDragonDialogView> dialogWithItemAndCell(const Ref<ItemBase>& item, const Ref<CellBase>& cell);
    static Ref<CollectDragonDialogView> dialogWithItemAndCellWithQuantity(const Ref<ItemBase>& item, const Ref<CellBase>& cell,
                                                                          int64_t quantity);
    static Ref<CollectDragonDialogView> dialogWithCell(const Ref<CellBase>& cell);
    void initWithItem(const ItemBase* item, const CellBase* cell, int64_t quantity);

    void populateTypeIcons();
    void place(Object* sender);
    void placeAnimal(Object* sender);
    void viewStorage(Object* sender);
    void placeInStorage(Object* sender);
    void dismissed(Object* sender) override;

private:
    // The craft shop as the board holds it now; nil when it is gone or there was none.
    Ref<CellBase> liveCell() const;

    int32_t cellItemId_ = 0;
};
