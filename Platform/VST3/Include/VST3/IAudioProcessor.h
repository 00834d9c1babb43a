#pragma once

#include "VST3/FUnknown.h"

namespace VST3 {

class IParameterChanges;
class IEventList;

typedef int32 SampleSize;

enum : int32
{
    kRealtime = 0,
    kPrefetch = 1,
    kOffline = 2,
};

enum : SampleSize
{
    kSample32 = 0,
    kSample64 = 1,
};

// What the host tells the processor before processing starts.
struct ProcessSetup
{
    int32 processMode;
    SampleSize symbolicSampleSize;
    int32 maxSamplesPerBlock;
    double sampleRate;
};

// The channels of one bus for one block, 32-bit or 64-bit samples.
struct AudioBusBuffers
{
    int32 numChannels;
    uint64 silenceFlags;
    union
    {
        float** channelBuffers32;
        double** channelBuffers64;
    };
};

// The transport at the start of a block.
struct ProcessContext
{
    enum : uint32
    {
        kPlaying = 1 << 1,
        kCycleActive = 1 << 2,
        kRecording = 1 << 3,
        kSystemTimeValid = 1 << 8,
        kProjectTimeMusicValid = 1 << 9,
        kTempoValid = 1 << 10,
        kBarPositionValid = 1 << 11,
        kCycleValid = 1 << 12,
        kTimeSigValid = 1 << 13,
    };

    uint32 state;
    double sampleRate;
    int64 projectTimeSamples;
    int64 systemTime;
    int64 continousTimeSamples;
    double projectTimeMusic;
    double barPositionMusic;
    double cycleStartMusic;
    double cycleEndMusic;
    double tempo;
    int32 timeSigNumerator;
    int32 timeSigDenominator;
    int32 smpteOffsetSubframes;
    int32 frameRate;
    int32 samplesToNextClock;
};

// Everything one process call works on.
struct ProcessData
{
    int32 processMode;
    SampleSize symbolicSampleSize;
    int32 numSamples;
    int32 numInputs;
    int32 numOutputs;
    AudioBusBuffers* inputs;
    AudioBusBuffers* outputs;
    IParameterChanges* inputParameterChanges;
    IParameterChanges* outputParameterChanges;
    IEventList* inputEvents;
    IEventList* outputEvents;
    ProcessContext* processContext;
};

// The audio face of a component: bus arrangements (64-bit speaker masks, one per bus), set-up and processing.
class IAudioProcessor : public FUnknown
{
public:
    static constexpr TUID iid = VST3_ID(0x5A563300, 0x41756469, 0x6F50726F, 0x0000000C);

    virtual tresult setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                       int32 numOuts) = 0;
    virtual tresult getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arrangement) = 0;
    virtual tresult canProcessSampleSize(int32 symbolicSampleSize) = 0;
    virtual uint32 getLatencySamples() = 0;
    virtual tresult setupProcessing(ProcessSetup& setup) = 0;
    virtual tresult setProcessing(bool state) = 0;
    virtual tresult process(ProcessData& data) = 0;
    virtual uint32 getTailSamples() = 0;
};

} // namespace VST3
