#include "vannic/framework/Api/Api.h"

#include "vannic/framework/Api/ApiServices.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Api/UserStateSyncManagerBase.h"

DEFINE_CLASS(ApiServices)

void registerApiClasses() {
    registerClass<HTTPRequest>();
    registerClass<HTTPResponse>();
    registerClass<HTTPConnection>();
    registerClass<HTTPQueue>();
    registerClass<ApiCall>();
    registerClass<TavrelApiRequestDelegate>();
    registerClass<TavrelApiRequestDelegateWithTargetSelector>();
    registerClass<TavrelApiBase>();
    registerClass<TavrelApi>();
    registerClass<ClientApi>();
    registerClass<ApiServices>();
    registerClass<UserStateSyncManagerBase>();
    ModelObjectManager::instance().registerClass<LoginInfo>();
}
