#pragma once
// The item dialogs and the framework's item screens.

#include "vannic/framework/Items/Screens/ConfirmSellDialogView.h"
#include "vannic/framework/Items/Screens/ConstructableViewController.h"
#include "vannic/framework/Items/Screens/CraftingInfoSliderDialogView.h"
#include "vannic/framework/Items/Screens/CustomizeDialogView.h"
#include "vannic/framework/Items/Screens/FactoryActionsView.h"
#include "vannic/framework/Items/Screens/UnlockDialogView.h"

class DialogManagerBase;

// Registers the classes (interface files name them) and the pages with CallCenter.
void registerItemScreenClasses();
// The dialogs the dialog manager knows by name.
void registerItemScreensWithDialogManager(DialogManagerBase& manager);
