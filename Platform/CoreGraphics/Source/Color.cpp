/*
 * Implements the small reference-counted objects that images and drawing contexts are built from:
 * colour spaces, colours and data providers. Create functions return a new object on each call,
 * and the Retain and Release functions pass on to CoreFoundation's counting, doing nothing for
 * null. Getters answer null with a neutral value instead of reading through it.
 */
#include "Objects.h"

#include <algorithm>

extern "C" {

CGColorSpaceRef CGColorSpaceCreateDeviceGray(void)
{
    return new CGStandInColorSpace(kCGColorSpaceModelMonochrome);
}

CGColorSpaceRef CGColorSpaceCreateDeviceRGB(void)
{
    return new CGStandInColorSpace(kCGColorSpaceModelRGB);
}

CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space)
{
    if (space)
        CFRetain(space);
    return space;
}

void CGColorSpaceRelease(CGColorSpaceRef space)
{
    if (space)
        CFRelease(space);
}

CGColorSpaceModel CGColorSpaceGetModel(CGColorSpaceRef space)
{
    return space ? space->m_Model : -1;
}

size_t CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space)
{
    if (!space)
        return 0;
    // Colour components only, whereas a colour's own count of 4 includes alpha.
    return space->m_Model == kCGColorSpaceModelMonochrome ? 1 : 3;
}

CGColorRef CGColorCreateGenericRGB(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    CGStandInColor* color = new CGStandInColor;
    const CGFloat components[4] = {red, green, blue, alpha};
    // For example, 1.5 becomes 1 and -0.2 becomes 0. A NaN becomes 0, because std::max keeps its
    // first argument when the comparison is false.
    for (int i = 0; i < 4; ++i)
        color->m_Components[i] = std::min<CGFloat>(1.0, std::max<CGFloat>(0.0, components[i]));
    return color;
}

CGColorRef CGColorRetain(CGColorRef color)
{
    if (color)
        CFRetain(color);
    return color;
}

void CGColorRelease(CGColorRef color)
{
    if (color)
        CFRelease(color);
}

size_t CGColorGetNumberOfComponents(CGColorRef color)
{
    return color ? 4 : 0;
}

const CGFloat* CGColorGetComponents(CGColorRef color)
{
    // Points into the colour object, so it is valid only while the colour is alive.
    return color ? color->m_Components : nullptr;
}

CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, size_t size,
                                               CGDataProviderReleaseDataCallback releaseData)
{
    CGStandInDataProvider* provider = new CGStandInDataProvider;
    provider->m_Info = info;
    // Only the pointer is stored, so the bytes must stay valid until the release callback runs.
    provider->m_Data = data;
    provider->m_Size = size;
    provider->m_Release = releaseData;
    return provider;
}

CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider)
{
    if (provider)
        CFRetain(provider);
    return provider;
}

void CGDataProviderRelease(CGDataProviderRef provider)
{
    if (provider)
        CFRelease(provider);
}

} // extern "C"
