/*
 * Implements the audio side of the VST3 test module, steered by a shared set-up that a test fills
 * in and reads back. Bus layout, latency, tail, state bytes and failures come from that set-up at
 * the moment of the call, so a change there shows without a new instance. Control calls such as
 * setActive leave a text line in the call record, while process writes into fixed arrays of the
 * shared state. Context, peer and messages go through m_Part, and in the single-component variant
 * an owned controller follows the component's initialize and terminate.
 */
#include "TestModule/CVST3TestModuleComponent.h"
#include "VST3/ReferenceCount.h"

#include <cstring>
#include <limits>
#include <string>

#include "TestModule/CVST3TestModuleController.h"
#include "TestModule/VST3TestMessages.h"
#include "TestModule/VST3TestModuleState.h"
#include "VST3/IMessage.h"
#include "VST3/IParameterChanges.h"
#include "VST3Plugin/VST3CallRecord.h"

namespace {

// Counts set bits, since each speaker is one bit. Every round clears the lowest one: 1011 becomes
// 1010, then 1000, then 0, which gives 3.
int CountVST3TestChannels(VST3::SpeakerArrangement arrangement)
{
    int count = 0;
    for (; arrangement; arrangement &= arrangement - 1)
        ++count;
    return count;
}

// Reads the whole stream (at most 32 bytes kept); the number of bytes read, -1 without a stream.
int ReadVST3TestState(VST3::IBStream* stream, char* target)
{
    if (!stream)
        return -1;
    int total = 0;
    char buffer[32];
    VST3::int32 read = 0;
    // Ends at a failed read or at one that delivers no bytes.
    while (stream->read(buffer, sizeof(buffer), &read) == VST3::kResultOk && read > 0)
    {
        // Bytes past the 32nd are counted but not stored: a 40-byte stream gives 40 and fills the
        // target with its first 32. A shorter stream leaves the rest of the target as it was.
        for (int i = 0; i < read && total + i < 32; ++i)
            target[total + i] = buffer[i];
        total += read;
    }
    return total;
}

// Turns a direction and index into the set-up's bus, or null when out of range. The limit of 8
// keeps the index inside the arrays even if the set-up claims more buses. Any direction other than
// kInput is taken as output.
VST3TestBusSetup* FindVST3TestBus(VST3::BusDirection dir, int index)
{
    VST3TestModuleSetup& setup = GetVST3TestModuleState().setup;
    int count = dir == VST3::kInput ? setup.inputBusCount : setup.outputBusCount;
    if (index < 0 || index >= count || index >= 8)
        return nullptr;
    return dir == VST3::kInput ? &setup.inputBuses[index] : &setup.outputBuses[index];
}

} // namespace

// The count starts at 1, a reference that belongs to whoever creates the object. The owned
// controller is built first and enters itself in the shared state as the current controller, just
// as the component does here.
CVST3TestModuleComponent::CVST3TestModuleComponent(bool singleComponent)
    : m_References(1), m_pController(singleComponent ? new CVST3TestModuleController() : nullptr), m_Part("component")
{
    GetVST3TestModuleState().component = this;
}

CVST3TestModuleComponent::~CVST3TestModuleComponent()
{
    m_Part.Destroyed();
    // Gives up the component's own reference; a host still holding the controller keeps it alive
    // beyond the component.
    if (m_pController)
        m_pController->release();
    ForgetVST3TestObject(GetVST3TestModuleState().component, this);
}

// Each cast picks the base subobject whose virtual table matches the requested interface; a plain
// this would give the wrong one for the second and third base. An unknown id leaves the answer
// null.
VST3::tresult CVST3TestModuleComponent::queryInterface(const VST3::TUID iid, void** object)
{
    void* answer = nullptr;
    if (CVST3TestModulePart::AsksForMain<VST3::IComponent>(iid))
        answer = static_cast<VST3::IComponent*>(this);
    else if (VST3::IdsEqual(iid, VST3::IAudioProcessor::iid))
        answer = static_cast<VST3::IAudioProcessor*>(this);
    else if (VST3::IdsEqual(iid, VST3::IConnectionPoint::iid))
        answer = static_cast<VST3::IConnectionPoint*>(this);
    else if (m_pController && VST3::IdsEqual(iid, VST3::IEditController::iid))
        return m_pController->queryInterface(iid, object);
    return VST3::AnswerInterface(answer, object, m_References);
}

