#pragma once
// The genre's drive stars. Buildings, habitats, roosts, caves, shops, trees, the hospital
// and the arena show a sign for what the player can do with the cell, status particles for
// its activity, a bouncing arrow over cells that can take the creature being placed, a top
// layer over two-layer habitats and egg-holding roosts, and a bar with the remaining time
// while the cell works. They fade out while a detail screen shows another cell and do no
// work while off screen. Ground tiles hide while a detail screen is open; decorations
// refresh themselves once a second. Main thread only.

#include <vector>

#include "vannic/framework/BoardObjects/BuildingDriveStar.h"

class CreatureCell;
class CreatureItem;
class GameLoopTimerSelector;

class CreatureGroundTileDriveStar : public GroundTileDriveStar {
    DECLARE_CLASS(CreatureGroundTileDriveStar, GroundTileDriveStar)
public:
    CreatureGroundTileDriveStar() = default;

    using GroundTileDriveStar::initWithModel;
    void initWithModel(DriveModel* model) override;
    // Only the tiles' visibility; no frame animation.
    void selfRefresh() override;
    int32_t lastAlphaMultiplier() const { return lastAlphaMultiplier_; }

private:
    int32_t lastAlphaMultiplier_ = -1;
};

class CreatureBuildingDriveStar : public BuildingDriveStar {
    DECLARE_CLASS(CreatureBuildingDriveStar, BuildingDriveStar)
public:
    CreatureBuildingDriveStar();
    ~CreatureBuildingDriveStar() override;

    using BuildingDriveStar::initWithModel;
    void initWithModel(DriveModel* model) override;
    CreatureCell* creatureCell() const;
    const CreatureItem* creatureItem() const;

    void refresh() override;
    void selfRefresh() override;
    int32_t billboardList(std::span<Primitive*> list) override;
    void clear() override;
    void primitiveEntersScreen(Primitive* primitive) override;
    void primitiveExitsScreen(Primitive* primitive) override;
    bool isOnScreen() const { return isOnScreen_; }
    int32_t billboardPriority();

    // ---- picture and construction ----
    String haloTexture() override;
    bool shouldUpdateBillboard() override;
    void updateConstructableState() override;
    Ref<Dictionary> buildStageView() const override;
    void updateWaterState() override {}

    // ---- status particles ----
    // The drive-star data's key for the cell's activity; nil for none.
    String statusParticleKey() const;
    // At most one scheme.
    std::vector<String> statusParticles() const;
    void updateParticles() override;
    const std::vector<String>& showingStatusParticles() const { return showingStatusParticles_; }

    // ---- status sign ----
    bool canCollect();
    bool canStart();
    bool canShowFull();
    bool showStatus() override;
    void updateStatus() override;
    // The entry name of the collect sign for the item (without the board version's "_ice").
    String collectSignKey() const;

    // ---- arrow and top layer ----
    BillboardPrimitive* arrowBillboard();
    BillboardPrimitive* existingArrowBillboard() const { return arrowBillboard_.get(); }
    bool canShowArrow() const;
    void refreshArrowBillboard(bool inTutorial);
    BillboardPrimitive* topLayerBillboard();
    BillboardPrimitive* existingTopLayerBillboard() const { return topLayerBillboard_.get(); }
    String getTopLayerTexture() const;
    void updateTopLayerTexture();
    bool canShowTopLayer() const;
    void refreshTopLayerBillboard();
    bool twoLayerHabitat() const { return twoLayerHabitat_; }
    float arrowBounceAnimation() const { return arrowBounceAnimation_; }

    // ---- fade ----
    void setHidden(bool hidden) override;
    bool hidden() const { return hidden_; }
    void addTotalBillboardList();
    bool hasTotalBillboardList() const { return totalListMade_; }
    // One step of the fade timer (every 0.1 s).
    void selfRefreshForAnimation();
    const Ref<GameLoopTimerSelector>& animationTimer() const { return animationTimer_; }

    // ---- progress bar ----
    ProgressBarBillboardPrimitive* progressBillboard() override;
    float progress() const override;
    bool canShowContractProgressBar() const;
    void updateProgressBar() override;
    virtual void updateProgressBarTime();
    int32_t buildTimeRemaining() const;
    int32_t timeElapsed() const;
    bool progressBarIsHidden() const { return progressBarIsHidden_; }

protected:
    // The sign set up from an entry on layer 150, bouncing around the entry's offset.
    void setUpGenreSign(const Dictionary* entry);
    void removeAnimationTimer();
    void startFadeTimer();
    void runFadeStep(float frequency);
    std::span<Primitive* const> totalBillboardList() const { return {totalBillboardList_.data(), totalBillboardList_.size()}; }
    // The remaining-time text of a duration, then its size and offset.
    void setBarTime(int64_t remaining, bool replaceFullWidthColon);
    // The text's size and offset: by the camera's zoom here, fixed in the game's leaves. Set
    // once per text, so an unchanged text keeps its laid-out model.
    virtual void placeBarText(ProgressBarBillboardPrimitive& bar);
    bool isSelectedCell() const;

    bool progressBarIsHidden_ = true;
    bool hidden_ = true;

private:
    std::vector<Primitive*> totalBillboardList_;
    bool totalListMade_ = false;
    bool twoLayerHabitat_ = false;
    bool isOnScreen_ = true;
    float arrowBounceAnimation_ = 0;
    float arrowHintOffsetX_ = 0, arrowHintOffsetZ_ = 0;
    float arrowBounceDistance_ = 0;
    Ref<BillboardPrimitive> arrowBillboard_;
    Ref<BillboardPrimitive> topLayerBillboard_;
    Ref<GameLoopTimerSelector> animationTimer_;
    String topLayerTextureItemId_;
    std::vector<String> showingStatusParticles_;
};

class CreatureDecorationDriveStar : public CreatureBuildingDriveStar {
    DECLARE_CLASS(CreatureDecorationDriveStar, CreatureBuildingDriveStar)
public:
    CreatureDecorationDriveStar() = default;

    using CreatureBuildingDriveStar::initWithModel;
    void initWithModel(DriveModel* model) override;
};
