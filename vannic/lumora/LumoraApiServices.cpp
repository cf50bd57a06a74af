#include "vannic/lumora/LumoraApiServices.h"

#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Shell/RootGameContext.h"

DEFINE_CLASS(LumoraApiServices)

namespace {
GameControllerBase& controller() { return GameControllerBase::instance(); }
}  // namespace

void LumoraApiServices::flushPendingStateChanges() { controller().flushPendingStateChanges(); }

bool LumoraApiServices::shouldShowConnectionErrorOnApplyChanges() { return controller().shouldShowConnectionErrorOnApplyChanges(); }

void LumoraApiServices::resetConnectionErrorCount() { controller().resetConnectionErrorCount(); }

void LumoraApiServices::resumeDownloads() { DownloadManager::instance().resumeDownloads(); }

String LumoraApiServices::deviceUuid() const { return RootGameContext::instance().uuid(); }
