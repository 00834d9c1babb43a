#pragma once

#include "VST2/AEffect.h"

// The base of a test plug-in instance: owns the instance record and answers the host through its function
// pointers. Every dispatcher call is recorded ("dispatch <opcode> <index> <value> <opt>") before the derived
// class answers it, and so are processReplacing ("processReplacing <frames>"), setParameter ("setParameter
// <index> <value>") and calls of the entry points a host must not use ("process", "processDoubleReplacing").
// effClose deletes the instance after its answer. The host may call from any thread; the plug-in's own
// bookkeeping is its business.
class CVST2PluginBase
{
public:
    explicit CVST2PluginBase(audioMasterCallback host);
    virtual ~CVST2PluginBase();

    CVST2PluginBase(const CVST2PluginBase&) = delete;
    CVST2PluginBase& operator=(const CVST2PluginBase&) = delete;

    AEffect* GetEffect() { return &m_Effect; }
    // The instance behind a record made by this class, null for null.
    static CVST2PluginBase* FromEffect(AEffect* effect);

    // Calls the host callback with this instance (0 when there is no callback).
    VstIntPtr CallHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

protected:
    virtual VstIntPtr Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) = 0;
    virtual void ProcessReplacing(float** inputs, float** outputs, VstInt32 frames) = 0;
    virtual void SetParameter(VstInt32 index, float value) = 0;
    virtual float GetParameter(VstInt32 index) = 0;

    AEffect m_Effect;

private:
    static VstIntPtr DispatcherEntry(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                     float opt);
    static void ProcessEntry(AEffect* effect, float** inputs, float** outputs, VstInt32 frames);
    static void ProcessReplacingEntry(AEffect* effect, float** inputs, float** outputs, VstInt32 frames);
    static void ProcessDoubleReplacingEntry(AEffect* effect, double** inputs, double** outputs, VstInt32 frames);
    static void SetParameterEntry(AEffect* effect, VstInt32 index, float value);
    static float GetParameterEntry(AEffect* effect, VstInt32 index);

    audioMasterCallback m_Host;
};
