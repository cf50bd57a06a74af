#pragma once
// The quest tests that report player actions: the quest fixture plus a board manager with
// scripted counts that records what it stores and places, the game's board, and the
// "progressedQuestTasks" posts as texts.

#include <string>
#include <vector>

#include "base/platform/foundation/NotificationCenter.h"
#include "tests/vannic/lumora/Quests/QuestsFixture.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Items/UserItem.h"
#include "vannic/framework/Quests/VannicQuestManager.h"
#include "vannic/lumora/Board/Board.h"

class ScriptedQuestBoards : public BoardManagerBase {
public:
    Ref<Dictionary> owned = Dictionary::mutableDictionary();
    Ref<Dictionary> citizenTypes;
    std::vector<std::string> calls;

    Ref<Dictionary> onAndOffBoardItemCounts() const override { return owned; }
    Ref<Dictionary> numberOfCitizensForEachCitizenType() const override { return citizenTypes; }
    void placeCitizenOnBoard(int32_t citizenId) override { calls.push_back("place " + std::to_string(citizenId)); }
    bool storeItem(int32_t itemId, int64_t quantity, bool, bool) override {
        calls.push_back("store " + std::to_string(itemId) + " " + std::to_string(quantity));
        GameContextBase& context = GameContextBase::instance();
        if (!context.storedItems()) context.setStoredItems(Dictionary::mutableDictionary());
        Ref<UserItem> record = context.storedItems()->objectForKey(std::to_string(itemId)).as<UserItem>();
        if (!record) {
            record = make<UserItem>();
            record->setItemId(itemId);
            context.storedItems()->setObject(Value(record), Value(std::to_string(itemId)));
        }
        record->setCount(record->count() + quantity);
        return true;
    }
};

class QuestActionsTest : public QuestsTest {
protected:
    void SetUp() override {
        QuestsTest::SetUp();
        SingletonSlot<BoardManagerBase>::install(boards_);
        listenToManager();
    }
    void TearDown() override {
        heard_.reset();
        SingletonSlot<BoardManagerBase>::reset();
        QuestsTest::TearDown();
    }
    // A new manager and game controller, for a table's next row.
    void freshManager() {
        retireSharedGameController();
        manager_ = make<TutorialSwitchQuestManager>();
        SingletonSlot<QuestManagerBase>::install(manager_);
        listenToManager();
    }
    void listenToManager() {
        heard_ = NotificationCenter::defaultCenter().observe(QuestManagerBase::keyForProgressedQuestTasks(), manager_.get(),
                                                            [this](const Notification& note) {
                                                                std::string line;
                                                                const Array* list = note.userInfo()->objectForKey(note.name()).ptr<Array>();
                                                                std::vector<std::string> ids;
                                                                for (const Value& element : *list) {
                                                                    const QuestTaskBase* task = element.ptr<QuestTaskBase>();
                                                                    ids.push_back(std::to_string(task->questId()) + "." + std::to_string(task->taskIndex()));
                                                                }
                                                                std::sort(ids.begin(), ids.end());
                                                                for (const std::string& id : ids) line += (line.empty() ? "" : ",") + id;
                                                                posts_.push_back(line);
                                                            });
    }
    // Logged in with notifications flowing, nothing recorded yet.
    void begin() {
        logIn();
        manager().setBlockNotifications(false);
        posts_.clear();
        screen_->increments.clear();
        dropEvents();
    }
    VannicQuestManager& quests() { return *manager_; }
    int64_t progress(int questId, int index) { return manager().progressForTask(*task(questId, index)); }
    bool started(int questId) { return manager().isQuestStarted(*quest(questId)); }
    // The game's board in the context, of that version.
    Ref<Board> useBoard(int32_t version) {
        Ref<Board> board = make<Board>();
        board->setBoardVersion(version);
        context().setBoard(board);
        return board;
    }

    Ref<ScriptedQuestBoards> boards_ = make<ScriptedQuestBoards>();
    std::vector<std::string> posts_;
    ObserverToken heard_;
};

inline std::string itemJson(int id, const std::string& more = "") {
    return "\"" + std::to_string(id) + R"(": {"type": "Item", "id": )" + std::to_string(id) + (more.empty() ? "" : ", " + more) + "}";
}
