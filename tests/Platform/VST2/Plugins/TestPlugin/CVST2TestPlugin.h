#pragma once

#include "VST2/VstEvents.h"
#include "VST2Plugin/CVST2PluginBase.h"

// The test plug-in: answers from the module's set-up (VST2TestPluginSetup) and writes what it sees back into it.
class CVST2TestPlugin : public CVST2PluginBase
{
public:
    explicit CVST2TestPlugin(audioMasterCallback host);
    ~CVST2TestPlugin() override;

    // The plug-in's own calls to the host (from its editor, say), as the control actions ask.
    VstIntPtr SendMidi();
    VstIntPtr SendHostOpcode(VstInt32 opcode);
    void AskTime();

protected:
    VstIntPtr Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override;
    void ProcessReplacing(float** inputs, float** outputs, VstInt32 frames) override;
    void SetParameter(VstInt32 index, float value) override;
    float GetParameter(VstInt32 index) override;

private:
    void TakeEvents(const VstEvents* events);
};
