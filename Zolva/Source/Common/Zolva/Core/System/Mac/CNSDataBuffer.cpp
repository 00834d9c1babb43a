/*
 * Answers a constant buffer's reads by sending messages to an NSData, whose retain in the
 * constructor is paired with the release in the destructor.
 */
#include "Zolva/Core/System/Mac/CNSDataBuffer.h"

#include <CocoaStandIn/MessageSend.h>
#include <Foundation/NSData.h>

namespace Zolva {
namespace System {

// retain returns its receiver, so the result can be stored directly.
CNSDataBuffer::CNSDataBuffer(objc_object* data) : m_pData(data ? ObjCSend(data, "retain") : nullptr)
{
}

CNSDataBuffer::~CNSDataBuffer()
{
    if (m_pData)
        ObjCSend<void>(m_pData, "release");
}

const void* CNSDataBuffer::GetData() const
{
    return m_pData ? ObjCSend<const void*>(m_pData, "bytes") : nullptr;
}

unsigned CNSDataBuffer::GetSize() const
{
    return m_pData ? static_cast<unsigned>(ObjCSend<NSUInteger>(m_pData, "length")) : 0;
}

} // namespace System
} // namespace Zolva
