#pragma once

#include "Zolva/Audio/DSP/AudioInitInfo.h"
#include "Zolva/Audio/DSP/Properties/CFilterPropertiesVariations.h"
#include "Zolva/Audio/DSP/OutputSync/COutputDataSync.h"
#include "Zolva/Audio/DSP/IFilter.h"
#include "Zolva/Audio/Plugin/Processing/CBlockPiece.h"
#include "Zolva/Core/Core/Values/TValue.h"
#include "Zolva/Core/System/CLockableBool.h"
#include "Zolva/Core/System/CMTEventProvider.h"

#include <atomic>

namespace Zolva {
namespace Audio {
namespace MIDI {
class IMIDITarget;
} // namespace MIDI
namespace Plugin {

class CAudioPluginInternalsBase;
class IHostOutputTarget;
struct CHostBlock;

// The block pipeline of an instance: (re)initialisation for a sample rate and I/O configuration, the processing
// bracket, the changes of the input parameters and objects the filter must see in a block (as block variations),
// the block itself through the bypass manager, the output clock, the publication of the filter's outputs to the
// host and to the capture objects, and the idle update that keeps them alive while the host does not process.
//
// One host block is one call (ProcessBlock), and one output publication is one call (PublishOutputs), whichever
// adapter drives the instance; an adapter only translates between its host and these records.
//
// A member of the instance internals (its owner), whose filter, bypass manager, locks, factories and host
// parameters it reaches through the owner's getters. It owns the audio set-up values (sample rate, maximum block
// size, connected channel and bus counts): it writes them at initialisation, the owner hands them to the editor
// and the model.
//
// Threads: InitAudio and TerminateAudio run on the host's set-up thread and take the processing lock (waiting).
// ProcessBlock, PublishOutputs from a block, PrepareBlockVariations, AdvanceOutputSync, RefreshOutputs(false) run
// on the audio thread: they neither allocate nor wait. The DSP lock is taken only when the filter has internal
// state; the input-values lock is tried, the output-sync lock is tried (a busy lock leaves the step to the next
// block); the processing lock is taken around a block only when the idle update can run (a host notifier is
// attached). OnIdleTimer runs on the instance's loop thread and only tries the processing lock.
class CBlockPipeline
{
public:
    // The period of the idle timer, in milliseconds.
    static const int kIdleTimerPeriod = 50;
    // The most MIDI events of one piece of a long block that reach the filter.
    static const int kMaxPieceMIDIEvents = 2048;

    // The block variations sized for the filter's inputs (2 change points per block), the connected input and
    // output counts those of the filter's processing description, room for the pieces of a long block.
    explicit CBlockPipeline(CAudioPluginInternalsBase& owner);

    CBlockPipeline(const CBlockPipeline&) = delete;
    CBlockPipeline& operator=(const CBlockPipeline&) = delete;

    // Host set-up thread: (re)initialises for a sample rate and configuration (a maximum block size above
    // DSP::kLargestMaxBlockSize is held to it), under the processing lock. The first block after it publishes, and
    // runs with the values set when it starts (see ProcessBlock).
    // A sample rate the owner does not support is refused: false, with a message, and nothing changes.
    bool InitAudio(double sampleRate, const DSP::CFilterInitParams& config);
    // Host set-up thread, between blocks: resets the filter (its past signal is forgotten) under the DSP lock; the
    // next block runs with the values set when it starts, as the first block after InitAudio does.
    void ResetFilter();
    // Terminates the filter under the processing lock.
    void TerminateAudio();
    // The processing bracket: take and release the processing lock (waits).
    void BeginProcessing();
    void EndProcessing();

    // Audio thread: one host block. The controller messages the block's MIDI input gave (through the owner's
    // ReceiveMIDIInputEvent) go to the MIDI controller's last message; then, with a filter, the bypass, and for
    // the block, or for each piece of it when it is longer than the block piece size (CBlockPiece: the block's
    // variations go with the first piece): the silence test, the variations, the filter through the bypass
    // manager (its silence path for silent input) under the DSP lock, the output clock, the commit of the
    // variations, the output publication when the clock is ready and the retry of an output copy that found its
    // lock busy. The first block after InitAudio or ResetFilter has no variations: the input changes made since
    // (and the end values of the host's own variations) go to the filter before it, so that it starts on them
    // whatever the block size; only later changes glide over the block they arrive in.
    void ProcessBlock(const CHostBlock& block);
    // The output publication: the filter updates its output parameters (DSP lock); each goes to the host target
    // (when given) and, when its output CC setting is MIDI-enabled and its 0..127 value changed, out to the MIDI
    // target (when given) as a controller message; then the other outputs are copied to the capture objects with
    // a try-lock (output refresh pending when it was busy). Nothing without a filter.
    void PublishOutputs(IHostOutputTarget* host, MIDI::IMIDITarget* midi);

