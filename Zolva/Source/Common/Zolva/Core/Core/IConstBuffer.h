#pragma once

namespace Zolva {
namespace Core {

// A read-only block of bytes handed out by its maker (clipboard data). The bytes stay valid while the buffer
// lives; the receiver deletes the buffer.
class IConstBuffer
{
public:
    // The bytes; null for an empty block.
    virtual const void* GetData() const = 0;
    virtual unsigned GetSize() const = 0;
    virtual ~IConstBuffer() {}
};

} // namespace Core
} // namespace Zolva
