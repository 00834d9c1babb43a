#pragma once

#include "Zolva/Audio/Plugin/State/StateKeys.h"
#include "Zolva/Core/Serialization/CTypeSerializer.h"
#include "Zolva/Core/Serialization/ISerialize.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

#include <memory>
#include <type_traits>

namespace Zolva {
namespace Audio {
namespace Plugin {

// Writes the values of one kind of input objects (curves, surfaces or custom properties) into the instance
// state: "count", then "obj<i>" = a copy of input i stored by type (CTypeSerializer; "isNull" for none).
// Factories is an input factory collection. Owns nothing; made on the writer's stack.
template <class Factories>
class TInputObjectsSerializer : public virtual Serialization::ISerialize
{
public:
    explicit TInputObjectsSerializer(Factories& factories) : m_Factories(factories) {}

    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        typedef typename std::remove_pointer<typename Factories::Factory::Copy>::type Value;
        const int count = m_Factories.GetCount();
        if (count < 1)
            return true;
        bool result = stream.WriteInt("count", count);
        Core::CCharString key;
        for (int i = 0; i < count; ++i)
        {
            std::unique_ptr<Value> copy(m_Factories.GetFactory(i).CreateValue());
            Serialization::CTypeSerializer writer(copy.get());
            result = stream.WriteObject(MakeIndexKey(key, "obj", i), writer) && result;
        }
        return result;
    }

private:
    Factories& m_Factories;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
