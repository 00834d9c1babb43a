// A stereo block of 512 samples through a hosted Audio Unit (the test bundle's gain effect): through
// CAUAudioProcessor::Process, against calling the unit's render with a prepared buffer list. Built where the Audio
// Unit stand-in and its test bundle are (AU_TEST_BUNDLE).
#if defined(AU_TEST_BUNDLE)

#include <AudioUnit/AudioUnitProperties.h>
#include <AudioUnitStandIn/Settings.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "TestUnits/AUTestBundleAccess.h"
#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/PluginHost/AUHost/Processor/CAUAudioProcessor.h"

namespace {

const int kAUBenchFrames = 512;

AudioUnit OpenAUBenchEffect()
{
    // Must come before the component search below, which depends on this folder; each benchmark
    // sets it back to null at its end.
    AudioUnitStandInSetComponentsFolder(AU_TEST_COMPONENTS_FOLDER);
    // A gain of 0.5 turns the constant 0.25 input of both benchmarks into 0.125.
    ResetAUTestBundle().units[kAUTestEffect].gain = 0.5f;
    // Zero for subtype and manufacturer acts as a wildcard, so the search matches on the effect
    // type alone.
    ComponentDescription effect = {kAudioUnitType_Effect, 0, 0, 0, 0};
    AudioUnit unit = nullptr;
    OpenComponent(FindNextComponent(nullptr, &effect), &unit);
    return unit;
}

// The input the reference hands the unit: two prepared channels, copied as a host's input callback does.
struct SAUBenchInput
{
    std::vector<float> channels[2];
};

// The unit pulls its input through this callback during AudioUnitRender. userData is the
// SAUBenchInput registered with the callback, and frames must not exceed kAUBenchFrames, the
// length of its vectors; 512 frames copy 2,048 bytes per channel.
OSStatus AUBenchInput(void* userData, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32, UInt32 frames,
                      AudioBufferList* ioData)
{
    SAUBenchInput* input = static_cast<SAUBenchInput*>(userData);
    // The second condition keeps j inside the two prepared channels if the unit asks for more
    // buffers.
    for (UInt32 j = 0; j < ioData->mNumberBuffers && j < 2; ++j)
        std::memcpy(ioData->mBuffers[j].mData, input->channels[j].data(), frames * 4);
    return noErr;
}

} // namespace

static void AUProcess_Reference(benchmark::State& state)
{
    AudioUnit unit = OpenAUBenchEffect();
    SAUBenchInput input;
    std::vector<float> outputs[2];
    for (int c = 0; c < 2; ++c)
    {
        input.channels[c].assign(kAUBenchFrames, 0.25f);
        outputs[c].assign(kAUBenchFrames, 0.0f);
    }
    // Holds the address of the local input, which therefore has to stay alive until the last
    // render.
    const AURenderCallbackStruct callback = {AUBenchInput, &input};
    AudioUnitSetProperty(unit, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0, &callback,
                         sizeof(callback));
    AudioUnitInitialize(unit);
    // AudioBufferList is declared with a single trailing buffer, so two channels need raw storage
    // of the computed size, aligned for the cast below.
    alignas(AudioBufferList) unsigned char storage[AudioBufferListSize(2)];
    AudioBufferList* list = reinterpret_cast<AudioBufferList*>(storage);
    list->mNumberBuffers = 2;
    AudioTimeStamp time;
    std::memset(&time, 0, sizeof(time));
    // Marks the sample time as the one valid field; the others stay zero and are not flagged.
    time.mFlags = kAudioTimeStampSampleTimeValid;
    for (auto _ : state)
    {
        // The entries are rebuilt before each render, because a unit may change the pointers and
        // byte sizes in the list it is given. Each buffer carries one channel of 512 * 4 = 2,048
        // bytes.
        for (int c = 0; c < 2; ++c)
            list->mBuffers[c] = AudioBuffer{1, kAUBenchFrames * 4, outputs[c].data()};
        AudioUnitRenderActionFlags flags = 0;
        AudioUnitRender(unit, &flags, &time, 0, kAUBenchFrames, list);
        // Keeps the timeline continuous: the renders start at sample 0, 512, 1024 and so on.
        time.mSampleTime += kAUBenchFrames;
        benchmark::DoNotOptimize(outputs[1][kAUBenchFrames - 1]);
    }
    AudioUnitUninitialize(unit);
    CloseComponent(unit);
    AudioUnitStandInSetComponentsFolder(nullptr);
}
BENCHMARK(AUProcess_Reference)->Name("AUProcess/Reference");

static void AUProcess_Processor(benchmark::State& state)
{
    Zolva::Audio::AUHost::CAUAudioProcessor processor(OpenAUBenchEffect());
    Zolva::Audio::DSP::CFilterInitParams setup;
    setup.maxBlockSize = kAUBenchFrames;
    setup.ioConfigurationIndex = 1; // stereo in, stereo out
    processor.Init(48000.0, setup);
    Zolva::Audio::DSP::CAudioStreams inputs(2, kAUBenchFrames), outputs(2, kAUBenchFrames);
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < kAUBenchFrames; ++k)
            inputs.GetStream(c).m_Buffer[k] = 0.25f;
    // The block only points to the two stream sets, so it can be filled once and reused while they
    // stay alive.
    Zolva::Audio::DSP::CProcessBlock block;
    block.inputs = &inputs;
    block.outputs = &outputs;
    block.samplesCount = kAUBenchFrames;
    for (auto _ : state)
    {
        processor.Process(block);
        benchmark::DoNotOptimize(outputs.GetStream(1).m_Buffer[kAUBenchFrames - 1]);
    }
    AudioUnitStandInSetComponentsFolder(nullptr);
}
BENCHMARK(AUProcess_Processor)->Name("AUProcess/Processor");

#endif
