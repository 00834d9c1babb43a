#pragma once

#include "Zolva/Core/Core/Ownership/IDestroy.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstCurveInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstCustomPropertyInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstStringInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstSurfaceInfo.h"
#include "Zolva/DataModel/TIConstCaptureObject.h"
#include "Zolva/DataModel/TIConstCaptureObjectFactory.h"

#include <type_traits>

namespace Zolva {
namespace Audio {
namespace Plugin {

// Presents a read-only capture object factory of the instance (an output string, curve, surface or custom
// property) as a capture object, the source a timer proxy of the skin model reads. GetValue takes a new copy from
// the factory (under the factory's own value lock) and keeps it until the next GetValue or the adapter's end, so
// the reference it returns stays valid while the proxy copies it; a factory without a value gives the
// descriptor's default. Events and capture state are the factory's own.
//
// Threads: GetValue on one thread at a time (the skin model's); the events are the factory's thread-safe ones.
// The factory is not owned and must outlive the adapter. Not copyable.
template <class T, class Info>
class TConstCaptureFactoryObject : public virtual DataModel::TIConstCaptureObject<T, Info>,
                                   public virtual Core::IDestroy
{
public:
    typedef DataModel::TIConstCaptureObjectFactory<T, Info> Factory;
    typedef typename Factory::Copy Copy;

    explicit TConstCaptureFactoryObject(const Factory& factory) : m_pFactory(&factory), m_Copy(nullptr) {}
    ~TConstCaptureFactoryObject() override { FreeCopy(); }

    TConstCaptureFactoryObject(const TConstCaptureFactoryObject&) = delete;
    TConstCaptureFactoryObject& operator=(const TConstCaptureFactoryObject&) = delete;

    T GetValue() const override
    {
        Copy copy = m_pFactory->GetValue();
        FreeCopy();
        m_Copy = copy;
        if (!m_Copy)
            return FactoryDefaultValue(m_pFactory->GetInfo());
        if constexpr (std::is_pointer<T>::value)
            return m_Copy;
        else
            return *m_Copy;
    }

    const Info& GetInfo() const override { return m_pFactory->GetInfo(); }
    const Info& GetInfo() override { return m_pFactory->GetInfo(); }

    // The factory's events: listening changes nothing of its value, so the read-only factory lends them.
    Core::IEventProvider& GetValueChangedEvent() override { return Writable().GetValueChangedEvent(); }
    Core::IEventProvider& GetBeginCaptureEvent() override { return Writable().GetBeginCaptureEvent(); }
    Core::IEventProvider& GetEndCaptureEvent() override { return Writable().GetEndCaptureEvent(); }
    bool IsCaptured() const override { return m_pFactory->IsCaptured(); }

protected:
    Factory& Writable() const { return const_cast<Factory&>(*m_pFactory); }

private:
    void FreeCopy() const
    {
        if constexpr (std::is_pointer<T>::value)
            delete[] m_Copy;
        else
            delete m_Copy;
        m_Copy = nullptr;
    }

    static const char* FactoryDefaultValue(const DataModel::Objects::IConstStringInfo& info)
    {
        return info.GetDefaultValue();
    }
    static const Math::IFunction& FactoryDefaultValue(const DataModel::Objects::IConstCurveInfo& info)
    {
        return info.GetDefaultCurve();
    }
    static const Math::IBinaryFunction& FactoryDefaultValue(const DataModel::Objects::IConstSurfaceInfo& info)
    {
        return info.GetDefaultSurface();
    }
    static const DataModel::Objects::IDynamicPropertyValue& FactoryDefaultValue(
        const DataModel::Objects::IConstCustomPropertyInfo& info)
    {
        return info.GetDefaultValue();
    }

    const Factory* m_pFactory;
    mutable Copy m_Copy;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
