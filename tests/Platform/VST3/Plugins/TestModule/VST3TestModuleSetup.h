#pragma once

#include <cstdint>

#include "VST3/IAudioProcessor.h"
#include "VST3/IEventList.h"

// The set-up of the VST 3 test module, shared by the module and the tests that load it: tests fetch it through
// the control export ("setup"), fill it before they create instances, and trigger the module's own actions
// ("edit", "resize") through the same export. Plain data only: it crosses the module boundary. A zeroed set-up
// is a module that enters, lists its three classes through both factory faces, has no parameters, buses or
// programs, no latency, and outputs silence (gain 0).
struct VST3TestParameterSetup
{
    uint32_t id;
    char title[32];
    char units[16];
    int32_t stepCount;
    double minimum;
    double maximum;
    int32_t flags;
    double normalized;
};

struct VST3TestBusSetup
{
    char name[32];
    int32_t channelCount;
    bool defaultActive;
    bool reportsArrangement;
};

struct VST3TestModuleSetup
{
    // Parameters of the controller.
    int32_t parameterCount;
    VST3TestParameterSetup parameters[16];
    // Audio buses of the component and the arrangements it accepts on every bus.
    int32_t inputBusCount;
    VST3TestBusSetup inputBuses[8];
    int32_t outputBusCount;
    VST3TestBusSetup outputBuses[8];
    int32_t acceptedCount;
    uint64_t accepted[8];
    // The view: "NSView" support and its size before and after it is attached.
    bool viewSupportsNSView;
    int32_t widthBefore, heightBefore, widthAfter, heightAfter;
    // "edit": the controller reports beginEdit, performEdit and endEdit of editId with editValue.
    uint32_t editId;
    double editValue;
    // The controller reports a performEdit of its own from inside setParamNormalized.
    bool echoEditsInsideSet;
    // "resize": the view asks its frame for resizeWidth x resizeHeight; the result lands in resizeResult.
    int32_t resizeWidth, resizeHeight, resizeResult;

    // The module: "bundleEntry" refuses; "GetPluginFactory" answers null; the factory lists only the controller
    // class (no audio-module class); the factory does not answer the second factory face.
    bool refuseEntry;
    bool noFactory;
    bool noAudioClasses;
    bool plainFactory;
    // The processor: latency and tail in samples; every output channel c is input channel c (channel 0 when the
    // plug-in has fewer inputs, silence without any) times the gain; a change of gainParameterId (when not 0)
    // sets the gain to its normalised value; with writeNaN sample 0 of every output channel is NaN; with
    // echoNotes every input event goes out again with its pitch raised by 12.
    uint32_t latency;
    uint32_t tail;
    double gain;
    uint32_t gainParameterId;
    bool writeNaN;
    bool echoNotes;
    // The controller's units: with programCount above 0 it answers IUnitInfo with the root unit, whose program
    // list (id 7, "Program <i>" names) has that many programs; rootUnitWithoutList gives the root unit no list.
    int32_t programCount;
    bool rootUnitWithoutList;
    // States: the bytes getState writes (or its failure) for component and controller, and what setState,
    // setComponentState received last (size 0 before any).
    char componentState[32];
    int32_t componentStateSize;
    bool componentGetStateFails;
    char controllerState[32];
    int32_t controllerStateSize;
    bool controllerGetStateFails;
    char receivedComponentState[32];
    int32_t receivedComponentStateSize;
    char receivedControllerComponentState[32];
    int32_t receivedControllerComponentStateSize;
    char receivedControllerState[32];
    int32_t receivedControllerStateSize;

    // The factory: with classCount above 0 countClasses answers it, while only the module's three classes can be
    // read (getClassInfo of any other index fails); classInfoCalls counts the class info reads of both faces.
    int32_t classCount;
    int64_t classInfoCalls;
    // With probeStream the component's getState first tries the stream the host hands it: a one-byte write after
    // seek to the largest position, after seek to 1 << 40, and after seek to the end of a 1 GiB stream, then seeks
    // back to 0 and writes its state. The seek and write results and the bytes written are kept here.
    bool probeStream;
    int32_t probeSeekResults[3];
    int32_t probeWriteResults[3];
    int32_t probeWritten[3];
    // "message": the component makes a message through the host application it was initialised with (IMessage,
    // id "TestMessage"; attributes "int", "float", "text", "bytes" from the fields below) and sends it to the
    // connection point it is connected to; the controller keeps what it receives and answers with "TestReply",
    // whose "int" is the integer received plus 1, which the component keeps in turn. Each side also keeps the
    // result of its createInstance and notify calls.
    int64_t messageInt;
    double messageFloat;
    char messageText[32];
    char messageBytes[8];
    int32_t messageByteCount;
    int32_t componentCreateResult;
    int32_t componentNotifyResult;
    int32_t controllerCreateResult;
    int32_t controllerNotifyResult;
    int32_t controllerMessages;
    char controllerMessageId[32];
    int64_t controllerInt;
    double controllerFloat;
    char controllerText[32];
    char controllerBytes[8];
    int32_t controllerByteCount;
    int32_t componentMessages;
    char componentMessageId[32];
    int64_t componentReplyInt;
};

// What the test module's process calls received, recorded without allocating (fixed room; later entries are
// counted and dropped). Tests fetch it through the control export ("process") and clear it by assignment.
struct VST3TestProcessRecord
{
    struct ParameterPoint
    {
        int32_t call;
        uint32_t id;
        int32_t offset;
        double value;
    };
    struct ReceivedEvent
    {
        int32_t call;
        VST3::Event event;
    };

    int32_t calls;
    int32_t numSamples[64];
    bool hadInputChanges[64];
    bool hadContext[64];
    VST3::ProcessContext contexts[64];
    int32_t numInputs, numOutputs;
    int32_t inputChannels[8], outputChannels[8];
    int32_t pointCount;
    ParameterPoint points[64];
    int32_t eventCount;
    ReceivedEvent events[64];
};

// The class ids of the module: the separate component and controller, and the single-component variant.
#define VST3_TEST_COMPONENT_ID VST3_ID(0x7E570001, 0x436F6D70, 0x6F6E656E, 0x74000001)
#define VST3_TEST_CONTROLLER_ID VST3_ID(0x7E570001, 0x436F6E74, 0x726F6C6C, 0x65720002)
#define VST3_TEST_SINGLE_ID VST3_ID(0x7E570001, 0x53696E67, 0x6C650000, 0x00000003)
