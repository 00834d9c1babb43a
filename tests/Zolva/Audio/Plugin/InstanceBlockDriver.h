#pragma once

// What the instance tests share: the host's parameter lists (one capture parameter per descriptor, at its
// default) and a block driver that runs blocks as the host adapter does: bypass flag, variations, the filter
// through the bypass manager, the output clock, the commit and the output publication with its retry.

#include "Zolva/Audio/DSP/CAudioStreams.h"
#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"
#include "Zolva/Core/Core/TNCDynamicVector.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"

namespace ZolvaTest {

typedef Zolva::CoreUtilities::TDynamicCollection<
    Zolva::DataModel::Objects::CCaptureParam,
    Zolva::DataModel::TICaptureObject<double, Zolva::DataModel::Objects::IConstParamInfo>,
    Zolva::Audio::Plugin::CAudioPluginInternalsBase::CaptureParams,
    Zolva::Core::TNCDynamicVector<Zolva::DataModel::Objects::CCaptureParam>>
    CHostParams;

// One capture parameter per descriptor, at its default.
inline void FillHostParams(CHostParams& params,
                           const Zolva::Containers::IConstVector<Zolva::DataModel::Objects::IConstParamInfo>& infos)
{
    params.GetVector().Resize(infos.GetCount(), true);
    for (int i = 0; i < infos.GetCount(); ++i)
    {
        params.GetVector()[i].GetParamInfo() = infos.GetItem(i);
        params.GetVector()[i].SetValue(infos.GetItem(i).GetDefaultValue());
    }
}

// Stereo input streams holding `input` (or fill them yourself), stereo outputs; blocks up to 4096 samples.
struct CBlockDriver
{
    explicit CBlockDriver(float input = 0.5f) : inputs(2, 4096), outputs(2, 4096)
    {
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < 4096; ++k)
                inputs.GetStream(c).GetWritableData()[k] = input;
    }

    void Run(Zolva::Audio::Plugin::CAudioPluginInternalsBase& instance, int samples, bool bypass = false)
    {
        instance.GetBypassManager().SetBypass(bypass);
        Zolva::Audio::DSP::CProcessBlock block;
        block.inputs = &inputs;
        block.outputs = &outputs;
        block.samplesCount = samples;
        block.variations = instance.PrepareBlockVariations(samples);
        instance.LockDSP();
        instance.GetBypassManager().Process(block);
        instance.UnlockDSP();
        instance.AdvanceOutputSync(samples);
        if (block.variations)
            instance.CommitBlockVariations();
        Zolva::Audio::DSP::IOutputDataSync& sync = instance.GetOutputDataSync();
        if (sync.IsReady())
        {
            sync.Reset();
            ++publications;
            instance.LockDSP();
            instance.GetFilter()->UpdateOutputParams();
            instance.UnlockDSP();
            for (int i = 0; i < instance.GetOutputParamsInfo().GetCount(); ++i)
                if (instance.HandleMIDIOutput(i, event))
                    ++midiSent;
            instance.SetOutputRefreshPending(!instance.RefreshOutputs(false));
        }
        else if (instance.IsOutputRefreshPending())
            instance.SetOutputRefreshPending(!instance.RefreshOutputs(false));
    }

    Zolva::Audio::DSP::CAudioStreams inputs;
    Zolva::Audio::DSP::CAudioStreams outputs;
    Zolva::Audio::MIDI::CMIDIEvent event;
    int publications = 0;
    int midiSent = 0;
};

} // namespace ZolvaTest
