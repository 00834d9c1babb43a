#pragma once

#include "Zolva/Audio/Plugin/CaptureFactories/TMTCaptureObjectFactory.h"
#include "Zolva/Core/Containers/IConstValueVector.h"
#include "Zolva/Core/Containers/IConstVector.h"
#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/Core/Core/IDirty.h"
#include "Zolva/Core/Core/TNCDynamicVector.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The output factories of one kind of a DSP core (strings, curves, surfaces or custom properties), one per output
// object, seen from outside as a read-only list of TIConstCaptureObjectFactory. Built once at its final size;
// the factories are never copied or moved afterwards (the vector does not copy its elements).
//
// Publication, run by the owner after processed blocks: under the shared value lock (on the audio thread taken
// with a try-lock, the whole step skipped when it is busy), the DSP core refreshes its outputs and
// PublishDirtyValues hands each dirty one to its factory by reference; then, outside the lock,
// NotifyChangedValues tells the listeners. Neither allocates nor waits.
template <class T, class Info, class InfoClass>
class TConstMTCaptureObjectFactories
    : public CoreUtilities::TDynamicCollection<TMTCaptureObjectFactory<T, Info, InfoClass>,
                                               DataModel::TIConstCaptureObjectFactory<T, Info>,
                                               Containers::IConstVector<DataModel::TIConstCaptureObjectFactory<T, Info>>,
                                               Core::TNCDynamicVector<TMTCaptureObjectFactory<T, Info, InfoClass>>>
{
public:
    typedef TMTCaptureObjectFactory<T, Info, InfoClass> Factory;

    // No factories.
    TConstMTCaptureObjectFactories() {}

    // One factory per descriptor, in order: a copy of the descriptor, a borrowed reference to value i (values
    // has as many entries as descriptors), changed set, and the shared value lock.
    TConstMTCaptureObjectFactories(const Containers::IConstVector<Info>& descriptors,
                                   const Containers::IConstValueVector<T>& values, System::CCriticalSection& lock)
    {
        const int count = descriptors.GetCount();
        this->m_Vector.Resize(count, true);
        for (int i = 0; i < count; ++i)
        {
            Factory& factory = this->m_Vector[i];
            factory.GetDescriptor() = descriptors.GetItem(i);
            factory.SetValueReference(values.GetValue(i));
            factory.SetValueLock(&lock);
        }
    }

    TConstMTCaptureObjectFactories(const TConstMTCaptureObjectFactories&) = delete;
    TConstMTCaptureObjectFactories& operator=(const TConstMTCaptureObjectFactories&) = delete;

    Factory& GetFactory(int index) { return this->m_Vector[index]; }

    // Owner, with the value lock held: for each output whose DSP-side dirty flag is set, clears the flag and
    // publishes value i by reference. values and dirty have one entry per factory.
    void PublishDirtyValues(const Containers::IConstValueVector<T>& values, Containers::IVector<Core::IDirty>& dirty)
    {
        const int count = this->m_Vector.GetCount();
        for (int i = 0; i < count; ++i)
        {
            Core::IDirty& flag = dirty.GetItem(i);
            if (!flag.IsDirty())
                continue;
            flag.ClearDirty();
            this->m_Vector[i].SetValueReference(values.GetValue(i));
        }
    }

    // Owner, outside the value lock, on the publishing thread: for each factory that changed since the last pass
    // or whose notification is still pending, clears the changed flag and notifies without waiting. A
    // notification that cannot run now stays pending for the next pass. True when none is left pending.
    bool NotifyChangedValues()
    {
        bool allNotified = true;
        const int count = this->m_Vector.GetCount();
        for (int i = 0; i < count; ++i)
        {
            Factory& factory = this->m_Vector[i];
            if (!factory.IsChanged() && !factory.IsNotificationPending())
                continue;
            factory.ClearChanged();
            if (!factory.TryNotifyValueChanged())
                allNotified = false;
        }
        return allNotified;
    }
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
