#pragma once

// The description interface of the plug-in's LV2 instances: what the Turtle writer (a program run at build time)
// asks a built plug-in to write its bundle's description, port by port, and its presets. Plain C data, so that the
// writer needs nothing of the framework; reached through LV2_Descriptor::extension_data with kLV2DescriptionURI.
// The texts and records belong to the instance and stay valid until it is cleaned up. Host main thread only.

#include <lv2/core/lv2.h>

#include <stdint.h>

#define ZOLVA_LV2_DESCRIPTION_URI "urn:zolva:lv2:description"

// A labelled value of an enumeration or toggle.
struct ZolvaLV2ScalePoint
{
    double value;
    const char* label;
};

enum ZolvaLV2PortKind
{
    kZolvaLV2AudioInput = 0,
    kZolvaLV2AudioOutput = 1,
    kZolvaLV2ControlInput = 2,
    kZolvaLV2ControlOutput = 3
};

// What a port is. designation: "" or the LV2 designation's local name in the core namespace ("enabled", "latency")
// or in the port-groups namespace ("left", "right", "center"). unit: "" or the LV2 units' local name ("db", "pc").
struct ZolvaLV2Port
{
    uint32_t index;
    int kind;
    const char* symbol;
    const char* name;
    const char* designation;
    const char* unit;
    double minimum;
    double maximum;
    double defaultValue;
    int integer;
    int toggled;
    int enumeration;
    uint32_t scalePointCount;
    const struct ZolvaLV2ScalePoint* scalePoints;
};

struct ZolvaLV2Description
{
    // The plug-in's name, its maker's name and its channel count per side (1 or 2).
    const char* (*GetName)(LV2_Handle instance);
    const char* (*GetMaker)(LV2_Handle instance);
    uint32_t (*GetChannelCount)(LV2_Handle instance);
    uint32_t (*GetPortCount)(LV2_Handle instance);
    const struct ZolvaLV2Port* (*GetPort)(LV2_Handle instance, uint32_t index);
    // The current value of a control input port as the port carries it.
    double (*GetControlValue)(LV2_Handle instance, uint32_t index);
    // Loads a preset file of the plug-in core into the instance; 0 when it was refused.
    int (*LoadPresetFile)(LV2_Handle instance, const char* path);
    // The factory presets folder of the instance's data folder, ending in "/", or "".
    const char* (*GetFactoryPresetsFolder)(LV2_Handle instance);
};
