#pragma once

#include <cstdint>

// The set-up of the VST 3 test module, shared by the module and the tests that load it: tests fetch it through
// the control export ("setup"), fill it before they create instances, and trigger the module's own actions
// ("edit", "resize") through the same export. Plain data only: it crosses the module boundary.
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
};

// The class ids of the module: the separate component and controller, and the single-component variant.
#define VST3_TEST_COMPONENT_ID VST3_ID(0x7E570001, 0x436F6D70, 0x6F6E656E, 0x74000001)
#define VST3_TEST_CONTROLLER_ID VST3_ID(0x7E570001, 0x436F6E74, 0x726F6C6C, 0x65720002)
#define VST3_TEST_SINGLE_ID VST3_ID(0x7E570001, 0x53696E67, 0x6C650000, 0x00000003)
