#pragma once

#include <cstdint>

// The basic types of the VST 2.4 plug-in interface as this stand-in declares them. The interface is plain C: the
// records below are handed between host and plug-in by pointer, with this machine's native sizes (a pointer-sized
// integer is 8 bytes here). Modules built for the real interface cannot run with it.
typedef int16_t VstInt16;
typedef int32_t VstInt32;
typedef intptr_t VstIntPtr;