    // The input changes since the last block as block variations for n samples, or null when nothing changed.
    const DSP::IConstFilterPropertiesVariations* PrepareBlockVariations(int samplesCount);
    // The end-of-block properties holding the changed inputs, or null. Every input is marked changed until the
    // first change set after an initialisation has gone to the filter.
    const DSP::IConstFilterProperties* CollectInputChanges();
    // Hands the changed inputs to the filter outside a block, and commits them.
    void ApplyInputChanges();
    void CommitBlockVariations();
    // Counts a processed block towards the next output publication (own output clock only).
    void AdvanceOutputSync(int samplesCount);
    // The filter's output clock, or the pipeline's own.
    DSP::IOutputDataSync& GetOutputDataSync();
    // The own output clock's rate, and the filter's when it has a clock of its own (construction).
    void InitOutputRefreshRate(double rate);
    // A new rate for the clock in use: the filter's own, else the pipeline's.
    void SetOutputRefreshRate(double rate);
    // Copies the filter's outputs into the capture objects. Not blocking: false, with only the private output
    // parameters updated, when the output-sync lock is busy.
    bool RefreshOutputs(bool blocking);
    // The idle timer's publication while the host does not process.
    void UpdateOutputsWhenIdle();
    // The idle timer (loop thread, every kIdleTimerPeriod ms): takes the host as stopped after 1500 ms without a
    // block, and then publishes the outputs every tick; nothing without a host notifier.
    void OnIdleTimer();
    // Every host input parameter (when attached) to its default, then every input object.
    void ResetToDefaults();
    // Every input string, curve, surface and custom property to its descriptor's default.
    void ResetInputObjectsToDefaults();
    void GetAudioInitConfig(DSP::AudioInitInfo& info) const;
    void GetDefaultIOChannels(int& inputs, int& outputs) const;

    // The longest block the filter and the bypass manager are prepared for since the last InitAudio (0 before).
    int GetBlockPieceSize() const { return m_BlockPieceSize.load(); }
    bool IsOutputRefreshPending() const { return m_OutputRefreshPending.load(); }
    void SetOutputRefreshPending(bool pending) { m_OutputRefreshPending.store(pending); }
    bool IsInitialised() const { return m_Initialised.load(); }
    bool IsRunning() const { return m_ProcessingLock.GetValue(); }
    int GetIdleTicks() const { return m_IdleTicks.load(); }
    // The audio set-up of the last InitAudio (the counts at construction: those of the filter's processing
    // description); notified on the thread that initialises.
    Core::TIConstValue<double>& GetSampleRate() { return m_SampleRate; }
    Core::TIConstValue<double>& GetMaxBlockSize() { return m_MaxBlockSize; }
    Core::TIConstValue<int>& GetConnectedInputsCount() { return m_ConnectedInputsCount; }
    Core::TIConstValue<int>& GetConnectedOutputsCount() { return m_ConnectedOutputsCount; }
    Core::TIConstValue<int>& GetInputBussesCount() { return m_InputBussesCount; }
    Core::TIConstValue<int>& GetOutputBussesCount() { return m_OutputBussesCount; }

private:
    // The block path of ProcessBlock for the block or one piece of it, beginning offset samples into the host's
    // buffers.
    void ProcessPiece(DSP::CProcessBlock& block, const CHostBlock& host, int offset);
    // Collects the input objects that changed into the end-of-block properties; wait says whether the
    // input-values lock may be waited for (false on the audio thread). True when a change was noted.
    bool CollectInputObjectChanges(bool wait);
    // Sends properties to the filter under the DSP lock; properties sent = true.
    void SendPropertiesToFilter(const DSP::IConstFilterProperties& properties);
    // The start of the first block after InitAudio or ResetFilter: the input changes, then the end values of the
    // host's variations (which the block then goes without), to the filter.
    void StartOnCurrentValues(DSP::CProcessBlock& block);
    void UpdateFilterOutputParams();
    // Gives every input custom property value that asks for it the current sample rate and audio set-up.
    void InitInputPropertiesForAudio();

    CAudioPluginInternalsBase& m_Owner;
    DSP::CFilterPropertiesVariations m_Variations;
    DSP::COutputDataSync m_OutputDataSync;
    bool m_PropertiesSent;
    std::atomic<bool> m_OutputRefreshPending;
    std::atomic<bool> m_Activity;
    // Its bool is the running flag: true from construction, cleared by the idle timer.
    mutable System::CLockableBool m_ProcessingLock;
    std::atomic<int> m_IdleTicks;
    std::atomic<bool> m_Initialised;
    std::atomic<int> m_BlockPieceSize;
    // Set by InitAudio and ResetFilter, cleared by the next block, which starts on the current values.
    std::atomic<bool> m_StartOnCurrentValues;
    // A piece of a long block.
    CBlockPiece m_Piece;
    Core::TValue<int, System::CMTEventProvider> m_ConnectedInputsCount;
    Core::TValue<int, System::CMTEventProvider> m_ConnectedOutputsCount;
    Core::TValue<int, System::CMTEventProvider> m_InputBussesCount;
    Core::TValue<int, System::CMTEventProvider> m_OutputBussesCount;
    Core::TValue<double, System::CMTEventProvider> m_SampleRate;
    Core::TValue<double, System::CMTEventProvider> m_MaxBlockSize;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
