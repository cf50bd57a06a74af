#include "vannic/framework/EntityComponent/ESMessage.h"

#include "vannic/framework/EntityComponent/ESComponent.h"

DEFINE_CLASS(ESMessage)
DEFINE_CLASS(ESInMsgDef)
DEFINE_CLASS(ESOutMsgDef)

uint64_t esTextHash(const String& text) { return text.isNil() ? 0 : text.hash(); }

ESMessage::ESMessage(const String& text, ESComponent* sender) : sender_(sender) { msgString_ = text; }

uint64_t ESMessage::hashValue() {
    if (!hashCached_) {
        hashValue_ = esTextHash(msgString_);
        hashCached_ = true;
    }
    return hashValue_;
}

Ref<ESComponent> ESMessage::sender() const { return sender_.lock(); }

void ESMessage::setSender(ESComponent* sender) { sender_ = WeakRef<ESComponent>(sender); }
