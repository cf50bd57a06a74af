#pragma once
// The item dialogs and the framework's item screens.

#include "vannic/framework/ItemScreens/ConfirmSellDialogView.h"
#include "vannic/framework/ItemScreens/ConstructableViewController.h"
#include "vannic/framework/ItemScreens/CraftingInfoSliderDialogView.h"
#include "vannic/framework/ItemScreens/CustomizeDialogView.h"
#include "vannic/framework/ItemScreens/FactoryActionsView.h"
#include "vannic/framework/ItemScreens/UnlockDialogView.h"

class DialogManagerBase;

// Registers the classes (interface files name them) and the pages with CallCenter.
void registerItemScreenClasses();
// The dialogs the dialog manager knows by name.
void registerItemScreensWithDialogManager(DialogManagerBase& manager);
