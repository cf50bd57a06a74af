#include "vannic/lumora/BoardObjects/Avatar.h"

DEFINE_CLASS(CreatureAvatar)
DEFINE_CLASS(Avatar)
