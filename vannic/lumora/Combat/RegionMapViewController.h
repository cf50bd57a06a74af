#pragma once
// The campaign's full-screen page: the region of the player's level with its level icons,
// the energy, cash, favor and food counters with their stores, and the way into a fight: a
// tapped level opens its dialog, the chosen creature pays the energy and meets the level's
// enemy on the combat page, which comes back here. Reached as "RegionMapViewController".
// Also the energy refill offer. Main thread only.

#include <cstdint>

#include "base/PAL/Vertex.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"
#include "vannic/lumora/Combat/LevelIcon.h"

class AnimalSelectDialogView;
class CellBase;
class CreatureCitizen;
class Notification;
class RegionMap;

#define REGION_MAP_VIEW_CONTROLLER_FIELDS(F)                    \
    F(Ref<UIImageView>, energyBar, setEnergyBar)                \
    F(Ref<UILabel>, energyLabel, setEnergyLabel)                \
    F(Ref<UIButton>, energyButton, setEnergyButton)             \
    F(Ref<UIButton>, cashButton, setCashButton)                 \
    F(Ref<UIButton>, favorButton, setFavorButton)               \
    F(Ref<UIButton>, foodButton, setFoodButton)                 \
    F(Ref<UIButton>, closeButton, setCloseButton)               \
    F(Ref<UIImageView>, mapImage, setMapImage)                  \
    F(Ref<UIButton>, currentNodeButton, setCurrentNodeButton)   \
    F(Ref<UIImageView>, tutorialArrowImage, setTutorialArrowImage)

class RegionMapViewController : public VannicViewController, public LevelIconDelegate {
    DECLARE_MODEL(RegionMapViewController, VannicViewController, REGION_MAP_VIEW_CONTROLLER_FIELDS)
public:
    static constexpr const char* kPageName = "RegionMapViewController";
    static constexpr const char* kStartBattleNotification = "ANIMAL_SELECT_DIALOG_VIEW_START_BATTLE";

    RegionMapViewController();
    ~RegionMapViewController() override;
    bool isFullScreen() const override { return true; }

    void viewDidLoad() override;
    void setupWithCell(CellBase* cell);
    void refresh() override;
    void didJumpIntoPage() override;
    void willJumpOutOfPage() override;
    void didJumpOutOfPage() override;

    void levelIconTapped(int32_t levelId) override;
    void showStartBattleDialogWithLevel(int32_t levelId);
    void beginBattle(const Notification& notification);
    void goToCombatView(CreatureCitizen* citizen);
    // A fight that may not start: the player is told why and the level dialog stays usable.
    void battleRefused(const CreatureCitizen* citizen);
    // The level dialog has closed: the page's controls come back.
    void levelDialogClosed(AnimalSelectDialogView* dialog);
    // The fight's start waited for this.
    void enterCombatWithCitizen(Object* citizen);
    void setButtonsEnabled(bool enabled);
    // Opens the current level's dialog (fighting again after a lost fight): at once when the
    // map is already shown, else on the next entry.
    void reopenLevelDialogOnEntry();

    void goToEnergyStore();
    void goToCashStore();
    void goToFPStore();
    void goToFoodStore();
    void helpButtonPressed();
    void dismissed();
    void backPressed() override { dismissed(); }

    // Touches on the map go on unchanged to the board's input, which the level icons hear.
    void handleTouchesBegan(const TouchSet& touches, UIEvent* event) override;
    void handleTouchesMoved(const TouchSet& touches, UIEvent* event) override;
    void handleTouchesEnded(const TouchSet& touches, UIEvent* event) override;

    void updateResources();
    void showMiniTutorial();
    // "mm:ss", minutes and seconds two digits each below 10 minutes and 10 seconds.
    static String timerFromSeconds(int seconds);

    RegionMap* regionMap() const { return regionMap_.get(); }
    AnimalSelectDialogView* selectionView() const { return selectionView_.get(); }
    int32_t currentLevelId() const { return currentLevelId_; }
    int32_t currentRegionId() const { return currentRegionId_; }
    bool levelButtonsEnabled() const { return levelButtonsEnabled_; }
    bool destructMapOnExit() const { return destructMapOnExit_; }
    const Vertex& point() const { return point_; }
    int32_t itemId() const { return itemId_; }

private:
    Ref<CellBase> arenaCell() const;

    Vertex point_;
    int32_t itemId_ = 0;
    int32_t currentLevelId_ = 0;
    int32_t currentRegionId_ = 0;
    Ref<RegionMap> regionMap_;
    Ref<AnimalSelectDialogView> selectionView_;
    Ref<GameLoopTimerSelector> resourcesTimer_;
    Rect energyBarFrame_;
    bool levelButtonsEnabled_ = true;
    bool destructMapOnExit_ = true;
    bool reopenLevelDialog_ = false;
};

#define INSUFFICIENT_ENERGY_REFILL_DIALOG_VIEW_FIELDS(F)           \
    F(Ref<UILabel>, energyCostLabel, setEnergyCostLabel)           \
    F(Ref<UILabel>, energyTimerLabel, setEnergyTimerLabel)         \
    F(Ref<UILabel>, energyCountLabel, setEnergyCountLabel)         \
    F(Ref<UILabel>, energyAmountLabel, setEnergyAmountLabel)       \
    F(Ref<UIImageView>, currencyIconImageView, setCurrencyIconImageView) \
    F(Ref<UIButton>, refillButton, setRefillButton)

class InsufficientEnergyRefillDialogView : public XibDialogView {
    DECLARE_MODEL(InsufficientEnergyRefillDialogView, XibDialogView, INSUFFICIENT_ENERGY_REFILL_DIALOG_VIEW_FIELDS)
public:
    InsufficientEnergyRefillDialogView() = default;
    ~InsufficientEnergyRefillDialogView() override;
    static Ref<InsufficientEnergyRefillDialogView> view();
    void init() override;

    void updateEnergy();
    void closeButtonClicked(Object* sender);
    void acceptRefillButtonClicked(Object* sender);
    void dismissDialogView() override;

    // The price of filling the energy up: (maximum - energy) x the unit's favor cost.
    static long refillPrice(long maxEnergy, long energy, long unitCost);
    long missingEnergy() const { return missingEnergy_; }

private:
    void removeTimer();

    Ref<GameLoopTimerSelector> timer_;
    long missingEnergy_ = 0;
};
