#pragma once

#include "Zolva/Core/Core/IConstBuffer.h"

struct objc_object;

namespace Zolva {
namespace System {

// The bytes of one NSData, which the buffer retains until it is deleted. Null and 0 without data.
class CNSDataBuffer : public virtual Zolva::Core::IConstBuffer
{
public:
    explicit CNSDataBuffer(objc_object* data);
    ~CNSDataBuffer() override;

    CNSDataBuffer(const CNSDataBuffer&) = delete;
    CNSDataBuffer& operator=(const CNSDataBuffer&) = delete;

    const void* GetData() const override;
    unsigned GetSize() const override;

private:
    objc_object* m_pData;
};

} // namespace System
} // namespace Zolva
