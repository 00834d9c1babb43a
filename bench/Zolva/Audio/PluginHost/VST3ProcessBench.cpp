// Group VST3Process: a stereo block of 512 samples through a hosted VST 3 plug-in (the test module's gain),
// through CVST3AudioProcessor::Process against the plug-in's own process called with a prepared ProcessData.
#ifdef ZOLVA_BENCH_VST3_MODULE

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "TestModule/VST3TestModuleSetup.h"
#include "VST3/EventList.h"
#include "VST3/FUID.h"
#include "VST3/IComponent.h"
#include "VST3/IPluginFactory.h"
#include "VST3/ParameterChanges.h"
#include "Zolva/Audio/DSP/CFilterInitParams.h"
#include "Zolva/Audio/DSP/CProcessBlock.h"
#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/MIDI/CBufferMIDITarget.h"
#include "Zolva/Audio/PluginHost/VST3Host/Module/VST3PluginLoading.h"
#include "Zolva/Core/System/BundleLoading.h"

namespace {

const int kVST3BenchSamples = 512;

// The test module loaded once, set up as a stereo plug-in with gain 0.5.
Zolva::System::BundleHandle OpenVST3BenchModule()
{
    // Static, so that a successful load is reused by later calls; after a failed load it stays
    // null and the next call tries again. The set-up below is written again on every successful
    // call.
    static Zolva::System::BundleHandle bundle = nullptr;
    if (!bundle)
        bundle = Zolva::System::LoadBundle(ZOLVA_BENCH_VST3_MODULE);
    if (!bundle)
        return nullptr;
    auto control = reinterpret_cast<void* (*)(const char*)>(
        Zolva::System::GetBundleFunction(bundle, "VST3StandInControl"));
    // control("setup") returns the module's own settings object, and assigning a default one first
    // clears whatever an earlier caller left there.
    VST3TestModuleSetup* setup = static_cast<VST3TestModuleSetup*>(control("setup"));
    *setup = VST3TestModuleSetup{};
    setup->inputBusCount = 1;
    setup->inputBuses[0] = VST3TestBusSetup{"In", 2, true, true};
    setup->outputBusCount = 1;
    setup->outputBuses[0] = VST3TestBusSetup{"Out", 2, true, true};
    // Has to match the number of entries filled below. The second one, 0x3, is the stereo
    // arrangement that the reference requests for both buses.
    setup->acceptedCount = 2;
    setup->accepted[0] = 0x80000;
    setup->accepted[1] = 0x3;
    setup->gain = 0.5;
    return bundle;
}

// Fills the samples with a repeatable, noise-like pattern between -0.5 and 0.499, so that both
// benchmarks process the same signal. For k = 1, 7919 % 1000 = 919 gives 0.419; for k = 2, 15838 %
// 1000 = 838 gives 0.338.
void FillVST3BenchInput(std::vector<float>& samples)
{
    for (size_t k = 0; k < samples.size(); ++k)
        samples[k] = static_cast<float>((k * 7919) % 1000) / 1000.0f - 0.5f;
}

void VST3ProcessReference(benchmark::State& state)
{
    Zolva::System::BundleHandle bundle = OpenVST3BenchModule();
    auto getFactory = reinterpret_cast<::VST3::IPluginFactory* (*)()>(
        Zolva::System::GetBundleFunction(bundle, "GetPluginFactory"));
    ::VST3::IPluginFactory* factory = getFactory ? getFactory() : nullptr;
    // Reached both when the entry point is not found and when it returns no factory.
    if (!factory)
    {
        state.SkipWithError("no factory");
        return;
    }
    const ::VST3::TUID componentId = VST3_TEST_COMPONENT_ID;
    void* object = nullptr;
    factory->createInstance(componentId, ::VST3::IComponent::iid, &object);
    ::VST3::IComponent* component = static_cast<::VST3::IComponent*>(object);
    // The query adds a reference of its own, so the component and the processor are each released
    // at the end. object is reused here, after the component pointer has been taken from it.
    component->queryInterface(::VST3::IAudioProcessor::iid, &object);
    ::VST3::IAudioProcessor* processor = static_cast<::VST3::IAudioProcessor*>(object);
    component->initialize(nullptr);
    ::VST3::ProcessSetup setup{::VST3::kRealtime, ::VST3::kSample32, kVST3BenchSamples, 48000.0};
    // The maximum block size equals the block processed in the loop. Set-up and bus arrangements
    // have to be settled while the component is still inactive, hence before setActive.
    processor->setupProcessing(setup);
    ::VST3::SpeakerArrangement stereo[2] = {0x3, 0x3};
    processor->setBusArrangements(&stereo[0], 1, &stereo[1], 1);
    component->setActive(true);
    processor->setProcessing(true);

    std::vector<float> left(kVST3BenchSamples), right(kVST3BenchSamples), outLeft(kVST3BenchSamples),
        outRight(kVST3BenchSamples);
    FillVST3BenchInput(left);
    FillVST3BenchInput(right);
    // The bus structures keep pointers to these arrays and the arrays point into the vectors, so
    // none of them may go away or be resized before the loop ends.
    float* inputs[2] = {left.data(), right.data()};
    float* outputs[2] = {outLeft.data(), outRight.data()};
    ::VST3::AudioBusBuffers inputBus{};
    inputBus.numChannels = 2;
    inputBus.channelBuffers32 = inputs;
    ::VST3::AudioBusBuffers outputBus{};
    outputBus.numChannels = 2;
    outputBus.channelBuffers32 = outputs;
    ::VST3::EventList* inputEvents = new ::VST3::EventList(2048);
    ::VST3::EventList* outputEvents = new ::VST3::EventList(2048);
    ::VST3::ParameterChanges* outputChanges = new ::VST3::ParameterChanges(0);
    ::VST3::ProcessContext context;
    // Clears the state flags along with everything else, so that stray bytes cannot mark a field
    // as valid; only the sample rate is then filled in.
    std::memset(&context, 0, sizeof(context));
    context.sampleRate = 48000.0;
    ::VST3::ProcessData data{::VST3::kRealtime, ::VST3::kSample32, kVST3BenchSamples, 1, 1, &inputBus, &outputBus,
                             nullptr, outputChanges, inputEvents, outputEvents, &context};
    // data is built once and reused, which leaves only the plug-in's own call in the timing. Its
    // input parameter changes are null, meaning that no parameter moves.
    for (auto _ : state)
    {
        processor->process(data);
        benchmark::DoNotOptimize(outLeft.data());
        // Makes the compiler assume that the sample memory is read and written here, so it cannot
        // drop or merge stores between iterations.
        benchmark::ClobberMemory();
    }
    // Undoes the start-up in reverse: processing off, inactive, terminated, and only then are the
    // references given up.
    processor->setProcessing(false);
    component->setActive(false);
    component->terminate();
    processor->release();
    component->release();
    factory->release();
    // These objects are reference counted, so they are released instead of deleted, and only after
    // the last process call that could use them through data.
    inputEvents->release();
    outputEvents->release();
    outputChanges->release();
}
BENCHMARK(VST3ProcessReference)->Name("VST3Process/Reference");

void VST3ProcessProcessor(benchmark::State& state)
{
    // Called mainly for its side effect: the buses and the gain are configured before
    // LoadVST3Plugin creates the instance. The handle itself is only tested.
    if (!OpenVST3BenchModule())
    {
        state.SkipWithError("no module");
        return;
    }
    const ::VST3::TUID componentId = VST3_TEST_COMPONENT_ID;
    std::unique_ptr<Zolva::Audio::Plugin::IAudioPlugin> plugin(
        Zolva::Audio::VST3Host::LoadVST3Plugin(ZOLVA_BENCH_VST3_MODULE, ::VST3::FUID(componentId)));
    if (!plugin)
    {
        state.SkipWithError("no plug-in");
        return;
    }
    // A reference into the plug-in, valid only as long as the unique_ptr holds it.
    Zolva::Audio::Plugin::IAudioProcessor& processor = plugin->GetAudioProcessor();
    Zolva::Audio::DSP::CFilterInitParams params;
    params.maxBlockSize = kVST3BenchSamples;
    processor.Init(48000.0, params);

    Zolva::Audio::DSP::CAudioStreams inputs(2, kVST3BenchSamples);
    Zolva::Audio::DSP::CAudioStreams outputs(2, kVST3BenchSamples);
    std::vector<float> samples(kVST3BenchSamples);
    FillVST3BenchInput(samples);
    // Both channels get the same samples, as in the reference, where left and right are filled by
    // the same formula.
    for (int c = 0; c < 2; ++c)
        std::memcpy(inputs.GetStream(c).m_Buffer, samples.data(), sizeof(float) * kVST3BenchSamples);
    Zolva::Audio::MIDI::CBufferMIDITarget midi(16);
    Zolva::Audio::DSP::CProcessBlock block;
    block.inputs = &inputs;
    block.outputs = &outputs;
    block.samplesCount = kVST3BenchSamples;
    // No events are added, so each block carries an empty MIDI list. The block keeps the list's
    // address, so midi has to outlive the loop.
    block.midiInput = &midi.GetEvents();
    for (auto _ : state)
    {
        processor.Process(block);
        benchmark::DoNotOptimize(outputs.GetStream(0).m_Buffer);
        benchmark::ClobberMemory();
    }
    // Stops processing before the plug-in is destroyed at the end of the scope.
    processor.Stop();
}
BENCHMARK(VST3ProcessProcessor)->Name("VST3Process/Processor");

} // namespace

#endif
