#pragma once

#include "CoreFoundation/CFDictionary.h"
#include "CoreFoundation/CFString.h"
#include "CoreFoundation/CFURL.h"

// A bundle is a folder "<name>.<extension>/Contents/MacOS/<name>" whose executable is a shared object of this
// platform, loaded with dlopen (local symbols, all bound at load). Bundles are unique per folder: creating a
// bundle for a folder that already has one returns that one with one more reference. Once loaded, an
// executable stays loaded for the life of the process, also after its bundle has been freed.
struct CFStandInBundle;
typedef struct CFStandInBundle* CFBundleRef;

#ifdef __cplusplus
extern "C" {
#endif

// The bundle of a folder; null when the URL does not name an existing folder.
CFBundleRef CFBundleCreate(CFAllocatorRef allocator, CFURLRef bundleURL);
// The bundle of the process's main executable (the folder that holds it); never freed. Get rule.
CFBundleRef CFBundleGetMainBundle(void);
// A new URL of the bundle's folder.
CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle);
// A new URL of the bundle's executable; null when the bundle has none.
CFURLRef CFBundleCopyExecutableURL(CFBundleRef bundle);
Boolean CFBundleIsExecutableLoaded(CFBundleRef bundle);
// Loads the executable; true when it is loaded. A missing or unloadable executable prints why and answers false.
Boolean CFBundleLoadExecutable(CFBundleRef bundle);
// The address of an exported function, loading the executable first when needed; null when there is none.
void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef functionName);

// The bundle's Info dictionary, read once from "Contents/Info.plist" (binary or XML property list); an empty
// dictionary when the file is missing, and also when it is not a dictionary (with a message). Get rule: it lives as
// long as the bundle.
CFDictionaryRef CFBundleGetInfoDictionary(CFBundleRef bundle);
// The value of the key in the Info dictionary, or null. Get rule.
CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key);

#ifdef __cplusplus
}
#endif
