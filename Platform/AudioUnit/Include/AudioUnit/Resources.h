#pragma once

// The Resource Manager of the Audio Unit stand-in, over the component bundles' resource files (the text files of
// AudioUnit/Components.h). Each 'thng' line is one 'thng' resource whose bytes are its leading four-character
// codes (type, subtype, manufacturer; as many as the line has, up to the first field that is not such a code) as
// native 32-bit words, followed by two zero words (flags and mask) when all three are there: a
// ComponentDescription for a complete line, a shorter resource otherwise. Other lines hold no resources. Opening a
// bundle's resource map reads its file once; the map stays as read until it is closed. One current resource file
// for the process. Any thread (calls are serialised).

#include <CoreFoundation/CFBundle.h>

#include "AudioUnit/Components.h"

typedef SInt16 ResFileRefNum;
typedef OSType ResType;

enum
{
    resFNotFound = -193,
    resNotFound = -192,
    kResFileNotOpened = -1
};

#ifdef __cplusplus
extern "C" {
#endif

// Opens the resource file of the bundle ("Contents/Resources/<name>.rsrc") and makes it current; its reference,
// or kResFileNotOpened when the bundle has no readable resource file.
ResFileRefNum CFBundleOpenBundleResourceMap(CFBundleRef bundle);
// Closes a map opened for the bundle; a current map closed leaves no current file.
void CFBundleCloseBundleResourceMap(CFBundleRef bundle, ResFileRefNum refNum);
// Makes the open map current; an unknown reference leaves no current file (ResError resFNotFound).
void UseResFile(ResFileRefNum refNum);
ResFileRefNum CurResFile(void);
// The result of the last Resource Manager call.
OSErr ResError(void);
// The number of resources of the type in the current file (0 without one).
SInt16 Count1Resources(ResType type);
// A new handle holding resource `index` (from 1) of the type in the current file; null (ResError resNotFound)
// when there is none. Given back with ReleaseResource.
Handle Get1IndResource(ResType type, SInt16 index);
// Frees a handle made by Get1IndResource; other handles are refused with a message.
void ReleaseResource(Handle resource);

#ifdef __cplusplus
}
#endif
