#pragma once

namespace ZolvaExt {
namespace LV2Plugin {

// The plug-in's URI. Each bundle defines it once, in a source its build writes; never null, never changes.
const char* GetPluginURI();

} // namespace LV2Plugin
} // namespace ZolvaExt
