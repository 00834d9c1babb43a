#pragma once

namespace Zolva {
namespace DataModel {
namespace Objects {

// The value types of parameters, the integer that IConstParamInfo::GetType returns and that every subsystem
// shares. Any other number (negative ones included) behaves as a real wherever the type is tested.
enum EParamType
{
    ParamTypeBoolean = 0, // snaps to the minimum or the maximum
    ParamTypeInteger = 1, // whole numbers; enumerations are integers with value texts
    ParamTypeReal = 2,    // any number
    ParamTypeTrigger = 3  // a two-state value whose change is the event; snaps like a boolean
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
