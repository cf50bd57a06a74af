#pragma once
// The game's level-up dialog: the board's artwork, the advanced layout whenever this level
// unlocks something, and item buttons that open the market at the item, only on the
// player's own board.

#include "base/platform/ui/UIImageView.h"
#include "vannic/framework/ShellScreens/LevelUpView.h"

#define CREATURE_LEVEL_UP_VIEW_FIELDS(F)                                       \
    F(Ref<UIImageView>, unlockedItemsImageView, setUnlockedItemsImageView)     \
    F(Ref<UIImageView>, unlockedItemsGuideImageView, setUnlockedItemsGuideImageView) \
    F(Ref<UIImageView>, guideImageView, setGuideImageView)                     \
    F(Ref<UIImageView>, infoImage1, setInfoImage1)                             \
    F(Ref<UIImageView>, infoImage2, setInfoImage2)                             \
    F(Ref<UIImageView>, infoImage3, setInfoImage3)

class CreatureLevelUpView : public LevelUpView {
    DECLARE_MODEL(CreatureLevelUpView, LevelUpView, CREATURE_LEVEL_UP_VIEW_FIELDS)
public:
    void fill() override;
    bool shouldUseAdvancedView() override;
    void itemButtonTapped(Object* sender) override;

    // Made and filled for the player's new level, not yet shown.
    static Ref<CreatureLevelUpView> viewForNewLevel();
};
