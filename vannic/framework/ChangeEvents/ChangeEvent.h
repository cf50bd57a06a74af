#pragma once
// The base of every change event: the record of one player action or client report that
// the client sends to the game server, which replays it. Raisers make an event of the
// kind's class (ChangeEvents.h), fill its public fields and hand it to the game context,
// which numbers and decorates it; the record is built only when the batch is uploaded.

#include <cstdint>
#include <string>

#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/ClassInfo.h"

class Array;
class Dictionary;
class RecordWriter;

class ChangeEvent : public ModelObject {
    DECLARE_CLASS(ChangeEvent, ModelObject)
public:
    using Self = ChangeEvent;

    int32_t version = 0;           // set by the game context when queued
    int32_t time = 0;              // server time of the action, whole seconds
    int32_t x = 0;                 // position of the acted-on place, server units unless the kind says
    int32_t z = 0;
    int32_t collectionItemId = 0;  // set when queued; 0 for none
    String lootItemIds;            // the loot text set when queued, or nil

    // The code that names the kind in the record; a kind of its own answers its code.
    static const char* abbreviation();
    virtual const char* classAbbreviation() const { return abbreviation(); }
    // Whether the loot service may attach loot to the event.
    virtual bool isLootEligible() const { return true; }

    // The record: version, time, the abbreviation, then the kind's values.
    String csv() const;
    // The record as uploaded: the record, the collection item id, and the loot text when
    // there is one.
    String apiCsv() const;
    void appendApiCsv(std::string& out) const;
    // The upload text of a batch: the upload form of every event of the list, in order,
    // joined by ";". Elements that are not change events are skipped with a log line.
    static String apiCsvOfEvents(const Array* events);

    // What the loot service is shown of an event: a new mutable dictionary
    // of decimal texts ("version", "time", "action", "x", "z", "sx", "sz", "itemId",
    // "secondaryItemId", "interactionId", "isLootEligible"), the event under "ce", and the
    // board's "cell" and "citizen" when they are found.
    static Ref<Dictionary> normalizedChange(ChangeEvent& event);
    // What the game context does to an event after numbering and queueing it: with
    // collections on and the player above level 3, no collection item (this game has no
    // collection service); with loot on, the loot text of the service registered as
    // "LootManagerProtocol".
    static void decorate(ChangeEvent& event, bool isCollectionEnabled, int64_t playerLevel, bool isLootEnabled);

    static void declareFields(ClassInfoBuilder<ChangeEvent>& b);

protected:
    // Appends the record; each kind continues its base's record with its own values.
    virtual void writeRecord(RecordWriter& w) const;
};
