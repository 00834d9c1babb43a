/*
 * Answers side-chain questions from the stored input number, where 0 means no side chain.
 */
#include "RTAS/CEffectProcessRTAS.h"

CEffectProcessRTAS::CEffectProcessRTAS() = default;

int32_t CEffectProcessRTAS::GetSideChainInputNum() const
{
    return GetSideChainInput();
}

bool CEffectProcessRTAS::IsSideChainConnected() const
{
    return GetSideChainInput() != 0 && GetHostSetup().fSideChainConnected;
}
