#pragma once

#include "RTAS/CProcessGroup.h"

// A process group of audio effects.
class CEffectGroup : public CProcessGroup
{
public:
    CEffectGroup();
};
