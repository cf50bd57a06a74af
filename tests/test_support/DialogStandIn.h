#pragma once
// A fixture dialog registered with a dialog manager under a dialog type the manager builds by
// a fixed name (a store or market dialog still to come), so that a test reaches the code
// that shows it. It stands in only while no class of the program has that name: once the
// real dialog exists nothing is registered, NO is answered, and the test should use the real
// class. The manager's own dialogs (MessageDialogView) are never stood in for.
//
//   EXPECT_TRUE(registerDialogStandIn(manager, FixtureRedeemDialog::staticClassInfo(), "RedeemDialogView"));

#include "base/platform/foundation/ClassInfo.h"

template <class Manager>
bool registerDialogStandIn(Manager& manager, const ClassInfo& fixture, const char* dialogType) {
    if (ClassRegistry::hasClassNamed(dialogType)) return false;
    manager.registerClass(fixture, dialogType);
    return true;
}
