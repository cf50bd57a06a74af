#pragma once
// The game's answers to what the board asks of the game controller: the selected cell,
// craft-queue passes, expansion updates, the micro-tappables' spawn points and the
// screen's purchase of an expansion with coins; the achievement statistics kept in the
// player's saved state. The placement cursor, the confirm mark,
// quests, the rest of the game screen, sounds and the scene objects of walls and
// micro-tappables are not built yet and keep the base's answers.

#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/CellBase.h"

class LumoraBoardServices : public BoardServices {
    DECLARE_CLASS(LumoraBoardServices, BoardServices)
public:
    LumoraBoardServices() = default;

    Ref<CellBase> selectedCell() const override;
    void setSelectedCell(const Ref<CellBase>& cell) override;
    void setUpdateCraftQueueNeeded(bool needed) override;
    void expansionUpdated() override;
    void updateUserStat(int64_t stat, int64_t diff, int64_t subKey) override;
    void updateUserStat(int64_t stat, int64_t diff, const ItemBase* item) override;
    void addExpansion(int64_t expansionId) override;
    Ref<Array> microTappablePoint() override;
    // The game loop's timers, and the particles of the board's drive stars.
    void addGameLoopTimer(const Ref<GameLoopTimerSelector>& timer, bool uniqueInstance) override;
    void removeGameLoopTimer(const Ref<GameLoopTimerSelector>& timer) override;
    Ref<Object> showEventParticle(DriveStar& star, const ParticleRequest& request) override;
    Ref<Object> showStatusParticle(DriveStar& star, const String& scheme) override;
    void removeStatusParticles(DriveStar& star) override;
    bool isPlayingParticle(DriveStar& star, const String& scheme, float size) override;
};
