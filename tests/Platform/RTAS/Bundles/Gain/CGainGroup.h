#pragma once

#include "RTAS/RTASPlugIn.h"

namespace RTASTestPlugIn {

// The test plug-in's group: three effect types (mono, stereo, stereo with a side chain).
class CGainGroup : public CEffectGroupMIDI
{
public:
    static constexpr OSType kPlugInID = RTASFourCC("tGai");
    static constexpr OSType kMaker = RTASFourCC("tstm");

    CGainGroup();

    void CreateEffectTypes() override;
};

} // namespace RTASTestPlugIn
