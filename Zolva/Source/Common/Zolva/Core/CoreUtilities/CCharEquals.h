#pragma once

#include <cstring>

namespace Zolva {
namespace CoreUtilities {

// Equality of two zero-terminated strings, for maps keyed by plain texts.
class CCharEquals
{
public:
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) == 0; }
};

} // namespace CoreUtilities
} // namespace Zolva
