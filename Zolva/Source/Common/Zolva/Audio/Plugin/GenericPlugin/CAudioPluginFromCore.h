#pragma once

#include "Zolva/Audio/Plugin/GenericPlugin/CPluginEditor.h"
#include "Zolva/Audio/Plugin/GenericPlugin/CReadOnlyCaptureParam.h"
#include "Zolva/Audio/Plugin/IAudioPlugin.h"
#include "Zolva/Audio/Plugin/IHostOutputTarget.h"
#include "Zolva/Audio/Plugin/IHostSilenceTest.h"
#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"
#include "Zolva/Core/Containers/TVectorAdapter.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Vectors/TNCDynamicVector.h"
#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CMTCaptureParam.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// A plug-in built on the framework's instance internals, offered through the host-side interfaces (IAudioPlugin,
// IAudioProcessor, IPluginEditor), so that host-side code drives it without a host adapter of its own. Given no
// internals it creates shared ones (CSharedAudioPluginInternals); given internals it owns them too. The editor of
// the creation parameters belongs to the internals; the plug-in only wraps it.
class CAudioPluginFromCore : public virtual IAudioPlugin
{
public:
    // The processor: one capture parameter per input parameter of the internals ("Bypass" first), then one per
    // output parameter, attached to the internals as the host's parameters (the output parameters through
    // read-only views), the target of the output values the internals publish and their silence test. A block is
    // one call into the internals (ProcessBlock), which run it between their BeginProcessing and EndProcessing;
    // the processor takes no lock of its own. Destroying it shuts the internals down.
    class CAudioProcessor : public virtual IAudioProcessor, public IHostOutputTarget, public IHostSilenceTest
    {
    public:
        typedef Core::TNCDynamicVector<DataModel::Objects::CMTCaptureParam> ParamVector;
        typedef DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo> Param;
        typedef Containers::TVectorAdapter<DataModel::Objects::CMTCaptureParam, Param, ParamVector> ParamsView;
        typedef CoreUtilities::TDynamicCollection<CReadOnlyCaptureParam, Param, Containers::IVector<Param>,
                                                  Core::TNCDynamicVector<CReadOnlyCaptureParam>>
            ReadOnlyParamsView;

        // Attaches the internals to the processor and applies their default preset.
        explicit CAudioProcessor(CAudioPluginInternalsBase& internals);
        ~CAudioProcessor() override;

        CAudioProcessor(const CAudioProcessor&) = delete;
        CAudioProcessor& operator=(const CAudioProcessor&) = delete;

        const DSP::IProcessInfo& GetProcessInfo() const override;
        const DSP::IIOConfiguration& GetCurrentIOConfiguration() const override;
        int GetTailLength() const override;
        int GetLatency() const override;
        void Init(double sampleRate, const DSP::CFilterInitParams& config) override;
        void Start() override;
        // Audio thread. MIDI input is dispatched to the internals once, for the whole block; a block longer than
        // the internals' block piece size runs there as consecutive pieces of that size (CBlockPiece), each a
        // block of its own for the filter and the output clock.
        void Process(const DSP::CProcessBlock& block) override;
        void Reset() override;
        void Stop() override;
        void SetBypass(bool bypass) override;
        bool IsBypassed() const override;
        const Parameters& GetParameters() const override { return m_AllParams; }
        Parameters& GetParameters() override { return m_AllParams; }
        void SetParameter(int index, double value) override;
        // The internals' output publication: the output parameter's capture parameter takes the value.
        void SetOutputValue(int index, double value, bool automated) override;
        // The silence test of a block or piece: no input streams, or the first n of them silent (n = the smaller
        // of the stream count and the input count of the filter's current configuration; single precision).
        bool IsInputSilent(const DSP::CProcessBlock& block, int offset) const override;

    private:
        // The input-object listener: nothing to do.
        void OnInputObjectChanged() {}
        // Copies the filter's output values into the output parameters.
        void CopyOutputValues();

        CAudioPluginInternalsBase& m_Internals;
        ParamVector m_Params;
        ParamsView m_InputParams;
        // The output parameters as the internals see them: read-only.
        ReadOnlyParamsView m_OutputParams;
        ParamsView m_AllParams;
        Core::TCommand<CAudioProcessor> m_InputObjectListener;
        double m_SampleRate;
        Core::TCommand<CAudioProcessor> m_OutputUpdateCommand;
        DSP::CFilterInitParams m_Config;
    };

    // internals may be null (shared internals are made from the name and the parameters).
    CAudioPluginFromCore(const char* name, const CAudioPluginInternalsInitParams& params,
                         CAudioPluginInternalsBase* internals = nullptr);
    // The editor wrapper, then the processor (the internals shut down), then the internals.
    ~CAudioPluginFromCore() override;

    CAudioPluginFromCore(const CAudioPluginFromCore&) = delete;
    CAudioPluginFromCore& operator=(const CAudioPluginFromCore&) = delete;

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    const DSP::IConstFilterProductInfo& GetProductInfo() const override;
    IAudioProcessor& GetAudioProcessor() override { return m_Processor; }
    IPluginEditor* GetEditor() override { return m_pEditor; }
    Containers::IVector<IPreset>& GetPresets() override;

    CAudioPluginInternalsBase& GetInternals() { return *m_Internals.Get(); }

private:
    static CAudioPluginInternalsBase* MakeInternals(const char* name, const CAudioPluginInternalsInitParams& params,
                                                    CAudioPluginInternalsBase* internals);

    Core::TOwnership<CAudioPluginInternalsBase> m_Internals;
    CAudioProcessor m_Processor;
    CPluginEditor* m_pEditor;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
