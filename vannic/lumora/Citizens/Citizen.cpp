#include "vannic/lumora/Citizens/Citizen.h"

DEFINE_CLASS(Citizen)
