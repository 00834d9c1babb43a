/*
 * Loads a CFBundle from a path, finds functions in it by name and gives it back, with the bundle
 * reference itself passed around as the handle. A handle comes from LoadBundle and is spent by
 * ReleaseBundle.
 */
#include "Zolva/Core/System/BundleLoading.h"

#include <CoreFoundation/CFBundle.h>

namespace Zolva {
namespace System {

namespace {

// The handle is the bundle object itself.
BundleHandle ToHandle(CFBundleRef bundle)
{
    return reinterpret_cast<BundleHandle>(bundle);
}

CFBundleRef ToBundle(BundleHandle handle)
{
    return reinterpret_cast<CFBundleRef>(handle);
}

} // namespace

BundleHandle LoadBundle(const char* path)
{
    if (!path || !*path)
        return nullptr;
    const CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, path, kCFStringEncodingUTF8);
    if (!text)
        return nullptr;
    const CFURLRef url = CFURLCreateWithFileSystemPath(kCFAllocatorDefault, text, kCFURLPOSIXPathStyle, false);
    if (!url)
    {
        CFRelease(text);
        return nullptr;
    }
    const CFBundleRef bundle = CFBundleCreate(kCFAllocatorDefault, url);
    // Released before the result is tested, so success and failure both give them up.
    CFRelease(url);
    CFRelease(text);
    if (!bundle)
        return nullptr;

    // Never given back: a bundle loaded once stays loaded.
    CFRetain(bundle);
    if (CFBundleIsExecutableLoaded(bundle) || CFBundleLoadExecutable(bundle))
        return ToHandle(bundle);
    CFRelease(bundle);
    return nullptr;
}

void* GetBundleFunction(BundleHandle handle, const char* name)
{
    const CFBundleRef bundle = ToBundle(handle);
    if (!bundle || !name)
        return nullptr;
    const CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, name, kCFStringEncodingUTF8);
    if (!text)
        return nullptr;
    void* function = CFBundleGetFunctionPointerForName(bundle, text);
    CFRelease(text);
    return function;
}

// A successful load leaves two references, from CFBundleCreate and CFRetain; this drops one, so
// the other keeps the bundle and the functions found in it alive. Null is skipped because
// CFRelease does not accept it.
void ReleaseBundle(BundleHandle handle)
{
    if (handle)
        CFRelease(ToBundle(handle));
}

} // namespace System
} // namespace Zolva
