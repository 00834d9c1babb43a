#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"

#include <CoreFoundation/CFBase.h>

namespace Zolva {
namespace Graphics {

// A native object (bitmap context, image, cursor) shared by several framework objects, with a share count.
// Created with a count of 1; every new sharer calls AddShare, every sharer that goes calls Release. The record
// event is notified on every change of the count. Not synchronised: one thread at a time.
class CSharedNativeRecord
{
public:
    // How an owned native object is given back when the last share goes: CFRelease for CoreFoundation-type
    // objects; objects of the object runtime (cursors) come with a function that sends them -release.
    typedef void (*ReleaseFunction)(CFTypeRef native);

    CSharedNativeRecord(CFTypeRef native, bool owner, ReleaseFunction release = &CFRelease);

    CSharedNativeRecord(const CSharedNativeRecord&) = delete;
    CSharedNativeRecord& operator=(const CSharedNativeRecord&) = delete;

    CFTypeRef GetNative() const { return m_Native; }
    void SetNative(CFTypeRef native) { m_Native = native; }
    bool IsOwner() const { return m_Owner; }
    int GetShareCount() const { return m_ShareCount; }
    Core::CEventProvider& GetRecordEvent() { return m_RecordEvent; }

    // Count + 1, event notified.
    void AddShare();
    // Takes a share of the record (null: nothing) and returns it.
    static CSharedNativeRecord* Share(CSharedNativeRecord* record)
    {
        if (record)
            record->AddShare();
        return record;
    }
    // The native object of a record as its type, null for no record.
    template <class T>
    static T GetNativeAs(const CSharedNativeRecord* record)
    {
        return record ? static_cast<T>(const_cast<void*>(record->GetNative())) : nullptr;
    }
    static int GetShareCount(const CSharedNativeRecord* record) { return record ? record->GetShareCount() : 0; }
    // A new sharer of class C on the record; without a record, one over a fresh record of a null native N.
    template <class C, class N>
    static C* NewSharer(CSharedNativeRecord* record)
    {
        return record ? new C(record) : new C(static_cast<N>(nullptr));
    }
    // Count − 1, event notified; at 0 the native object is released with the record's release function (when
    // owned and not null) and the record deleted. Null does nothing.
    static void Release(CSharedNativeRecord* record);

private:
    ~CSharedNativeRecord();

    bool m_Owner;
    Core::CEventProvider m_RecordEvent;
    CFTypeRef m_Native;
    int m_ShareCount;
    ReleaseFunction m_Release;
};

} // namespace Graphics
} // namespace Zolva
