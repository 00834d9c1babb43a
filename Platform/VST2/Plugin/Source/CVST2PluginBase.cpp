/*
 * Connects the host's plain C function pointers to a C++ plug-in object. The constructor fills the
 * instance record with static entry functions and stores the object's own address in it; each
 * forwarding entry gets the object back through FromEffect and calls the matching virtual method.
 * The dispatcher, process and setParameter entries write to the module's call record first, so a
 * call with a null effect is recorded too.
 */
#include "VST2Plugin/CVST2PluginBase.h"

#include <cstring>

#include "VST2/EffectOpcodes.h"
#include "VST2Plugin/VST2PluginRecord.h"

CVST2PluginBase::CVST2PluginBase(audioMasterCallback host) : m_Host(host)
{
    // Zeroes the counts, identifier and latency, which stay 0 unless a derived class sets them.
    std::memset(&m_Effect, 0, sizeof(m_Effect));
    m_Effect.magic = kEffectMagic;
    m_Effect.dispatcher = &DispatcherEntry;
    m_Effect.process = &ProcessEntry;
    m_Effect.setParameter = &SetParameterEntry;
    m_Effect.getParameter = &GetParameterEntry;
    m_Effect.processReplacing = &ProcessReplacingEntry;
    m_Effect.processDoubleReplacing = &ProcessDoubleReplacingEntry;
    // Stored as a base class pointer, the exact type FromEffect casts back to.
    m_Effect.object = this;
    m_Effect.flags = effFlagsCanReplacing;
}

CVST2PluginBase::~CVST2PluginBase() {}

CVST2PluginBase* CVST2PluginBase::FromEffect(AEffect* effect)
{
    return effect ? static_cast<CVST2PluginBase*>(effect->object) : nullptr;
}

VstIntPtr CVST2PluginBase::CallHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    return m_Host ? m_Host(&m_Effect, opcode, index, value, ptr, opt) : 0;
}

VstIntPtr CVST2PluginBase::DispatcherEntry(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                           void* ptr, float opt)
{
    GetVST2CallRecord().Append("dispatch %d %d %lld %g", opcode, index, static_cast<long long>(value),
                               static_cast<double>(opt));
    CVST2PluginBase* plugin = FromEffect(effect);
    if (!plugin)
        return 0;
    // The answer is taken before effClose deletes the object; after that the host's AEffect
    // pointer dangles, as the record is a member.
    const VstIntPtr answer = plugin->Dispatch(opcode, index, value, ptr, opt);
    if (opcode == effClose)
        delete plugin;
    return answer;
}

// Only recorded: the outputs are left untouched.
void CVST2PluginBase::ProcessEntry(AEffect*, float**, float**, VstInt32 frames)
{
    GetVST2CallRecord().Append("process %d", frames);
}

void CVST2PluginBase::ProcessReplacingEntry(AEffect* effect, float** inputs, float** outputs, VstInt32 frames)
{
    GetVST2CallRecord().Append("processReplacing %d", frames);
    if (CVST2PluginBase* plugin = FromEffect(effect))
        plugin->ProcessReplacing(inputs, outputs, frames);
}

void CVST2PluginBase::ProcessDoubleReplacingEntry(AEffect*, double**, double**, VstInt32 frames)
{
    GetVST2CallRecord().Append("processDoubleReplacing %d", frames);
}

void CVST2PluginBase::SetParameterEntry(AEffect* effect, VstInt32 index, float value)
{
    // Nine significant digits identify a float exactly: index 3 with 0.1f gives "setParameter 3
    // 0.100000001".
    GetVST2CallRecord().Append("setParameter %d %.9g", index, static_cast<double>(value));
    if (CVST2PluginBase* plugin = FromEffect(effect))
        plugin->SetParameter(index, value);
}

float CVST2PluginBase::GetParameterEntry(AEffect* effect, VstInt32 index)
{
    CVST2PluginBase* plugin = FromEffect(effect);
    return plugin ? plugin->GetParameter(index) : 0.0f;
}
