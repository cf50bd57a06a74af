#include "vannic/lumora/LumoraApiServices.h"

#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Shell/RootGameContext.h"

DEFINE_CLASS(LumoraApiServices)


void LumoraApiServices::flushPendingStateChanges() { GameControllerBase::instance().flushPendingStateChanges(); }

bool LumoraApiServices::shouldShowConnectionErrorOnApplyChanges() { return GameControllerBase::instance().shouldShowConnectionErrorOnApplyChanges(); }

void LumoraApiServices::resetConnectionErrorCount() { GameControllerBase::instance().resetConnectionErrorCount(); }

void LumoraApiServices::resumeDownloads() { DownloadManager::instance().resumeDownloads(); }

String LumoraApiServices::deviceUuid() const { return RootGameContext::instance().uuid(); }
