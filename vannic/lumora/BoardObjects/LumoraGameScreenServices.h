#pragma once
// The game's answers to what the board's scene objects ask of the main game screen: most
// keep the plain state, one-tap purchase is the game constants' switch, reward summaries
// float up over the top-level view, and the mode, expansion choosing and placing a creature
// are the game screen's.

#include "vannic/framework/BoardObjects/GameScreenServices.h"

class LumoraGameScreenServices : public GameScreenServices {
    DECLARE_CLASS(LumoraGameScreenServices, GameScreenServices)
public:
    LumoraGameScreenServices() = default;

    bool isOneTapPurchaseEnabled() const override;
    // A floating reward label made for the summary, removed once its animation is over.
    void showAnimatedLabelWithValuesAndIconPaths(const std::vector<std::pair<int64_t, String>>& valuesAndIcons,
                                                 const Point& screenPoint) override;
    // The quest's illustrated story, shown over the screen.
    void tryToShowQuestIllustrationDialogViewWithQuest(const Ref<Object>& quest) override;
    // Every counted quest task may count for the world event.
    void questTaskIncremented(int32_t taskType, const ItemBase* item, int64_t value) override;
    // The mode, expansion choosing, placing a creature and the missing roost are the game
    // screen's.
    int32_t mode() const override;
    int32_t displayState() const override;
    bool selectExpansionMode() const override;
    bool placingCitizen() const override;
    int32_t placeCitizenMode() const override;
    void enterPlaceCitizenMode(int32_t mode, int32_t citizenId, int32_t citizenItemId, const Ref<Object>& fromCell,
                               const Ref<Object>& targetCell) override;
    void setPlacingItemFromStorage(bool fromStorage) override;
    void showNoRoostDialog() override;
    bool isInDetailView() const override;
    // Signs, particles and the edit-mode ground follow the game screen's moving, editing and
    // picture-taking modes.
    bool isInMovingOrEditingMode() const override;
    bool shouldShowCellStatus() const override;
    bool shouldShowCellParticle() const override;
    bool shouldShowCellStatusParticle() const override;
    // The habitat or silo a details page shows stays drawn, with the creature on show.
    Vertex detailViewSelectedCellPoint() const override;
    int32_t detailViewSelectedItemId() const override;
    int32_t shownCitizenDetailsId() const override;
    bool shouldShowQuestCompletionNotice(const Ref<Object>& quest) override;
    // Rewards fly to the game screen's header; (-1, -1) before its view is made.
    Size rewardTargetSize(int32_t rewardType, int64_t value) const override;
    Point collectTargetPoint(int32_t rewardType) const override;
    Size collectTargetSize(int32_t rewardType) const override;
    String nameForRewardType(int64_t rewardType, int64_t value) const override;
    Ref<UIColor> textColorForRewardType(int64_t rewardType, int64_t value) const override;
    void showAnimatedLabelWithText(const String& text, const Ref<UIColor>& color, const Point& screenPoint) override;
};
