#pragma once

#include "Zolva/Audio/Plugin/CaptureFactories/TMTRefCountCaptureObjectFactory.h"
#include "Zolva/Core/Containers/IConstVector.h"
#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/Core/Core/TNCDynamicVector.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The input factories of one kind of a DSP core (strings, curves, surfaces or custom properties), one per input
// object, seen from outside as a list of writable TICaptureObjectFactory. Built once at its final size; the
// factories are never copied or moved afterwards.
template <class T, class Info, class InfoClass>
class TMTRefCountCaptureObjectFactories
    : public CoreUtilities::TDynamicCollection<TMTRefCountCaptureObjectFactory<T, Info, InfoClass>,
                                               DataModel::TICaptureObjectFactory<T, Info>,
                                               Containers::IVector<DataModel::TICaptureObjectFactory<T, Info>>,
                                               Core::TNCDynamicVector<TMTRefCountCaptureObjectFactory<T, Info, InfoClass>>>
{
public:
    typedef TMTRefCountCaptureObjectFactory<T, Info, InfoClass> Factory;
    typedef typename Factory::Item Item;

    // No factories.
    TMTRefCountCaptureObjectFactories() : m_pLock(nullptr) {}

    // One factory per descriptor, in order: a copy of the descriptor, the descriptor's default value as the first
    // item (set before the lock, so it takes none), then the shared value lock.
    TMTRefCountCaptureObjectFactories(const Containers::IConstVector<Info>& descriptors, System::CCriticalSection& lock)
        : m_pLock(&lock)
    {
        const int count = descriptors.GetCount();
        this->m_Vector.Resize(count, true);
        for (int i = 0; i < count; ++i)
        {
            Factory& factory = this->m_Vector[i];
            factory.GetDescriptor() = descriptors.GetItem(i);
            factory.SetValue(GetDescriptorDefault(factory.GetInfo()));
            factory.SetValueLock(&lock);
        }
    }

    TMTRefCountCaptureObjectFactories(const TMTRefCountCaptureObjectFactories&) = delete;
    TMTRefCountCaptureObjectFactories& operator=(const TMTRefCountCaptureObjectFactories&) = delete;

    Factory& GetFactory(int index) { return this->m_Vector[index]; }

    // The audio-side reader, once per block. Takes the shared value lock without waiting (false, and nothing
    // taken, when a writer holds it: the caller retries at the next block); then for each factory whose changed
    // flag is set adds a reference to its current item, hands it to take(index, item), which keeps that
    // reference (and releases the item it replaces), and clears the flag. Neither allocates nor frees: the
    // factory still holds every item handed out. Take must not block.
    template <class Take>
    bool TakeChangedItems(Take&& take)
    {
        const int count = this->m_Vector.GetCount();
        if (count == 0)
            return true;
        if (!m_pLock->TryLock())
            return false;
        for (int i = 0; i < count; ++i)
        {
            Factory& factory = this->m_Vector[i];
            if (!factory.IsChanged())
                continue;
            Item* item = factory.GetValueItem();
            item->AddRef();
            take(i, *item);
            factory.ClearChanged();
        }
        m_pLock->Unlock();
        return true;
    }

    // Runs a release pass on every factory (the instance's release timer and shutdown).
    void ReleaseUnusedValues()
    {
        const int count = this->m_Vector.GetCount();
        for (int i = 0; i < count; ++i)
            this->m_Vector[i].ReleaseUnusedValues();
    }

    // Binds every factory to the release thread, or unbinds them.
    void SetReleaseThread(System::CThread::Handle thread, bool bound)
    {
        const int count = this->m_Vector.GetCount();
        for (int i = 0; i < count; ++i)
            this->m_Vector[i].SetReleaseThread(thread, bound);
    }

private:
    // The value lock shared by all factories; null without factories.
    System::CCriticalSection* m_pLock;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