VST3::uint32 CVST3TestModuleComponent::addRef() { return ++m_References; }

VST3::uint32 CVST3TestModuleComponent::release()
{
    // The destructor is private, so the deletion is passed in as a lambda, which has this class's
    // access.
    return VST3::ReleaseReference(m_References, [this] { delete this; });
}

VST3::tresult CVST3TestModuleComponent::initialize(VST3::FUnknown* context)
{
    m_Part.Initialize(context);
    // The owned controller gets the same context, as the host sees one object and initialises it
    // once. Its result is not looked at.
    if (m_pController)
        m_pController->initialize(context);
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleComponent::terminate()
{
    m_Part.Terminate();
    if (m_pController)
        m_pController->terminate();
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleComponent::getControllerClassId(VST3::TUID classId)
{
    // False in the single-component variant tells the host that there is no separate controller
    // class and that it should ask this object for IEditController.
    if (m_pController || !classId)
        return VST3::kResultFalse;
    static const VST3::TUID controllerId = VST3_TEST_CONTROLLER_ID;
    // The size comes from the type because classId is a parameter and so just a pointer;
    // sizeof(classId) would copy 8 of the 16 bytes.
    std::memcpy(classId, controllerId, sizeof(VST3::TUID));
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleComponent::setIoMode(VST3::int32) { return VST3::kNotImplemented; }

VST3::int32 CVST3TestModuleComponent::getBusCount(VST3::MediaType type, VST3::BusDirection dir)
{
    // Event buses are reported as absent, although process does read events when it is given some.
    if (type != VST3::kAudio)
        return 0;
    const VST3TestModuleSetup& setup = GetVST3TestModuleState().setup;
    return dir == VST3::kInput ? setup.inputBusCount : setup.outputBusCount;
}

VST3::tresult CVST3TestModuleComponent::getBusInfo(VST3::MediaType type, VST3::BusDirection dir, VST3::int32 index,
                                                   VST3::BusInfo& info)
{
    VST3TestBusSetup* bus = type == VST3::kAudio ? FindVST3TestBus(dir, index) : nullptr;
    if (!bus)
        return VST3::kInvalidArgument;
    info.mediaType = VST3::kAudio;
    info.direction = dir;
    info.channelCount = bus->channelCount;
    int i = 0;
    // Stops at 127 characters to leave room for the terminator in the 128-character name.
    for (; i < 127 && bus->name[i]; ++i)
        info.name[i] = static_cast<VST3::char16>(bus->name[i]);
    info.name[i] = 0;
    // The first bus of a direction is the main one; those after it are auxiliary.
    info.busType = index == 0 ? VST3::BusInfo::kMain : VST3::BusInfo::kAux;
    info.flags = bus->defaultActive ? static_cast<VST3::uint32>(VST3::BusInfo::kDefaultActive) : 0u;
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleComponent::activateBus(VST3::MediaType, VST3::BusDirection, VST3::int32, bool)
{
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleComponent::setActive(bool state)
{
    VST3::GetVST3CallRecord().Add(state ? "component.setActive 1" : "component.setActive 0");
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleComponent::setState(VST3::IBStream* state)
{
    VST3TestModuleSetup& setup = GetVST3TestModuleState().setup;
    // Without a stream the size becomes -1, and the record then reads "component.setState -1".
    setup.receivedComponentStateSize = ReadVST3TestState(state, setup.receivedComponentState);
    VST3::GetVST3CallRecord().Add("component.setState " + std::to_string(setup.receivedComponentStateSize));
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleComponent::getState(VST3::IBStream* state)
{
    VST3TestModuleSetup& setup = GetVST3TestModuleState().setup;
    VST3::GetVST3CallRecord().Add("component.getState");
    // Recorded before this check, so a refused call still shows in the record.
    if (setup.componentGetStateFails || !state)
        return VST3::kResultFalse;
    // Tries out the host's stream before the real state is written: seek to the largest 64-bit
    // position, to 2^40 and to 2^30, and write one byte at each. The outcomes go into the set-up
    // for the test to judge; nothing here depends on them.
    if (setup.probeStream)
    {
        const VST3::int64 positions[3] = {std::numeric_limits<VST3::int64>::max(), VST3::int64(1) << 40, VST3::int64(1) << 30};
        for (int i = 0; i < 3; ++i)
        {
            char byte = 'x';
            // Stays -1 if the stream never reports a count, which sets that case apart from 0
            // bytes written.
            VST3::int32 written = -1;
            setup.probeSeekResults[i] = state->seek(positions[i], VST3::IBStream::kIBSeekSet, nullptr);
            setup.probeWriteResults[i] = state->write(&byte, 1, &written);
            setup.probeWritten[i] = written;
        }
        // Back to the start, otherwise the state would land behind the last probe position.
        state->seek(0, VST3::IBStream::kIBSeekSet, nullptr);
    }
    return state->write(setup.componentState, setup.componentStateSize, nullptr);
}

// Works in two passes: first all arrangements of both sides are checked, then the channel counts
// are taken over. A refusal halfway thus leaves the set-up's buses unchanged. Wrong bus counts or
// a missing list give kInvalidArgument, an arrangement that is not accepted gives kResultFalse.
VST3::tresult CVST3TestModuleComponent::setBusArrangements(VST3::SpeakerArrangement* inputs, VST3::int32 numIns,
                                                           VST3::SpeakerArrangement* outputs, VST3::int32 numOuts)
{
    VST3::GetVST3CallRecord().Add("processor.setBusArrangements");
    VST3TestModuleSetup& setup = GetVST3TestModuleState().setup;
    // A null list is fine as long as its count is 0.
    if (numIns != setup.inputBusCount || numOuts != setup.outputBusCount || (numIns > 0 && !inputs) ||
        (numOuts > 0 && !outputs))
        return VST3::kInvalidArgument;
    for (int side = 0; side < 2; ++side)
    {
        VST3::SpeakerArrangement* list = side == 0 ? inputs : outputs;
        for (int i = 0; i < (side == 0 ? numIns : numOuts); ++i)
        {
            bool accepted = false;
            for (int k = 0; k < setup.acceptedCount && k < 8; ++k)
                accepted = accepted || setup.accepted[k] == list[i];
            if (!accepted)
                return VST3::kResultFalse;
        }
    }
    // From here on getBusInfo and getBusArrangement report the new counts; arrangement 3, for
    // example, gives 2 channels.
    for (int i = 0; i < numIns; ++i)
        setup.inputBuses[i].channelCount = CountVST3TestChannels(inputs[i]);
    for (int i = 0; i < numOuts; ++i)
        setup.outputBuses[i].channelCount = CountVST3TestChannels(outputs[i]);
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleComponent::getBusArrangement(VST3::BusDirection dir, VST3::int32 index,
                                                          VST3::SpeakerArrangement& arrangement)
{
    VST3TestBusSetup* bus = FindVST3TestBus(dir, index);
    if (!bus || !bus->reportsArrangement)
        return VST3::kResultFalse;
    const VST3::SpeakerArrangement one = 1;
    // One channel is the dedicated mono speaker bit. Otherwise the lowest channelCount bits are
    // set: 2 channels give (1 << 2) - 1 = 3, 6 give 63. The constant has the arrangement's type so
    // that the shift is not done in int.
    arrangement = bus->channelCount == 1 ? 0x80000 : (one << bus->channelCount) - 1;
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleComponent::canProcessSampleSize(VST3::int32 size)
{
    // process reads channelBuffers32 without looking at the sample size, so 32-bit has to remain
    // the sole accepted format.
    return size == VST3::kSample32 ? VST3::kResultOk : VST3::kResultFalse;
}

VST3::uint32 CVST3TestModuleComponent::getLatencySamples() { return GetVST3TestModuleState().setup.latency; }

VST3::tresult CVST3TestModuleComponent::setupProcessing(VST3::ProcessSetup& setup)
{
    // The rate is cut to whole hertz, which keeps the recorded text free of decimals.
    VST3::GetVST3CallRecord().Add("processor.setupProcessing " + std::to_string(setup.maxSamplesPerBlock) + " " +
                                  std::to_string(static_cast<int>(setup.sampleRate)));
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleComponent::setProcessing(bool state)
{
    VST3::GetVST3CallRecord().Add(state ? "processor.setProcessing 1" : "processor.setProcessing 0");
    return VST3::kResultOk;
}

// Records the call, applies the gain changes, writes every output channel and echoes the notes. Allocates nothing.
VST3::tresult CVST3TestModuleComponent::process(VST3::ProcessData& data)
{
    VST3TestModuleState& state = GetVST3TestModuleState();
    VST3TestModuleSetup& setup = state.setup;
    VST3TestProcessRecord& record = state.process;
    // The number of this call, counted from 0. Calls from the 65th on are still counted, but their
    // details are not kept.
    const int call = record.calls++;
    if (call < 64)
    {
        record.numSamples[call] = data.numSamples;
        record.hadInputChanges[call] = data.inputParameterChanges != nullptr;
        record.hadContext[call] = data.processContext != nullptr;
        if (data.processContext)
            record.contexts[call] = *data.processContext;
    }
    // Overwritten on each call, so these describe the latest block; buses that are not present
    // show 0 channels.
    record.numInputs = data.numInputs;
    record.numOutputs = data.numOutputs;
    for (int i = 0; i < 8; ++i)
    {
        record.inputChannels[i] = i < data.numInputs && data.inputs ? data.inputs[i].numChannels : 0;
        record.outputChannels[i] = i < data.numOutputs && data.outputs ? data.outputs[i].numChannels : 0;
    }
    if (VST3::IParameterChanges* changes = data.inputParameterChanges)
        for (int q = 0; q < changes->getParameterCount(); ++q)
        {
            VST3::IParamValueQueue* queue = changes->getParameterData(q);
            for (int p = 0; queue && p < queue->getPointCount(); ++p)
            {
                // Fields in order: call, parameter id, sample offset, value; getPoint fills in the
                // last two.
                VST3TestProcessRecord::ParameterPoint point{call, queue->getParameterId(), 0, 0.0};
                queue->getPoint(p, point.offset, point.value);
                // The counter runs on past the 64 stored points, so a reader must limit it before
                // using it as an index. The events below work the same way.
                if (record.pointCount < 64)
                    record.points[record.pointCount] = point;
                ++record.pointCount;
                if (setup.gainParameterId != 0 && point.id == setup.gainParameterId)
                    setup.gain = point.value;
            }
        }
    if (VST3::IEventList* events = data.inputEvents)
        for (int e = 0; e < events->getEventCount(); ++e)
        {
            VST3::Event event;
            if (events->getEvent(e, event) != VST3::kResultOk)
                continue;
            if (record.eventCount < 64)
                record.events[record.eventCount] = VST3TestProcessRecord::ReceivedEvent{call, event};
            ++record.eventCount;
            if (setup.echoNotes && data.outputEvents)
            {
                // The event was stored before this change, so the record keeps the received pitch
                // while the host gets the note an octave up: 60 comes back as 72.
                event.noteOn.pitch = static_cast<int16_t>(event.noteOn.pitch + 12);
                data.outputEvents->addEvent(event);
            }
        }

    // The input channels in bus order, then every output channel from its input.
    const float* inputs[64];
    int inputCount = 0;
    // Flattens the buses into one channel list, which lets outputs be matched by running number
    // across bus borders.
    for (int b = 0; b < data.numInputs && data.inputs; ++b)
        for (int c = 0; c < data.inputs[b].numChannels && inputCount < 64; ++c)
            inputs[inputCount++] = data.inputs[b].channelBuffers32[c];
    const float gain = static_cast<float>(setup.gain);
    int channel = 0;
    for (int b = 0; b < data.numOutputs && data.outputs; ++b)
        for (int c = 0; c < data.outputs[b].numChannels; ++c, ++channel)
        {
            float* out = data.outputs[b].channelBuffers32[c];
            // An output without an input of its own falls back to the first input, and without any
            // input it is silent. With one stereo input and two stereo outputs, channels 0 and 1
            // get their own input and channels 2 and 3 both get channel 0.
            const float* in = channel < inputCount ? inputs[channel] : inputCount > 0 ? inputs[0] : nullptr;
            // A block of 0 samples writes no audio, yet its parameter changes and events have
            // already been handled above.
            for (int k = 0; k < data.numSamples; ++k)
                out[k] = in ? in[k] * gain : 0.0f;
            // Placed after the loop, which would otherwise overwrite the NaN.
            if (setup.writeNaN && data.numSamples > 0)
                out[0] = std::numeric_limits<float>::quiet_NaN();
        }
    return VST3::kResultOk;
}

VST3::uint32 CVST3TestModuleComponent::getTailSamples() { return GetVST3TestModuleState().setup.tail; }

VST3::tresult CVST3TestModuleComponent::connect(VST3::IConnectionPoint* other) { return m_Part.Connect(other); }

VST3::tresult CVST3TestModuleComponent::disconnect(VST3::IConnectionPoint* other) { return m_Part.Disconnect(other); }

VST3::tresult CVST3TestModuleComponent::notify(VST3::IMessage* message)
{
    VST3TestModuleSetup& setup = GetVST3TestModuleState().setup;
    // Handles the controller's reply; with any other id neither the counter nor the value changes.
    if (!ReadVST3TestMessageId(message, "TestReply", setup.componentMessageId, sizeof(setup.componentMessageId)))
        return VST3::kResultFalse;
    ++setup.componentMessages;
    VST3::IAttributeList* attributes = message->getAttributes();
    VST3::int64 value = 0;
    // The previous value stays if the reply carries no "int". The controller answers with the sent
    // number plus one.
    if (attributes && attributes->getInt("int", value) == VST3::kResultOk)
        setup.componentReplyInt = value;
    return VST3::kResultOk;
}

void CVST3TestModuleComponent::SendTestMessage()
{
    VST3TestModuleSetup& setup = GetVST3TestModuleState().setup;
    VST3::IMessage* message = NewVST3TestMessage(m_Part.GetContext(), "TestMessage", setup.componentCreateResult);
    // If no message could be made, the attributes are skipped, and the send below still runs so
    // that its result reaches the set-up.
    if (VST3::IAttributeList* attributes = message ? message->getAttributes() : nullptr)
    {
        attributes->setInt("int", setup.messageInt);
        attributes->setFloat("float", setup.messageFloat);
        VST3::char16 text[32];
        int i = 0;
        // Goes through unsigned char so that a byte such as 0xE9 becomes 0x00E9 and not 0xFFE9. At
        // most 31 characters fit before the terminator.
        for (; i < 31 && setup.messageText[i]; ++i)
            text[i] = static_cast<VST3::char16>(static_cast<unsigned char>(setup.messageText[i]));
        text[i] = 0;
        attributes->setString("text", text);
        // Kept within 0 to 8: -3 becomes 0 and 12 becomes 8.
        const int count = setup.messageByteCount < 0 ? 0 : setup.messageByteCount > 8 ? 8 : setup.messageByteCount;
        attributes->setBinary("bytes", setup.messageBytes, static_cast<VST3::uint32>(count));
    }
    setup.componentNotifyResult = SendVST3TestMessage(m_Part.GetPeer(), message);
}
