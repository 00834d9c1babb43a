#include "Zolva/Core/System/BundleLoading.h"

namespace Zolva {
namespace System {

CFBundleRef LoadBundle(const char* path)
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
    CFRelease(url);
    CFRelease(text);
    if (!bundle)
        return nullptr;

    // Never given back: a bundle loaded once stays loaded.
    CFRetain(bundle);
    if (CFBundleIsExecutableLoaded(bundle))
        return bundle;
    if (CFBundleLoadExecutable(bundle))
        return bundle;
    CFRelease(bundle);
    return nullptr;
}

void* GetBundleFunction(CFBundleRef bundle, const char* name)
{
    if (!bundle || !name)
        return nullptr;
    const CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, name, kCFStringEncodingUTF8);
    if (!text)
        return nullptr;
    void* function = CFBundleGetFunctionPointerForName(bundle, text);
    CFRelease(text);
    return function;
}

void ReleaseBundle(CFBundleRef bundle)
{
    if (bundle)
        CFRelease(bundle);
}

} // namespace System
} // namespace Zolva
