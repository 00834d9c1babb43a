#pragma once

#include "VST3/IPluginFactory.h"
#include "Zolva/Core/System/BundleLoading.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

// Opens the VST 3 bundle at the path and enters its module: "bundleEntry" (when exported) with the bundle, then the
// factory from "GetPluginFactory" (one reference for the caller). Null, with the module left again, when the bundle
// cannot be opened, "bundleEntry" refuses, or there is no factory. The caller's thread; logs nothing.
System::BundleHandle EnterVST3Module(const char* path, ::VST3::IPluginFactory*& factory);

// Leaves the module: "bundleExit" when exported, then the bundle reference is given back. Null is ignored.
void LeaveVST3Module(System::BundleHandle bundle);

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
