#pragma once

namespace Zolva {
namespace Core {

// The text, or "" for null: for callers that take a possibly null C string where an empty one is meant.
inline const char* NonNullText(const char* text)
{
    return text ? text : "";
}

} // namespace Core
} // namespace Zolva
