#include "vannic/framework/Store/Store.h"

#include "base/PAL/ModelObject.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/Store/QAProduct.h"
#include "vannic/framework/Store/SKProductQ7Extension.h"
#include "vannic/framework/Store/StoreManagerV2.h"
#include "vannic/framework/Store/StoreProduct.h"

DEFINE_CLASS(QAProduct)

void registerStoreClasses() {
    ModelObjectManager::instance().registerClass<StoreProduct>();
    registerClass<StoreServices>();
    registerClass<PurchaseManagerRoot>();
    registerClass<PurchaseManagerBase>();
    registerClass<StoreManager>();
    registerClass<StoreManagerV2>();
    registerClass<QAProduct>();
    registerClass<SKProductComparer>();
}
