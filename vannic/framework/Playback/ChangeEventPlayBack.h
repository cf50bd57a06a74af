#pragma once
// Replays recorded change events: the record's abbreviation names the class, a new event
// of that class takes its fields from the record, and the event's row of the replay table
// redoes the action on the board of the playback context. The redone action records a new
// event, which the playback context compares with the record. A class without a row is
// not replayable: its records count as not applied.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Playback/PlayBackHandler.h"

class CellBase;
class ChangeEvent;
#include "base/PAL/VertexMath.h"

// How a row finds what its action works on, and what follows the action.
enum class ReplayKind {
    ExactCell,       // the cell exact at x, z and item id (elements 3 to 5); camera to the cell
    ExactCellLogged, // the same, with a diagnostic line when no cell is there
    ExactCellNoCamera,
    Point,           // the point of the server units x, z; camera to the point
    Custom,          // the operation does all of it
    Report,          // taken as applied without any action: "Ignore %@"
    Optional,        // an operation the board manager may offer, asked by name
};

struct ChangeEventReplay {
    static ChangeEventReplay make(const char* className, int32_t minLength, const char* fields, ReplayKind kind);

    using CellOperation = std::function<bool(ChangeEvent& event, CellBase& cell)>;
    using PointOperation = std::function<bool(ChangeEvent& event, const Vertex& point)>;
    using EventOperation = std::function<bool(ChangeEvent& event)>;

    const char* className = "";
    // The least number of record elements the class accepts.
    int32_t minLength = 0;
    // The event's fields in record order from element 3 on, separated by spaces; "-" skips
    // an element. Each is read as its field's kind: a number or decimal text for numbers
    // (anything else 0), the element itself for texts.
    const char* fields = "";
    std::vector<std::string> fieldNames;  // `fields` split, made when the row is added
    // The panel's texts for the class, made when the row is added.
    String appliedMessage;
    String ignoredMessage;
    ReplayKind kind = ReplayKind::Custom;
    CellOperation onCell;
    PointOperation onPoint;
    EventOperation onEvent;
    // Optional rows: the selector the board manager must answer, called with the cell.
    const char* optionalSelector = nullptr;
    // Checks the filled event before it counts as taken (a trade takes only roosts).
    EventOperation acceptsFilled;
    // Whether a step back would answer YES (quests, counters and reports).
    bool playsBackward = false;
};

class ChangeEventPlayBack : public ModelObject, public PlayBackHandler {
    DECLARE_CLASS(ChangeEventPlayBack, ModelObject)
    DECLARE_SINGLETON(ChangeEventPlayBack)
public:
    ChangeEventPlayBack();

    // Abbreviation to class name: every class of the change-event catalogue but the five
    // bases, the replayable ones entered last so that they win a shared abbreviation.
    const std::map<std::string, std::string, std::less<>>& changeEventMapper() const { return changeEventMapper_; }

    // Adds rows (the framework's come with the handler; the game adds its own at start-up)
    // and enters their classes into the mapper again, so they win shared abbreviations.
    void addReplays(std::vector<ChangeEventReplay> rows);
    const ChangeEventReplay* replayOf(std::string_view className) const;

    // A new event filled from the record, or nil: 2 elements or fewer, an unknown
    // abbreviation, a class without a row, or a record shorter than its row asks.
    // With `replay`, also the row the event was filled by.
    Ref<ChangeEvent> getChangeEventFromEvent(const Array& record, const ChangeEventReplay** replay = nullptr) const;

    bool playForward(const Array& record) override;
    bool playBackward(const Array& record) override;

    // Moves the game controller's camera to the point (grid units).
    static void focusCamera(const Vertex& point);
    // The cell exact at the server place on the board of the shared (playback) context.
    static Ref<CellBase> exactCell(int32_t x, int32_t z, int32_t itemId);
    static Vertex pointFromServerUnits(int32_t x, int32_t z);

private:
    struct Replayable;
    // The class and row of the record's abbreviation; nil for 2 elements or fewer, an
    // unknown abbreviation or a class without a row.
    const Replayable* replayableOf(const Array& record) const;
    // Whether the record fills an event as the row says: NO when it is too short or the
    // class lacks one of the row's fields.
    static bool fills(const Replayable& replayable, const Array& record);
    // Fills the event from the record as the row says; NO when the record does not fill it.
    static bool assignFromArray(ChangeEvent& event, const Replayable& replayable, const Array& record);
    // A new event of the class filled from the record and accepted by the row, or nil.
    static Ref<ChangeEvent> filledEvent(const Replayable& replayable, const Array& record);
    void enterClass(const std::string& className);
    bool replay(ChangeEvent& event, const ChangeEventReplay& row) const;

    std::map<std::string, std::string, std::less<>> changeEventMapper_;
    std::map<std::string, ChangeEventReplay, std::less<>> replays_;
    // The mapper resolved: the class of each abbreviation, its row (nil: not replayable)
    // and the class's field for each of the row's names (nil for "-" or a missing field).
    // A class's fields are fixed once it is described, so the resolved ones never go stale.
    struct Replayable {
        const ClassInfo* cls = nullptr;
        const ChangeEventReplay* row = nullptr;
        std::vector<const FieldInfo*> fields;
    };
    struct AbbreviationHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, Replayable, AbbreviationHash, std::equal_to<>> replayByAbbreviation_;
};

// A row replayed on a cell (ExactCell kinds) and a row whose operation does all of it.
ChangeEventReplay cellReplay(const char* className, int32_t minLength, const char* fields, ReplayKind kind,
                             ChangeEventReplay::CellOperation operation);
ChangeEventReplay eventReplay(const char* className, int32_t minLength, const char* fields,
                              ChangeEventReplay::EventOperation operation, bool playsBackward = false);

// The rows of the framework's change events.
std::vector<ChangeEventReplay> frameworkChangeEventReplays();
