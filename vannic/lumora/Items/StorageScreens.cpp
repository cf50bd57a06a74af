#include "vannic/lumora/Items/StorageScreens.h"

#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/lumora/Items/CreatureConfirmStashDialogView.h"
#include "vannic/lumora/Items/PartsViewController.h"
#include "vannic/lumora/Items/SiloViewController.h"
#include "vannic/lumora/Items/StashViewController.h"
#include "vannic/lumora/Items/StorageViewController.h"

void registerStorageScreenClasses() {
    registerClass<StorageViewController>();
    registerClass<StorageItemView>();
    registerClass<CreatureStorageItemView>();
    registerClass<CreatureConfirmStorageDialogView>();
    registerClass<StashViewController>();
    registerClass<StashItemView>();
    registerClass<StashItemInfoDialogView>();
    registerClass<CreatureConfirmStashDialogView>();
    registerClass<SiloViewController>();
    registerClass<SiloItemView>();
    registerClass<PartsViewController>();
    registerClass<PartItemView>();
    for (const ClassInfo* page : {&StorageViewController::staticClassInfo(), &StashViewController::staticClassInfo(),
                                  &SiloViewController::staticClassInfo(), &PartsViewController::staticClassInfo()})
        CallCenter::registerViewControllerClass(*page);
}
