#pragma once

#include "ZolvaExt/RTASPlugin/CRTASParamsAdapter.h"

namespace ZolvaExt {
namespace RTASPlugin {

// The adapters of an instance's output parameters: built as the input adapters, written only by the block path
// (the filter's output values) and read by everyone else. The instance internals take them through the same list
// interface as the inputs.
class CConstRTASParamsAdapter : public CRTASParamsAdapter
{
};

} // namespace RTASPlugin
} // namespace ZolvaExt
