#pragma once
// The game screen's answers to the active-notice slots: their buttons' touches go to the
// screen, which performs the notice a tap stands for.

#include "vannic/framework/Notices/NoticeServices.h"

class LumoraNoticeServices : public NoticeServices {
    DECLARE_CLASS(LumoraNoticeServices, NoticeServices)
public:
    LumoraNoticeServices() = default;
    void activeNoticeButtonHighlight(Object* sender) override;
    void activeNoticeButtonUnhighlight(Object* sender) override;
    void showActiveNotice(Object* sender) override;
    void populateTraitViewSequence(const Ref<Array>& views, const Ref<Array>& images) override;
};
