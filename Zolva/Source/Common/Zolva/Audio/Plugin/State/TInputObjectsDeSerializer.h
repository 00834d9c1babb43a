#pragma once

#include "Zolva/Audio/Plugin/IPostCreateCallBack.h"
#include "Zolva/Audio/Plugin/State/StateKeys.h"
#include "Zolva/Core/Serialization/CTypeDeSerializerTester.h"
#include "Zolva/Core/Serialization/IDeSerialize.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/TRuntimeDeSerializer.h"

#include <type_traits>

namespace Zolva {
namespace Audio {
namespace Plugin {

// Reads the values of one kind of input objects from the instance state into the inputs the instance has now
// (the stored "count" only tells that the content is there). For input i, "obj<i>" stored by type makes a new
// object of the stored class (handed to the post-create callback, when there is one, before its content is read);
// an incremental state without a type updates a copy of the current value in place. A value that cannot be read
// returns to the descriptor's default in a complete read; a stored null keeps the current value. Owns nothing;
// made on the reader's stack.
template <class Factories>
class TInputObjectsDeSerializer : public virtual Serialization::IDeSerialize
{
public:
    typedef typename std::remove_pointer<typename Factories::Factory::Copy>::type Value;
    typedef typename std::remove_const<
        typename std::remove_reference<decltype(std::declval<typename Factories::Factory&>().GetInfo())>::type>::type
        Info;
    typedef IPostCreateCallBack<Value*, Info> Callback;

    TInputObjectsDeSerializer(Factories& factories, Callback* callback = nullptr)
        : m_Factories(factories), m_pCallback(callback)
    {
    }

    // False when "count" is missing from a complete stream.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        return ReadListElements(stream, m_Factories.GetCount(), "obj", [&](int i, const char* name, bool incremental) {
            ReadElement(stream, m_Factories.GetFactory(i), name, incremental);
        });
    }

private:
    void ReadElement(const Serialization::IReadDataStream& stream, typename Factories::Factory& factory,
                     const char* name, bool incremental)
    {
        Value* object = nullptr;
        Serialization::CTypeDeSerializerTester probe;
        stream.ReadObject(name, probe);
        // An undo state without a type holds only the changed content of the current value: it updates a copy.
        Value* copy = nullptr;
        if (probe.IsPresent() && probe.IsIncremental() && !probe.HasType() &&
            !(probe.HasIsNull() && probe.IsNullValue()))
            object = copy = factory.CreateValue();
        if (m_pCallback)
            m_pCallback->Connect(factory.GetInfo());
        Serialization::TRuntimeDeSerializer<Value> reader(&object, m_pCallback);
        const bool read = stream.ReadObject(name, reader);
        if (copy && object != copy)
            delete copy;
        if (!read && !incremental)
        {
            if (object != copy)
                delete object;
            object = GetDescriptorDefault(factory.GetInfo()).Clone();
            if (m_pCallback)
                m_pCallback->Execute(object);
        }
        // A stored null leaves the current value as it is.
        if (object)
            factory.TakeValue(*object);
    }

    Factories& m_Factories;
    Callback* m_pCallback;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
