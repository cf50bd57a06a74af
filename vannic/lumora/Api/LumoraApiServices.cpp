#include "vannic/lumora/Api/LumoraApiServices.h"

#include "base/Q7Log/Q7LogCore.h"

#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Shell/RootGameContext.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/Social/FacebookHelper.h"

DEFINE_CLASS(LumoraApiServices)


void LumoraApiServices::preUpdateGameData(const Ref<Dictionary>& gameData) { GameControllerBase::instance().preUpdateGameData(gameData); }

void LumoraApiServices::postUpdateGameData(const Ref<Dictionary>& gameData) { GameControllerBase::instance().postUpdateGameData(gameData); }

void LumoraApiServices::flushPendingStateChanges() { GameControllerBase::instance().flushPendingStateChanges(); }

bool LumoraApiServices::shouldShowConnectionErrorOnApplyChanges() { return GameControllerBase::instance().shouldShowConnectionErrorOnApplyChanges(); }

void LumoraApiServices::resetConnectionErrorCount() { GameControllerBase::instance().resetConnectionErrorCount(); }

void LumoraApiServices::clearCachedItemsOfBoard() {
    if (Ref<BoardBase> board = BoardBase::ownBoard())
        for (const Ref<CellBase>& cell : board->cells()) cell->clearCachedItems();
}

void LumoraApiServices::resumeDownloads() { DownloadManager::instance().resumeDownloads(); }

String LumoraApiServices::deviceUuid() const { return RootGameContext::instance().uuid(); }

void LumoraApiServices::refreshTrackId() { Q7LogCore::refreshTrackId(); }

void LumoraApiServices::showDialogIfNeededWithCallResult(const Ref<Dictionary>& message) {
    DialogManagerBase::instance().showDialogIfNeededWithCallResult(message);
}

String LumoraApiServices::facebookAccessToken() const { return FacebookHelper::shared().accessToken(); }

bool LumoraApiServices::isFacebookConnected() const { return FacebookHelper::shared().isConnected(); }
