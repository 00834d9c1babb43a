#pragma once

#include "RTAS/CEffectType.h"

// An effect type processed on the host's native audio thread.
class CEffectTypeRTAS : public CEffectType
{
public:
    CEffectTypeRTAS(OSType typeCode, OSType plugInID, int32_t category);
};
