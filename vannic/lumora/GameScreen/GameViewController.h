#pragma once
// The game screen: the full-screen page over the board. The board and its views draw in the
// GL frame beneath it.

#include <cstdint>

#include "base/PAL/Vertex.h"
#include "vannic/framework/Shell/Screens/ViewControllerBase.h"

class CellBase;
class NotificationObject;
class QuestBase;
class VertexObj;

class GameViewController : public VannicViewController {
    DECLARE_CLASS(GameViewController, VannicViewController)
public:
    ~GameViewController() override;
    bool isFullScreen() const override { return true; }
    // From then on the quest manager's news, held back until now, queue quest dialogs.
    void viewDidLoad() override;

    // ---- quest notices ----
    // A completed quest of the quest menu queues its completion dialog; a new one whose
    // introduction is mandatory queues that.
    void questManagerNotification(NotificationObject* note);

    // ---- camera ----
    // The current scene's camera target; (0, 0, 0) without a camera.
    Vertex getCameraTarget() const;
    // To the first cell of the item (any rotation); for a crop, the field growing it.
    void moveCameraToItem(int32_t itemId);
    void moveCameraToExpansion(int32_t expansionId);
    void moveCameraToPosition(const Vertex& point);
    // The quest's illustrated story, over the screen.
    void tryToShowQuestIllustrationDialogViewWithQuest(const Ref<QuestBase>& quest);
    // The view the quest illustration dialog is laid over.
    UIView* questIllustrationDialogUnderView();

    // ---- placing an egg or a creature ----
    // 1 an egg into a roost, 2 a creature into a habitat, 3 into metamorphosis.
    void enterPlaceCitizenMode(int32_t mode, int32_t citizenId, int32_t citizenItemId, const Ref<CellBase>& fromCell,
                               const Ref<CellBase>& targetCell);
    void exitPlaceCitizenMode();
    // A tap on the board while placing; the placement ends once the egg is in a roost.
    void placeCitizenToCell(const Ref<CellBase>& target);
    bool placingCitizen() const { return placingCitizen_; }
    int32_t placeCitizenMode() const { return placeCitizenMode_; }
    bool placingItemFromStorage() const { return placingItemFromStorage_; }
    void setPlacingItemFromStorage(bool fromStorage) { placingItemFromStorage_ = fromStorage; }

    // ---- roosts ----
    // Why no roost takes the egg: one still nursing or hatching, or the nest to buy.
    void showNoRoostDialog();
    void selectAndSpeedUpEgg(const Ref<CellBase>& roost);
    void selectAndViewEgg(const Ref<CellBase>& roost);

private:
    Ref<VertexObj> cameraTargetBoxed() const;
    void moveCameraToBoxedPosition(const Ref<VertexObj>& point);

    bool observingQuests_ = false;
    bool placingCitizen_ = false;
    int32_t placeCitizenMode_ = 0;
    bool placingItemFromStorage_ = false;
};
