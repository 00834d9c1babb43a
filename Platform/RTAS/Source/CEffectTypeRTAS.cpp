/*
 * Passes its three arguments straight to CEffectType and adds no behaviour.
 */
#include "RTAS/CEffectTypeRTAS.h"

CEffectTypeRTAS::CEffectTypeRTAS(OSType typeCode, OSType plugInID, int32_t category)
    : CEffectType(typeCode, plugInID, category)
{
}
