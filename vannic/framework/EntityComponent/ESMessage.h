#pragma once
// Messages between components: a text recognised by its 64-bit hash. Components hold
// incoming (ESInMsgDef) and outgoing (ESOutMsgDef) definitions read from scene files;
// an outgoing one carries the component that sends it from the moment that one starts.

#include <cstdint>

#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Dictionary.h"

class ESComponent;

// The one hash of names, messages and states; 0 for an absent text.
uint64_t esTextHash(const String& text);

#define ES_MESSAGE_FIELDS(F)                  \
    F(String, msgString, setMsgString)        \
    F(Ref<Dictionary>, extraInfo, setExtraInfo)

class ESMessage : public ModelObject {
    DECLARE_MODEL(ESMessage, ModelObject, ES_MESSAGE_FIELDS)
public:
    ESMessage() = default;
    explicit ESMessage(const String& text, ESComponent* sender = nullptr);

    // Computed from the text at the first call and kept, even when the text changes later.
    uint64_t hashValue();
    // Stored without marking it computed: the first hashValue call overwrites it.
    void setHashValue(uint64_t value) { hashValue_ = value; }

    Ref<ESComponent> sender() const;
    void setSender(ESComponent* sender);

private:
    bool hashCached_ = false;
    uint64_t hashValue_ = 0;
    WeakRef<ESComponent> sender_;
};

class ESInMsgDef : public ESMessage {
    DECLARE_CLASS(ESInMsgDef, ESMessage)
public:
    using ESMessage::ESMessage;
};

class ESOutMsgDef : public ESMessage {
    DECLARE_CLASS(ESOutMsgDef, ESMessage)
public:
    using ESMessage::ESMessage;
};
