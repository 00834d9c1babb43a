/*
 * Fills a set of flags when a stream hands it an object's level; they start false, so m_Present
 * stays false when no read ever reaches DeSerialize.
 */
#include "Zolva/Core/Serialization/Typed/CTypeDeSerializerTester.h"

#include "Zolva/Core/Serialization/IReadDataStream.h"

namespace Zolva {
namespace Serialization {

CTypeDeSerializerTester::CTypeDeSerializerTester()
    : m_Incremental(false), m_Present(false), m_NullValue(false), m_IsNullFound(false), m_TypeFound(false)
{
}

bool CTypeDeSerializerTester::DeSerialize(const IReadDataStream& stream)
{
    m_Incremental = stream.IsIncremental();
    m_Present = true;
    if (m_Incremental)
    {
        bool isNull = false;
        m_IsNullFound = stream.ReadBool("isNull", isNull);
        // A missing "isNull" counts as not null; m_IsNullFound tells the two apart.
        m_NullValue = m_IsNullFound && isNull;
        std::unique_ptr<char[]> type;
        m_TypeFound = stream.ReadString("type", type);
    }
    return true;
}

} // namespace Serialization
} // namespace Zolva
