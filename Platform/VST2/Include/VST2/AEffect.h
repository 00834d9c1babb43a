#pragma once

#include "VST2/VstTypes.h"

// The plug-in instance record of the VST 2.4 interface: the plug-in fills it in its entry point and keeps it for
// the instance's life; the host calls the plug-in through its function pointers and reads its counts and flags.
// resvd1 and resvd2 belong to the host (a host keeps its own context there); object belongs to the plug-in.
struct AEffect;

// The host callback handed to the entry point: (instance, host opcode, index, value, pointer, opt).
typedef VstIntPtr (*audioMasterCallback)(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                          void* ptr, float opt);
// The plug-in's dispatcher: (instance, opcode, index, value, pointer, opt), the same arguments.
typedef VstIntPtr (*AEffectDispatcherProc)(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                           void* ptr, float opt);
// The accumulating process entry (adds into the outputs) and the replacing one (overwrites them).
typedef void (*AEffectProcessProc)(AEffect* effect, float** inputs, float** outputs, VstInt32 sampleFrames);
typedef void (*AEffectProcessDoubleProc)(AEffect* effect, double** inputs, double** outputs,
                                         VstInt32 sampleFrames);
typedef void (*AEffectSetParameterProc)(AEffect* effect, VstInt32 index, float parameter);
typedef float (*AEffectGetParameterProc)(AEffect* effect, VstInt32 index);

// The entry point a bundle exports as "VSTPluginMain" (or "main"): the new instance, or null.
typedef AEffect* (*VSTPluginMainProc)(audioMasterCallback host);

// The magic number of an instance record ('VstP').
const VstInt32 kEffectMagic = 0x56737450;

// Bits of AEffect::flags.
enum : VstInt32
{
    effFlagsHasEditor = 1 << 0,
    effFlagsCanReplacing = 1 << 4,
    effFlagsProgramChunks = 1 << 5,
    effFlagsIsSynth = 1 << 8,
    effFlagsNoSoundInStop = 1 << 9,
    effFlagsCanDoubleReplacing = 1 << 12
};

struct AEffect
{
    VstInt32 magic;
    AEffectDispatcherProc dispatcher;
    AEffectProcessProc process;
    AEffectSetParameterProc setParameter;
    AEffectGetParameterProc getParameter;
    VstInt32 numPrograms;
    VstInt32 numParams;
    VstInt32 numInputs;
    VstInt32 numOutputs;
    VstInt32 flags;
    VstIntPtr resvd1;
    VstIntPtr resvd2;
    // Samples of latency the plug-in adds.
    VstInt32 initialDelay;
    VstInt32 reservedQualities[2];
    float reservedRatio;
    // The plug-in's own pointer (its object), never read by a host.
    void* object;
    void* reservedUser;
    VstInt32 uniqueID;
    VstInt32 version;
    AEffectProcessProc processReplacing;
    AEffectProcessDoubleProc processDoubleReplacing;
};
