/*
 * Describes the plug-in to the host and registers its effect types. One table drives the
 * registration, and every type shares the same process factory, so a process learns its channel
 * layout only after it is created.
 */
#include "CGainGroup.h"

#include "CGainProcess.h"

namespace RTASTestPlugIn {

namespace {

CEffectProcess* CreateGainProcess()
{
    return new CGainProcess();
}

} // namespace

CGainGroup::CGainGroup()
{
    DefineManufacturerNamesAndID("Test Maker", kMaker);
    DefinePlugInNamesAndVersion("Stand-in Gain\nGain\nGn", 3);
}

void CGainGroup::CreateEffectTypes()
{
    struct SType
    {
        OSType m_Code;
        int32_t m_Stem;
        bool m_SideChain;
    };
    // The last two types have the same stem and differ in their code and side chain.
    static const SType s_Types[] = {{RTASFourCC("0000"), 0, false}, {RTASFourCC("0010"), 1, false},
                                    {RTASFourCC("0020"), 1, true}};
    for (const SType& description : s_Types)
    {
        CEffectTypeRTAS* type = new CEffectTypeRTAS(description.m_Code, kPlugInID, 1);
        type->DefineTypeNames("Stand-in Gain\nGain\nGn");
        type->DefineIntegerValue(6);
        type->AddGestalt(8);
        if (description.m_SideChain)
            type->AddGestalt(5);
        type->SetCreateEffectProcess(&CreateGainProcess);
        // The same stem is given for input and output, so no type changes the channel count.
        type->DefineStemFormats(description.m_Stem, description.m_Stem, 0);
        AddEffectType(type);
    }
}

} // namespace RTASTestPlugIn
