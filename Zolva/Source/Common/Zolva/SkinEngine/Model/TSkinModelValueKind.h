#pragma once

#include "Zolva/Core/Core/IRefreshTime.h"
#include "Zolva/Core/Core/Events/IValueChangedEventProvider.h"
#include "Zolva/SkinEngine/Model/CDerivedObjectsPublisher.h"
#include "Zolva/SkinEngine/Objects/TMultiFaceObject.h"

#include <type_traits>

namespace Zolva {
namespace AppEngine {

// The registration steps that the kinds of skin-model objects with a value share (see TSkinModelKind): the
// published object answers the value-changed face, the read-only face, the writable face when the object has one,
// and the refresh time of a timer proxy; there is no first derived creator; the other derived creator publishes
// the ".value_changed" event. A kind with more derived objects hides the steps it changes.
template <class ReadOnly, class Writable>
struct TSkinModelValueKind
{
    // A new published object over the object (not owned).
    template <class O>
    static Runtime::IDynamicObject* Publish(O* object)
    {
        constexpr bool writable = std::is_convertible<O*, Writable*>::value;
        constexpr bool refreshed = std::is_convertible<O*, Core::IRefreshTime*>::value;
        if constexpr (writable && refreshed)
            return new TMultiFaceObject<Core::IValueChangedEventProvider, ReadOnly, Writable, Core::IRefreshTime>(
                object);
        else if constexpr (writable)
            return new TMultiFaceObject<Core::IValueChangedEventProvider, ReadOnly, Writable>(object);
        else if constexpr (refreshed)
            return new TMultiFaceObject<Core::IValueChangedEventProvider, ReadOnly, Core::IRefreshTime>(object);
        else
            return new TMultiFaceObject<Core::IValueChangedEventProvider, ReadOnly>(object);
    }
    // The derived objects asked for before an owned object is adopted; false stops the registration.
    template <class O>
    static bool AddFirst(CDerivedObjectsPublisher&, O&, const char*, ISkinModelExposure*)
    {
        return true;
    }
    // The other derived objects; `writableSet` is set only by the model's plain parameter registration.
    template <class O>
    static bool AddOthers(CDerivedObjectsPublisher& derived, O& object, const char* id, ISkinModelExposure* required,
                          bool)
    {
        return derived.AddValueChangedEvent(id, object, required);
    }
    // Starts fetching the dictionary slots the registration will touch (nothing by default).
    static void Prefetch(const CDerivedObjectsPublisher&, const char*) {}
};

} // namespace AppEngine
} // namespace Zolva
