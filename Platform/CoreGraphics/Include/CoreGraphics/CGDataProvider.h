#pragma once

#include "CoreGraphics/CGBase.h"

struct CGStandInDataProvider;
typedef struct CGStandInDataProvider* CGDataProviderRef;

// Called once when the last reference to the provider goes (also when the provider's images are gone).
typedef void (*CGDataProviderReleaseDataCallback)(void* info, const void* data, size_t size);

#ifdef __cplusplus
extern "C" {
#endif

// A provider over bytes that stay where they are (no copy).
CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, size_t size,
                                               CGDataProviderReleaseDataCallback releaseData);
CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider);
void CGDataProviderRelease(CGDataProviderRef provider);

#ifdef __cplusplus
}
#endif
