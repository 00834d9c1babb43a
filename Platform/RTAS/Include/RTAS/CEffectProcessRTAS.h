#pragma once

#include "RTAS/CEffectProcess.h"

// An instance processed on the host's native audio thread: adds the side-chain queries of the block path.
class CEffectProcessRTAS : public CEffectProcess
{
public:
    CEffectProcessRTAS();

    // The 1-based host input of the side chain, 0 when the effect type has none.
    int32_t GetSideChainInputNum() const;
    // True when the host feeds the side chain.
    bool IsSideChainConnected() const;
};
