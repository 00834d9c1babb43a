#pragma once

#include "Zolva/Core/Core/Strings/DuplicateText.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The heap texts of the descriptors (parameter, curve, surface and product descriptions): copies made with
// new[] in which null stays null.
inline char* DuplicateDescriptorText(const char* text)
{
    return Core::DuplicateText(text);
}

// Copies before freeing, so that the text may be the held one.
inline void ReplaceDescriptorText(char*& held, const char* text)
{
    char* copy = DuplicateDescriptorText(text);
    delete[] held;
    held = copy;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
