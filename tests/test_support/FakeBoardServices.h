#pragma once
// A scriptable stand-in for what the board asks of the game above it: it keeps the cells
// the game controller points at, knows the quests it is given, and records every report
// (craft-queue passes, expansion updates, rating stars, sounds).

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"

class FakeBoardServices : public BoardServices {
public:
    // ---- game controller ----
    Ref<CellBase> selected, cursor, confirm;
    int craftQueuePasses = 0;
    int expansionUpdates = 0;
    Ref<CellBase> selectedCell() const override { return selected; }
    void setSelectedCell(const Ref<CellBase>& cell) override { selected = cell; }
    Ref<CellBase> cursorAttachedCell() const override { return cursor; }
    void setCursorAttachedCell(const Ref<CellBase>& cell) override { cursor = cell; }
    Ref<CellBase> confirmAttachedCell() const override { return confirm; }
    void setConfirmAttachedCell(const Ref<CellBase>& cell) override { confirm = cell; }
    void setUpdateCraftQueueNeeded(bool needed) override { craftQueuePasses += needed ? 1 : 0; }
    void expansionUpdated() override { ++expansionUpdates; }

    // ---- quests ----
    struct Quest {
        int32_t id = 0;
        int32_t unlocksExpansion = 0;
        int32_t parent = 0;
    };
    std::map<const Object*, Quest> quests;
    std::set<int32_t> running;
    std::vector<std::vector<double>> ratingReports;
    int haveExpansionUpdates = 0;
    void updateBoardRating(const Ref<Array>& stars) override {
        std::vector<double> report;
        for (const Value& star : *stars) report.push_back(star.doubleValue());
        ratingReports.push_back(report);
    }
    void updateHaveExpansion() override { ++haveExpansionUpdates; }
    bool isQuest(const Object& quest) const override { return quests.count(&quest) > 0; }
    int32_t questId(const Object& quest) const override { return find(quest).id; }
    int32_t rewardUnlockExpansionId(const Object& quest) const override { return find(quest).unlocksExpansion; }
    int32_t singleParentId(const Object& quest) const override { return find(quest).parent; }
    bool isCurrentQuest(int32_t questId) const override { return running.count(questId) > 0; }

    // ---- game screen and sounds ----
    int karmaBarUpdates = 0;
    std::vector<std::string> sounds;
    void updateKarmaBar() override { ++karmaBarUpdates; }
    void playSoundForAction(const String& action) override { sounds.push_back(action.str()); }

    // ---- quests, achievements, tutorial and screen reports, in the order made ----
    std::vector<std::string> reports;
    bool tutorialAllows = true;
    void spendCashOnItem(int64_t cost, const ItemBase* item) override { report("spendCash", cost, item); }
    void gainItem(const ItemBase* item, int64_t quantity) override { report("gainItem", quantity, item); }
    void placeItem(const ItemBase* item) override { report("placeItem", 0, item); }
    void upgradeItem(const ItemBase* item) override { report("upgradeItem", 0, item); }
    void moveItem(const ItemBase* item) override { report("moveItem", 0, item); }
    void startContract(const ItemBase* item) override { report("startContract", 0, item); }
    void harvestContract(const ItemBase* item) override { report("harvestContract", 0, item); }
    void storeItem(const ItemBase* item) override { report("storeItem", 0, item); }
    void loseItem(const ItemBase* item, int64_t quantity) override { report("loseItem", quantity, item); }
    void updateCitizensAlreadyOnBoard() override { reports.push_back("updateCitizens"); }
    void waterItem(const ItemBase* item, const Object*) override { report("waterItem", 0, item); }
    std::vector<std::string> messages;
    void showInfoMessage(const String& text) override { messages.push_back(text.str()); }
    void haveOnBoardCompleteItem(const ItemBase* item) override { report("haveOnBoard", 0, item); }
    void fertilizeItem(const ItemBase* item) override { report("fertilizeItem", 0, item); }
    void expandBlock(int64_t expansionId) override { reports.push_back("expandBlock " + std::to_string(expansionId)); }
    void checkAchievementsForServerUpdate() override { reports.push_back("achievementsFromServer"); }
    void increaseRankIfNeeded(int32_t type) override { reports.push_back("achievement " + std::to_string(type)); }
    void increaseItemCountRankIfNeeded() override { reports.push_back("itemCountAchievement"); }
    bool prepareAllowedForCell(const CellBase&) const override { return tutorialAllows; }
    bool harvestAllowedForCell(const CellBase&) const override { return tutorialAllows; }
    void cellHarvested(const CellBase&) override { reports.push_back("tutorialHarvest"); }
    void preparationAdvanced(const CellBase&) override { reports.push_back("tutorialPrepare"); }
    void contractHarvested(int32_t id) override { reports.push_back("tutorialContract " + std::to_string(id)); }
    void buildingPlaced() override { reports.push_back("buildingPlaced"); }
    void showConstructableActionsIfNeeded(const CellBase&) override { reports.push_back("constructableActions"); }

