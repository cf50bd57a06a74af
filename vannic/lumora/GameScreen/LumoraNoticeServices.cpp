#include "vannic/lumora/GameScreen/LumoraNoticeServices.h"

#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/lumora/GameScreen/GameViewController.h"

DEFINE_CLASS(LumoraNoticeServices)

namespace {
// The slots are the screen's own views: a touch on one means the screen is made.
Ref<GameViewController> noticeScreen() { return cast<GameViewController>(CallCenter::currentInstanceOfViewController("GameViewController")); }
}  // namespace

void LumoraNoticeServices::activeNoticeButtonHighlight(Object* sender) {
    if (Ref<GameViewController> screen = noticeScreen()) screen->activeNoticeButtonHighlight(sender);
}

void LumoraNoticeServices::activeNoticeButtonUnhighlight(Object* sender) {
    if (Ref<GameViewController> screen = noticeScreen()) screen->activeNoticeButtonUnhighlight(sender);
}

void LumoraNoticeServices::showActiveNotice(Object* sender) {
    if (Ref<GameViewController> screen = noticeScreen()) screen->showActiveNotice(sender);
}

void LumoraNoticeServices::populateTraitViewSequence(const Ref<Array>& views, const Ref<Array>& images) {
    if (Ref<GameViewController> screen = noticeScreen()) screen->populateTraitViewSequence(views, images);
}
