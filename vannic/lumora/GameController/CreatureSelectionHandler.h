#pragma once
// What a tap does on the player's own board (CreatureSelectionHandler) and on a visited
// neighbour's board (CreatureForeignSelectionHandler), given the game screen's mode: queue
// an action, suggest one through the confirm model, attach a placement preview to the
// cursor, open a screen or collect at once. A visitor can only water. Both are singletons.

#include "vannic/framework/GameController/SelectionHelper.h"

class CreatureSelectionHandler : public SelectionHandlerDelegate {
    DECLARE_CLASS(CreatureSelectionHandler, SelectionHandlerDelegate)
    DECLARE_SINGLETON(CreatureSelectionHandler)
public:
    CreatureSelectionHandler() = default;

    bool confirmTappedCell(const Ref<CellBase>& cell, const Vertex& point, const Vertex& gridPoint) override;
    void tappedCell(const Ref<CellBase>& cell, const Vertex& point, const Vertex& gridPoint, bool confirmingTap) override;
    bool actionIsValidOnCell(int32_t action, const CellBase* cell) override;
    int32_t suggestedModeAtPoint(const Vertex& point, int32_t mode) override;
    void tappedAvatar(const Ref<Object>& avatar) override;
    void tappedCitizen(const Ref<Object>& citizen) override;
    void tappedOutsideBoardAtPoint(const Vertex& point) override;

private:
    void showPlacementPreview(int32_t action, const Ref<CellBase>& matched, const Vertex& point, const Vertex& gridPoint);
    void followSuggestion(const Ref<CellBase>& matched, const Vertex& point, const Vertex& gridPoint);
    void collectOrQueue(const Ref<CellBase>& matched, const Vertex& point);
    // The market suggestion of an idle workshop or factory: its crafting or production page.
    void openPageOfIdleCell(const Ref<CellBase>& cell);
};

class CreatureForeignSelectionHandler : public SelectionHandlerDelegate {
    DECLARE_CLASS(CreatureForeignSelectionHandler, SelectionHandlerDelegate)
    DECLARE_SINGLETON(CreatureForeignSelectionHandler)
public:
    CreatureForeignSelectionHandler() = default;

    bool confirmTappedCell(const Ref<CellBase>& cell, const Vertex& point, const Vertex& gridPoint) override;
    void tappedCell(const Ref<CellBase>& cell, const Vertex& point, const Vertex& gridPoint, bool confirmingTap) override;
    bool actionIsValidOnCell(int32_t action, const CellBase* cell) override;
    int32_t suggestedModeAtPoint(const Vertex& point, int32_t mode) override;
};
