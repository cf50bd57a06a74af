#pragma once
// The page of one creature at home: its name, kind, level, feeding progress, income and
// description, and what the player can do with it: feed it, buy food, evolve it, trade,
// sell, rename, move or store it, heal it. While the page shows, the board camera stays
// zoomed on the creature's habitat behind it; leaving puts the camera back. The creature is
// looked up again by id for every action, and a creature gone from the board closes the
// page. Reached as "CitizenDetailsViewController". Main thread only.

#include <cstdint>

#include "base/PAL/Vertex.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"

#define CITIZEN_DETAILS_VIEW_CONTROLLER_FIELDS(F)                                 \
    F(int32_t, citizenId, setCitizenId)                                           \
    F(int32_t, foodNeeded, setFoodNeeded)                                         \
    F(Ref<UILabel>, nameLabel, setNameLabel)                                      \
    F(Ref<UILabel>, typeLabel, setTypeLabel)                                      \
    F(Ref<UILabel>, levelLabel, setLevelLabel)                                    \
    F(Ref<UILabel>, maxLevelLabel, setMaxLevelLabel)                              \
    F(Ref<Q7ImageView>, progressBarView, setProgressBarView)                      \
    F(Ref<UILabel>, earnsLabel, setEarnsLabel)                                    \
    F(Ref<UILabel>, earnsNumLabel, setEarnsNumLabel)                              \
    F(Ref<Q7ImageView>, earnsImageView, setEarnsImageView)                        \
    F(Ref<UILabel>, infoTextView, setInfoTextView)                                \
    F(Ref<Q7ImageView>, elementIcon1, setElementIcon1)                            \
    F(Ref<Q7ImageView>, elementIcon2, setElementIcon2)                            \
    F(Ref<Q7ImageView>, elementIcon3, setElementIcon3)                            \
    F(Ref<Q7ImageView>, elementIcon4, setElementIcon4)                            \
    F(Ref<UIButton>, feedButton, setFeedButton)                                   \
    F(Ref<UILabel>, feedLabel, setFeedLabel)                                      \
    F(Ref<UILabel>, foodNeededLabel, setFoodNeededLabel)                          \
    F(Ref<UIButton>, foodButton, setFoodButton)                                   \
    F(Ref<UIButton>, morphButton, setMorphButton)                                 \
    F(Ref<UILabel>, morphLabel, setMorphLabel)                                    \
    F(Ref<UIButton>, tradeCitizenButton, setTradeCitizenButton)                   \
    F(Ref<UIButton>, sellCitizenButton, setSellCitizenButton)                     \
    F(Ref<UIButton>, changeNameButton, setChangeNameButton)                       \
    F(Ref<UIButton>, switchHabitatButton, setSwitchHabitatButton)                 \
    F(Ref<UIButton>, storeButton, setStoreButton)                                 \
    F(Ref<UIButton>, healButton, setHealButton)                                   \
    F(Ref<UIButton>, backButton, setBackButton)                                   \
    F(Ref<UIImageView>, tutorialArrow, setTutorialArrow)                          \
    F(Ref<Array>, horizontalCenteringViews, setHorizontalCenteringViews)          \
    F(Ref<UIImageView>, dragonViewInfoImageView, setDragonViewInfoImageView)      \
    F(Ref<UIImageView>, dragonViewTopImageView, setDragonViewTopImageView)        \
    F(Ref<UIImageView>, headerDragonExpImageView, setHeaderDragonExpImageView)    \
    F(Ref<Array>, seasonalOverlays, setSeasonalOverlays)

class CitizenDetailsViewController : public VannicViewController {
    DECLARE_MODEL(CitizenDetailsViewController, VannicViewController, CITIZEN_DETAILS_VIEW_CONTROLLER_FIELDS)
public:
    static constexpr const char* kPageName = "CitizenDetailsViewController";
    // The food count steps down this often after a feeding.
    static constexpr double kFoodCountStepSeconds = 0.025;

    CitizenDetailsViewController();
    bool isFullScreen() const override { return true; }

    // ---- the visit ----
    // The page filled; input paused and the camera zoomed on the habitat, the old zoom and
    // target kept. Only while this page shows and the creature exists.
    void enter();
    // The context menu and the habitat selected again; the camera back where it was.
    void exit();
    // Back to the game screen, then exit.
    void dismissed();
    void backPressed() override { dismissed(); }
    // Closes the page for a creature gone; steps the displayed food count; the tutorial arrow.
    void refresh() override;

    // ---- what the page shows ----
    void initializeData();
    void updateCitizenLevel();
    void updateCitizenExperience();
    void updateProgressBar();
    void refreshFeedButtonLabel();
    void enableMorphButton();
    void levelUpParticle();

    // ---- the buttons ----
    void feedCitizen();
    void foodButtonTapped();
    void startMetamorphosis();
    void tradeCitizenButtonTapped();
    void sellCitizenButtonTapped();
    void moveCitizenButtonTapped();
    void storeButtonTapped();
    void healButtonTapped();
    void changeNameTapped();
    // The rename dialog has closed.
    void dialogDidClose(const Ref<Object>& dialog);
    void restoreCameraSetting();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The camera over a habitat of that size (grid units) at that point.
    static float zoomForHabitat(int32_t width, int32_t height);
    static Vertex targetForHabitat(const Vertex& point, int32_t width, int32_t height);
    // The displayed food count's next value on its way down to the real one; a step of at
    // least one.
    static int64_t nextDisplayedFood(int64_t displayed, int64_t food, int32_t foodNeeded);

    int64_t displayedFood() const { return displayedFood_; }
    float oldZoom() const { return oldZoom_; }
    const Vertex& oldCameraTarget() const { return oldCameraTarget_; }

private:
    Ref<CreatureCitizen> citizen() const;
    // The fed level differs from the level: every feeding of the level is done.
    static bool isReadyToMorph(const CreatureCitizen& citizen);
    void showNotEnoughFood(const CreatureCitizen& citizen);
    void resumeAnimationsAtHabitat();
    void resumeAnimationsInBoard();
    // Zooms the scene and focuses the camera; the edge restriction back after 3 seconds.
    void moveCamera(float zoom, const Vertex& target);

    float oldZoom_ = 0;
    Vertex oldCameraTarget_;
    bool progressBarShouldUpdateLevel_ = true;
    int64_t displayedFood_ = 0;
    bool foodCountStepping_ = false;
};
