#pragma once

namespace Zolva {
namespace System {

// A loaded bundle: the platform's bundle object, opaque outside the platform layer (Mac/BundleLoading.cpp).
struct SOpaqueBundle;
typedef SOpaqueBundle* BundleHandle;

// Loading of code bundles (hosted plug-ins) through the platform's bundle service. Failures answer null and
// print nothing of their own; callers report them. Any thread.

// Loads the bundle at the path and its executable. The caller owns one reference of the result and gives it
// back with ReleaseBundle. A bundle loaded once stays loaded, with its executable, until the process ends (a
// reference is kept for that), so loading it again finds it loaded. Null for a null or empty path, a path that
// is no bundle, or an executable that cannot be loaded.
BundleHandle LoadBundle(const char* path);
// The address of a function the bundle exports by that name; null when the bundle or the name is null, the
// name is not valid UTF-8, or the bundle exports no such function.
void* GetBundleFunction(BundleHandle bundle, const char* name);
// Gives up one reference; null is ignored.
void ReleaseBundle(BundleHandle bundle);

} // namespace System
} // namespace Zolva
