/*
 * Names and selects one program of a plug-in by its index, through the plug-in's dispatcher. A
 * preset's identity is just the index and the instance; the name buffer is scratch space, so
 * copies start with it cleared.
 */
#include "Zolva/Audio/PluginHost/VSTHost/Module/CVSTPreset.h"

#include <cstring>

#include "VST2/EffectOpcodes.h"

namespace Zolva {
namespace Audio {
namespace VSTHost {

CVSTPreset::CVSTPreset() : CVSTPreset(0, nullptr) {}

CVSTPreset::CVSTPreset(int program, AEffect* effect) : m_Program(program), m_pEffect(effect)
{
    std::memset(m_Name, 0, sizeof(m_Name));
}

CVSTPreset::CVSTPreset(const CVSTPreset& other) : CVSTPreset(other.m_Program, other.m_pEffect) {}

CVSTPreset& CVSTPreset::operator=(const CVSTPreset& other)
{
    m_Program = other.m_Program;
    m_pEffect = other.m_pEffect;
    std::memset(m_Name, 0, sizeof(m_Name));
    return *this;
}

// The returned text lies in this preset and lasts until its next GetName or assignment.
const char* CVSTPreset::GetName() const
{
    std::memset(m_Name, 0, sizeof(m_Name));
    if (m_pEffect && m_pEffect->dispatcher)
        m_pEffect->dispatcher(m_pEffect, effGetProgramNameIndexed, m_Program, 0, m_Name, 0.0f);
    // A plug-in that fills the whole buffer leaves no terminator of its own.
    m_Name[sizeof(m_Name) - 1] = '\0';
    return m_Name;
}

void CVSTPreset::Apply()
{
    // With 16 programs, indices 0 to 15 reach the plug-in; a default-made preset does nothing.
    if (m_pEffect && m_pEffect->dispatcher && m_Program >= 0 && m_Program < m_pEffect->numPrograms)
        m_pEffect->dispatcher(m_pEffect, effSetProgram, 0, m_Program, nullptr, 0.0f);
}

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
