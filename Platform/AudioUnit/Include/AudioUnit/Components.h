#pragma once

// The Component Manager of the Audio Unit stand-in. The registered components are those of the component bundles
// in one folder (AudioUnitStandIn/Settings.h; "/Library/Audio/Plug-ins/Components" by default): each
// "<name>.component/Contents/MacOS/<name>" lists its components in "Contents/Resources/<name>.rsrc", a text file of
// the stand-in's own, one line per 'thng' entry:
//     thng <type> <subtype> <manufacturer> <entry function> [<name>]
// with four-character codes and the rest of the line as the name (none when absent). Opening a component loads
// its bundle with the CoreFoundation bundle stand-in (dlopen), calls the entry function the line names
// (AudioComponentFactoryFunction, AudioUnit/AudioComponentPlugIn.h) and opens the plug-in it answers. The
// registry is read on first use and again whenever the folder setting changes. Any thread.

#include "AudioUnit/MacTypes.h"

// A relocatable block: a pointer to a pointer to the bytes.
typedef char** Handle;
typedef long Size;

struct ComponentDescription
{
    OSType componentType;
    OSType componentSubType;
    OSType componentManufacturer;
    UInt32 componentFlags;
    UInt32 componentFlagsMask;
};

typedef struct ComponentRecord* Component;
typedef struct ComponentInstanceRecord* ComponentInstance;

#ifdef __cplusplus
extern "C" {
#endif

// The next registered component after `component` (null: from the first) whose type, subtype and manufacturer
// equal the description's; a zero field matches any value; flags are compared under the mask. Null when there
// is none.
Component FindNextComponent(Component component, ComponentDescription* looking);
// The component's description and, when a name handle is given, its name as a length-prefixed text (length byte,
// then the characters; at most 255) in that handle, resized to fit. Info and icon handles are not implemented
// (ignored). paramErr for a null component.
OSErr GetComponentInfo(Component component, ComponentDescription* description, Handle name, Handle info,
                       Handle icon);
// Loads the component's bundle, calls its entry function and opens the plug-in; the new instance goes to
// `instance`. invalidComponentID when the bundle, its entry function or its plug-in cannot be had (with a
// message on the standard error); the plug-in's own error when its Open fails.
OSErr OpenComponent(Component component, ComponentInstance* instance);
// Closes the plug-in (its Close) and frees the instance; events still queued for it in the event listeners are
// dropped. paramErr for null.
OSErr CloseComponent(ComponentInstance instance);

// A new handle of `size` bytes (zeroed); null for a negative size.
Handle NewHandle(Size size);
void DisposeHandle(Handle handle);
Size GetHandleSize(Handle handle);
// Resizes keeping the first bytes (new bytes zeroed).
void SetHandleSize(Handle handle, Size size);
// Handles never move here: locking and unlocking do nothing.
void HLock(Handle handle);
void HUnlock(Handle handle);

#ifdef __cplusplus
}
#endif
