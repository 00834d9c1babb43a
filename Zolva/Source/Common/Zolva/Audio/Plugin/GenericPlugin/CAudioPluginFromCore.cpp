/*
 * Puts one internals object, given or created here, behind the host-side plug-in interface: the
 * processor is attached to it, an editor is wrapped if there is one, and state, product
 * information and presets are forwarded to it.
 */
#include "Zolva/Audio/Plugin/GenericPlugin/CAudioPluginFromCore.h"

#include "Zolva/Audio/Plugin/Internals/CSharedAudioPluginInternals.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

CAudioPluginInternalsBase* CAudioPluginFromCore::MakeInternals(const char* name,
                                                               const CAudioPluginInternalsInitParams& params,
                                                               CAudioPluginInternalsBase* internals)
{
    if (internals)
        return internals;
    return new CSharedAudioPluginInternals(name, params);
}

// Members are built in declaration order, so the internals exist before the processor binds to
// them. With a null params.editor no wrapper is made and GetEditor answers null.
CAudioPluginFromCore::CAudioPluginFromCore(const char* name, const CAudioPluginInternalsInitParams& params,
                                           CAudioPluginInternalsBase* internals)
    : m_Internals(MakeInternals(name, params, internals), true), m_Processor(*m_Internals.Get()),
      m_pEditor(params.editor ? new CPluginEditor(params.editor) : nullptr)
{
}

CAudioPluginFromCore::~CAudioPluginFromCore()
{
    // This body runs before the members are destroyed, so the wrapper goes while the internals
    // that own the wrapped editor still exist.
    delete m_pEditor;
    m_pEditor = nullptr;
}

bool CAudioPluginFromCore::Serialize(Serialization::IWriteDataStream& stream) const
{
    return const_cast<CAudioPluginFromCore&>(*this).m_Internals.Get()->Serialize(stream);
}

bool CAudioPluginFromCore::DeSerialize(const Serialization::IReadDataStream& stream)
{
    return m_Internals.Get()->DeSerialize(stream);
}

const DSP::IConstFilterProductInfo& CAudioPluginFromCore::GetProductInfo() const
{
    return const_cast<CAudioPluginFromCore&>(*this).m_Internals.Get()->GetProductInfo();
}

Containers::IVector<IPreset>& CAudioPluginFromCore::GetPresets()
{
    return m_Internals.Get()->GetLegacyPresets();
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
