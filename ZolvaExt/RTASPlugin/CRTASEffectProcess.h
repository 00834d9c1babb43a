#pragma once

#include "ZolvaExt/RTASPlugin/CConstRTASParamsAdapter.h"
#include "ZolvaExt/RTASPlugin/CRTASParamsAdapter.h"

#include "Zolva/Audio/DSP/Streams/CAudioStream.h"
#include "Zolva/Audio/Plugin/IHostOutputTarget.h"
#include "Zolva/Audio/Plugin/IHostSilenceTest.h"
#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternals.h"
#include "Zolva/Audio/MIDI/CMIDIEvent.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCMessage.h"
#include "Zolva/Audio/Plugin/Processing/CBlockPiece.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Vectors/TDynamicVector.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"
#include "Zolva/Core/System/CCriticalSection.h"

#include "RTAS/CEffectMIDIOtherBufferedNode.h"
#include "RTAS/CEffectMIDIRTASBufferedOutputNode.h"
#include "RTAS/CEffectMIDITransport.h"
#include "RTAS/CEffectProcessMIDI.h"
#include "RTAS/CEffectProcessRTAS.h"

#include <memory>
#include <vector>

namespace ZolvaExt {
namespace RTASPlugin {

class CRTASPluginControl;
class CRTASPluginViewHelper;

// One plug-in instance as the host sees it. It owns the instance internals (filter, data model, presets, MIDI
// handling) and everything that ties them to the host: the parameter adapters behind the host controls, the
// audio stream arrays of the block path, the MIDI nodes and buffers, the transport accessor and the state chunk
// cache. The library creates it through the effect types' creation callback and owns it. Its block path only
// translates between the host and the internals: one host block, one ProcessBlock; the internals answer through
// the host's output values (IHostOutputTarget) and silence test (IHostSilenceTest).
//
// Threads: construction, the process initialisation, rate changes, chunks and destruction run on the host's main
// thread; the block (RenderAudio and the operations it calls) on the host's audio thread, where nothing allocates
// and the only lock is the internals' DSP lock, which the equaliser never needs. Host control changes may come
// from either.
class CRTASEffectProcess : public CEffectProcessMIDI,
                           public CEffectProcessRTAS,
                           public Zolva::Audio::Plugin::IHostOutputTarget,
                           public Zolva::Audio::Plugin::IHostSilenceTest
{
public:
    typedef Zolva::CoreUtilities::TDynamicCollection<
        Zolva::Audio::MIDI::CMIDIEvent, Zolva::Audio::MIDI::IConstMIDIEvent,
        Zolva::Containers::IConstVector<Zolva::Audio::MIDI::IConstMIDIEvent>>
        MIDIEventList;

    // The most MIDI events of one block that reach the filter.
    static const int kMaxMIDIInputEvents = 2048;
    // Records the MIDI input node delivers per block.
    static const int kMIDIBufferRecords = 8192;
    // The name under which the state chunk is registered.
    static const char* const kStateChunkName;

    CRTASEffectProcess();
    ~CRTASEffectProcess() override;

    // The state chunk (own identifier); other chunks go to the library.
    int32_t GetChunkSize(OSType chunkID, int32_t* size) override;
    int32_t GetChunk(OSType chunkID, SFicPlugInChunk* chunk) override;
    int32_t SetChunk(OSType chunkID, SFicPlugInChunk* chunk) override;
    // The library's set-up, then the audio initialisation for the host's rate, block size and configuration (with
    // the default preset applied when there is one); kRTASErrBadArgument when the plug-in core refuses the rate. The
    // host controls then take the parameters' values, those the plug-in model set as it loaded included.
    int32_t ProcessInit() override;
    // The "PcTL" table: the controls, 8 to a page.
    int32_t GetControlPageTable(OSType kind, const int16_t** table) override;
    // Auxiliary outputs, the controls (master bypass first), the MIDI nodes and the transport accessor.
    void SetUpInstance() override;
    int32_t GetLatency(int32_t* samples) override;
    // A block (audio thread): the host's buffers, MIDI, bypass and transport translated into one host block for
    // the internals' ProcessBlock. One longer than the internals' block piece size (the host's maximum, or 8,192
    // samples when the host gives none) runs there as consecutive pieces of that size, so that no block
    // allocates.
    void RenderAudio(float** inputs, float** outputs, int32_t sampleCount) override;
    // Re-initialises the audio for a new rate. A rate the plug-in core refuses is not taken (a message says so):
    // the library and the instance keep the previous one.
    void SetSampleRate(int32_t sampleRate) override;
    int32_t CompareChunk(SFicPlugInChunk* chunk, int32_t* equal) override;
    // Control 1 drives the bypass and input parameter 0; the others their parameters.
    int32_t UpdateControlValue(int32_t control, int32_t value) override;
    int32_t HandleLibraryRequest(int32_t selector, int32_t argument) override;
    // The editor view (main thread): the editor's rectangle through the view helper, a view over the internals'
    // editor, and the view port handed to the helper after the library's default.
    int32_t GetViewRect(Rect* rect) override;
    CCustomView* CreateCustomPlugInView() override;
    void SetViewPort(GrafPtr port) override;
    // The helper that shows the editor in the host window; made on first use when the internals hold an editor,
    // else none.
    CRTASPluginViewHelper* GetViewHelper();

    // The index in the filter's configuration list of the configuration the effect type stands for, or -1.
    int GetCurrentIOConfigurationIndex() const;
    // The internals' listener of input objects: counts a change of the instance's state.
    void OnInputObjectsChanged();

    // Parts of the block path (audio thread).
    // The host's MIDI records of the block: events for the filter (at most kMaxMIDIInputEvents) and, every one of
    // them, for the internals' MIDI dispatch.
    void ReceiveMIDIInput(int sampleCount);
    // The pass-through of a filter without outputs.
    void CopyInputsToOutputs(float** inputs, float** outputs, int sampleCount);
    // The internals' output publication: output parameter index to its output adapter, as a gesture when its
    // automation is on, else as a plain update.
    void SetOutputValue(int index, double value, bool automated) override;
    // The internals' silence test of the block or a piece of it: every sample of the host inputs that feed input
    // streams directly and of the connected side-chain input lies within the silence threshold (compared as a
    // double); a filter without inputs is never silent.
    bool IsInputSilent(const Zolva::Audio::DSP::CProcessBlock& block, int offset) const override;

    Zolva::Audio::Plugin::CAudioPluginInternals& GetInternals() { return m_Internals; }
    CRTASParamsAdapter& GetInputAdapters() { return m_InputAdapters; }
    CConstRTASParamsAdapter& GetOutputAdapters() { return m_OutputAdapters; }
    OSType GetChunkID() const { return m_ChunkID; }
    bool IsMIDIEnabled() const { return m_MIDIEnabled; }
    int GetHostOutputChannelCount() const { return m_HostOutputChannelCount; }
    bool HasSideChain() const { return m_SideChain; }

private:
    // The configuration of GetCurrentIOConfigurationIndex, or the description's own.
    const Zolva::Audio::DSP::IIOConfiguration& GetCurrentIOConfiguration() const;
    // The instance state as chunk text; false when there is none (state saving off, a failed print).
    bool BuildStateText(Zolva::Core::CCharString& text) const;
    void AddAuxiliaryOutputs();
    void SetUpMIDINodes();
    int InputParamsCount() const { return m_InputAdapters.GetCount(); }
    int OutputParamsCount() const { return m_OutputAdapters.GetCount(); }

    Zolva::Audio::Plugin::CAudioPluginInternals m_Internals;
    CRTASParamsAdapter m_InputAdapters;
    CConstRTASParamsAdapter m_OutputAdapters;
    OSType m_ChunkID;
    Zolva::System::CCriticalSection m_ChunkLock;
    Zolva::Core::CCharString m_ChunkText;
    Zolva::Audio::DSP::CAudioStream* m_pInputStreams;
    int m_InputStreamsCount;
    Zolva::Audio::DSP::CAudioStream* m_pOutputStreams;
    int m_OutputStreamsCount;
    float m_ZeroSample;
    float m_DummySample;
    CEffectMIDIOtherBufferedNode* m_pMIDIInputNode;
    CEffectMIDIRTASBufferedOutputNode* m_pMIDIOutputNode;
    CEffectMIDITransport* m_pTransport;
    bool m_MIDIEnabled;
    SMIDIBufferedRecord m_MIDIInputRecords[kMIDIBufferRecords];
    Zolva::Audio::MIDI::CMIDIEvent m_MIDIInputEvent;
    MIDIEventList m_MIDIInputEvents;
    int m_HostOutputChannelCount;
    bool m_SideChain;
    // The host inputs of the block being rendered that the silence test reads: the input pointers, how many of
    // them feed streams directly, and the 1-based side-chain input (0: none).
    float** m_pBlockInputs;
    int m_BlockDirectInputs;
    int m_BlockSideChainInput;
    std::vector<CRTASPluginControl*> m_ControlTable;
    std::vector<int16_t> m_PageTable;
    Zolva::Core::TCommand<CRTASEffectProcess>* m_pInputChangeListener;
    // Declared last: it goes before the internals that hold the editor it listens to.
    struct SViewHelperDeleter
    {
        void operator()(CRTASPluginViewHelper* helper) const;
    };
    std::unique_ptr<CRTASPluginViewHelper, SViewHelperDeleter> m_pViewHelper;
};

} // namespace RTASPlugin
} // namespace ZolvaExt
