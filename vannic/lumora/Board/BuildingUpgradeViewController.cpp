#include "vannic/lumora/Board/BuildingUpgradeViewController.h"

DEFINE_CLASS(BuildingUpgradeViewController)
