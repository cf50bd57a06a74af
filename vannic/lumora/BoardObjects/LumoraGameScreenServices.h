#pragma once
// The game's answers to what the board's scene objects ask of the main game screen. The
// screen itself does not exist yet: everything but one-tap purchase keeps the plain
// state, one-tap purchase is the game constants' switch, and reward summaries float up
// over the top-level view.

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
};
