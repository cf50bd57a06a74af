#pragma once
// The game's building upgrade page: the framework's page, registered by name.

#include "vannic/framework/BoardDialogs/BuildingUpgradeViewControllerBase.h"

class BuildingUpgradeViewController : public BuildingUpgradeViewControllerBase {
    DECLARE_CLASS(BuildingUpgradeViewController, BuildingUpgradeViewControllerBase)
public:
    BuildingUpgradeViewController() = default;
};