    // ---- the game screen's expansion side: answers a test sets, dialogs and messages it records ----
    bool arrowsShown = true;
    bool processing = false;
    Vertex worldPoint;
    std::vector<std::string> screens;
    void showFailureMessage(const String& text) override { screens.push_back("failure " + text.str()); }
    void setProcessing(bool on) override { processing = on; }
    bool showExpansionArrows() const override { return arrowsShown; }
    void addExpansion(int64_t id) override { screens.push_back("addExpansion " + std::to_string(id)); }
    void showBlockExpansionQuestView(const Object& quest) override { screens.push_back("questView " + std::to_string(questId(quest))); }
    void showItemExpansionDialog(int32_t coins, int32_t premium) override {
        screens.push_back("itemExpansion " + std::to_string(coins) + " " + std::to_string(premium));
    }
    void showBlockExpansionDialog(int64_t id) override { screens.push_back("blockExpansion " + std::to_string(id)); }
    void showPermitExpansionDialog(int64_t id) override { screens.push_back("permitExpansion " + std::to_string(id)); }
    void showLandExpansionDialog(int64_t id) override { screens.push_back("landExpansion " + std::to_string(id)); }
    void showExpansionFinishDialog(int64_t id) override { screens.push_back("finishExpansion " + std::to_string(id)); }
    Vertex worldPointFromScreenPoint(const Point&) const override { return worldPoint; }
    // ---- picking: the camera type (kNoCamera: none) and the cursor's drawing ----
    int32_t camera = kNoCamera;
    Ref<DriveStar> cursorStar;
    int32_t cameraType() const override { return camera; }
    Ref<DriveStar> cursorDriveStar() const override { return cursorStar; }
    // ---- walls and micro-tappables: hits a test sets, and what was shown ----
    std::map<const DriveModel*, int32_t> wallHits;
    std::set<const DriveModel*> tappedMicroTappables;
    Vertex stampedWall;
    Ref<Array> spawnPoint;
    struct Label {
        Ref<Array> values;
        Vertex point;
    };
    std::vector<Label> labels;
    std::vector<Ref<Dictionary>> overlays;
    std::vector<std::string> billboards;
    int microTappableCollections = 0;
    int32_t wallIntersectionAtPoint(DriveModel& wall, const Point&) override {
        auto it = wallHits.find(&wall);
        return it == wallHits.end() ? -1 : it->second;
    }
    // A board point shows 100 points per grid unit from the screen's corner.
    Point screenCoordinatesForVertex(const Vertex& point) override { return Point{point.x * 100.0, point.z * 100.0}; }
    void addMicroTappableBillboard(DriveModel&, int32_t rewardIndex, float x, float z) override {
        billboards.push_back(std::to_string(rewardIndex) + " " + std::to_string(x) + " " + std::to_string(z));
    }
    bool microTappableTappedAtScreenPoint(DriveModel& tappable, const Point&) override {
        return tappedMicroTappables.count(&tappable) > 0;
    }
    bool microTappableBillboardAt(DriveModel& tappable, int32_t x, int32_t z) override {
        const Vertex at = tappable.position();
        return at.x == x && at.z == z;
    }
    Vertex microTappableDisplayPoint(DriveModel& tappable) override { return tappable.position(); }
    Ref<Array> microTappablePoint() override { return spawnPoint; }
    Vertex lastWallStamped() const override { return stampedWall; }
    void showAnimatedLabel(const Ref<Array>& values, const Vertex& point) override { labels.push_back({values, point}); }
    void showMessageOverlay(const Ref<Dictionary>& content) override { overlays.push_back(content); }
    void collectMicroTappable() override { ++microTappableCollections; }

    // ---- game loop: the timers running now ----
    std::vector<Ref<GameLoopTimerSelector>> timers;
    void addGameLoopTimer(const Ref<GameLoopTimerSelector>& timer, bool) override { timers.push_back(timer); }
    void removeGameLoopTimer(const Ref<GameLoopTimerSelector>& timer) override { std::erase(timers, timer); }

private:
    // "name value item": the value left out when 0, the item's id, or nil.
    void report(const char* name, int64_t value, const ItemBase* item) {
        std::string line = name;
        if (value != 0) line += " " + std::to_string(value);
        line += item ? " " + std::to_string(item->id()) : std::string(" nil");
        reports.push_back(line);
    }
    Quest find(const Object& quest) const {
        auto it = quests.find(&quest);
        return it == quests.end() ? Quest{} : it->second;
    }
};
