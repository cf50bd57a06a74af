#pragma once
// What the notice views ask of the main game screen; nothing happens until it answers.

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class Array;

class NoticeServices : public Object {
    DECLARE_CLASS(NoticeServices, Object)
    DECLARE_SINGLETON(NoticeServices)
public:
    NoticeServices() = default;
    // The active-notice slot buttons report their touches.
    virtual void activeNoticeButtonHighlight(Object* sender) {}
    virtual void activeNoticeButtonUnhighlight(Object* sender) {}
    virtual void showActiveNotice(Object* sender) {}
    // Fills the trait icons with the creature's type pictures.
    virtual void populateTraitViewSequence(const Ref<Array>& views, const Ref<Array>& images) {}
};
