#pragma once
// The game's social manager: the framework's as it is. The shared instance is of this class.

#include "vannic/framework/Social/SocialManagerBase.h"

class SocialManager : public SocialManagerBase {
    DECLARE_CLASS(SocialManager, SocialManagerBase)
public:
    SocialManager() = default;
};
