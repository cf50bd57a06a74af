#include "vannic/lumora/Tutorial/TutorialParse.h"

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Quests/QuestBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"

namespace {
Value sharedTutorial() { return Value(&TutorialParse::instance()); }

Ref<Dictionary> entryAt(const Ref<Array>& entries, size_t index) {
    return entries && index < entries->count() ? entries->objectAtIndex(index).as<Dictionary>() : nullptr;
}

String textOf(const Dictionary& entry, const char* key) {
    const Value v = entry.objectForKey(key);
    return v.isString() ? v.string() : String();
}

long long numberOf(const Dictionary& entry, const char* key) {
    const Value v = entry.objectForKey(key);
    return v.isNumber() ? v.longLongValue() : 0;
}
}  // namespace

BEGIN_METHODS(TutorialParse)
CLASS_METHOD("instance", &sharedTutorial)
METHOD("tick", &TutorialParse::tick)
END_METHODS

TutorialParse& TutorialParse::instance() {
    if (!dynamic_cast<TutorialParse*>(SingletonSlot<TutorialParseBase>::existing()))
        SingletonSlot<TutorialParseBase>::install(make<TutorialParse>());
    return static_cast<TutorialParse&>(*SingletonSlot<TutorialParseBase>::existing());
}

String TutorialParse::firstAdvanceAction() const {
    Ref<Dictionary> first = entryAt(advance(), 0);
    return first ? textOf(*first, "action") : String();
}

void TutorialParse::questOpened(const Ref<Object>& object) {
    Ref<QuestBase> quest = cast<QuestBase>(object);
    Ref<QuestBase> tutorialQuest = cast<QuestBase>(GameContextBase::instance().tutorialQuest());
    if (quest && tutorialQuest && quest->questId() == tutorialQuest->questId()) actionPerformed("openQuest");
}

void TutorialParse::tappedOnNest() {
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (isUserInTutorial() && board && board->boardVersion() == 2) {
        CreatureBoardManager& manager = CreatureBoardManager::instance();
        if (Ref<CreatureCell> roost = manager.firstUnfullRoostCell()) manager.unstoreEgg(kTutorialEggItemId, roost.get());
    }
    actionPerformed("tapOnNest");
}

void TutorialParse::feedAnimal(const Ref<Object>& object) {
    if (!isUserInTutorial()) return;
    Ref<CellBase> cell = cast<CellBase>(object);
    actionPerformedWithData("feedAnimal", cell ? cell->itemId() : -1, cell);
}

bool TutorialParse::feedCitizen(int32_t experience) {
    Ref<Dictionary> first = entryAt(advance(), 0);
    if (first && first->containsKey("experience") && experience < numberOf(*first, "experience")) return false;
    actionPerformed("feedCitizen");
    return true;
}

void TutorialParse::craftClosedNoSelection() {
    actionPerformedThenAdvance("closeCraftAction");
}

void TutorialParse::hatchClosedNoSelection() {
    actionPerformedThenAdvance("closeHatchAction");
}

void TutorialParse::albumClosedNoSelection() {
    actionPerformedThenAdvance("closeAlbumAction");
}

void TutorialParse::displayedMenuItems() {
    GameControllerBase::instance().setAllowedTutorialContextMenuItems(nullptr);
    refreshViews();
}

bool TutorialParse::harvestAllowedForCell(const Ref<Object>& cell) {
    if (TutorialParseBase::harvestAllowedForCell(cell)) return true;
    const String first = firstAdvanceAction();
    return first == "tapOnPlaceCitizen" || first == "tapOnItemId";
}

Value TutorialParse::firstArrowPoint() {
    Ref<Dictionary> arrow = entryAt(arrows(), 0);
    Ref<Dictionary> coordinates = arrow ? arrow->objectForKey("coordinates").as<Dictionary>() : nullptr;
    if (!coordinates) return Value();
    return Value(Array::with({Value(static_cast<double>(numberOf(*coordinates, "x"))), Value(static_cast<double>(numberOf(*coordinates, "z")))}));
}

bool TutorialParse::advanceContainsAction(const String& action) {
    if (!advance()) return false;
    for (const Value& element : *advance())
        if (Ref<Dictionary> entry = element.as<Dictionary>(); entry && textOf(*entry, "action") == action) return true;
    return false;
}

int32_t TutorialParse::allowedItemId() {
    if (!advance()) return 0;
    for (const Value& element : *advance()) {
        Ref<Dictionary> entry = element.as<Dictionary>();
        if (!entry) continue;
        const String action = textOf(*entry, "action");
        if (action == "tapOnItemId" || action == "tapOnScreen") return static_cast<int32_t>(numberOf(*entry, "object"));
    }
    return 0;
}
