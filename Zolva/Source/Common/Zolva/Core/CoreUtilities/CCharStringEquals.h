#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"

namespace Zolva {
namespace CoreUtilities {

// Equality of two strings, for maps keyed by CCharString.
class CCharStringEquals
{
public:
    bool operator()(const Zolva::Core::CCharString& a, const Zolva::Core::CCharString& b) const { return a == b; }
};

} // namespace CoreUtilities
} // namespace Zolva
