#pragma once

#include "Zolva/Core/Serialization/ISerializable.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

// One hosted-parameter index of the list of mapped parameters that the plug-in shell puts on the clipboard: an
// int32 under "value". A read fails, leaving the index as it was, when the key is missing.
class CShellParamIndexItem : public virtual Serialization::ISerializable
{
public:
    CShellParamIndexItem() : m_Index(-1) {}
    explicit CShellParamIndexItem(int index) : m_Index(index) {}
    CShellParamIndexItem(const CShellParamIndexItem& other) : m_Index(other.m_Index) {}
    CShellParamIndexItem& operator=(const CShellParamIndexItem& other)
    {
        m_Index = other.m_Index;
        return *this;
    }
    ~CShellParamIndexItem() override {}

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    int GetIndex() const { return m_Index; }

private:
    int m_Index;
};

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
