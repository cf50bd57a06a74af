#include "vannic/lumora/BoardDialogs/BuildingUpgradeViewController.h"

DEFINE_CLASS(BuildingUpgradeViewController)
