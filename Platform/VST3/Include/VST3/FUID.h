/*
 * Wraps the raw id array so that ids can be copied, compared and returned like ordinary values.
 */
#pragma once

#include <cstring>

#include "VST3/Types.h"

namespace VST3 {

// A 16-byte class or interface id kept by value.
class FUID
{
public:
    FUID() { std::memset(m_Data, 0, sizeof(m_Data)); }
    explicit FUID(const TUID id) { std::memcpy(m_Data, id, sizeof(m_Data)); }

    bool operator==(const FUID& other) const { return IdsEqual(m_Data, other.m_Data); }
    bool operator!=(const FUID& other) const { return !(*this == other); }

    // The reference points into this object and must not outlive it.
    const TUID& toTUID() const { return m_Data; }
    void toTUID(TUID out) const { std::memcpy(out, m_Data, sizeof(m_Data)); }
    // An id counts as valid once one byte is nonzero, so a default-constructed one is not.
    bool isValid() const
    {
        for (char byte : m_Data)
            if (byte != 0)
                return true;
        return false;
    }

private:
    TUID m_Data;
};

} // namespace VST3
