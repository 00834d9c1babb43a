#pragma once

#include <cstring>

#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

namespace ZolvaTest {

// A stored state whose "chunk" claims one byte more than the limit given (the largest chunk state restoring takes
// from saved data); every other key reads as stored.
class COversizedChunkStream : public Zolva::Serialization::CMemDataObject
{
public:
    explicit COversizedChunkStream(unsigned limit) : m_Limit(limit) {}

    using CMemDataObject::ReadData;
    bool ReadData(const char* name, void* const& buffer, unsigned& size) const override
    {
        if (std::strcmp(name, "chunk") == 0 && !buffer)
        {
            size = m_Limit + 1;
            return true;
        }
        return CMemDataObject::ReadData(name, buffer, size);
    }

private:
    unsigned m_Limit;
};

} // namespace ZolvaTest
