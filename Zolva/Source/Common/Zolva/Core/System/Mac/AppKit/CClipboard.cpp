/*
 * Implements the clipboard on an NSPasteboard by sending Objective-C messages from C++. Each
 * operation first asks GetPasteboard for the pasteboard and returns early when there is none;
 * those that create or fetch Objective-C objects then open a CAutoreleaseScope, which frees the
 * temporaries on return. An object that has to leave that scope must be retained first, as happens
 * for the results of GetData and CreateFormatsIterator. The pasteboard itself is retained from
 * construction to destruction.
 */
#include "Zolva/Core/System/CClipboard.h"

#include "Zolva/Core/System/Mac/AppKit/COSXClipboardFormatsIter.h"
#include "Zolva/Core/System/Mac/CNSDataBuffer.h"

#include <AppKit/NSApplication.h>
#include <AppKit/NSPasteboard.h>
#include <CocoaStandIn/MessageSend.h>
#include <Foundation/Foundation.h>

#include <cstring>

namespace Zolva {
namespace System {

namespace {

// An autorelease pool for the length of a block, after making sure the application framework is loaded.
class CAutoreleaseScope
{
public:
    CAutoreleaseScope()
    {
        NSApplicationLoad();
        m_Pool = ObjCSend(ObjCSend(objc_getClass("NSAutoreleasePool"), "alloc"), "init");
    }
    ~CAutoreleaseScope() { ObjCSend<void>(m_Pool, "release"); }

    CAutoreleaseScope(const CAutoreleaseScope&) = delete;
    CAutoreleaseScope& operator=(const CAutoreleaseScope&) = delete;

private:
    id m_Pool;
};

// An autoreleased string of the UTF-8 text; nil for a null or invalid text.
id MakeString(const char* text)
{
    return text ? ObjCSend<id, const char*>(objc_getClass("NSString"), "stringWithUTF8String:", text) : nil;
}

// Whether the array of strings holds one with the text.
bool ContainsString(id strings, const char* text)
{
    // A nil array answers 0 to count, so a pasteboard without types holds nothing.
    const NSUInteger count = ObjCSend<NSUInteger>(strings, "count");
    for (NSUInteger i = 0; i < count; ++i)
    {
        const id entry = ObjCSend<id, NSUInteger>(strings, "objectAtIndex:", i);
        // Skips entries that are not strings, which need not understand UTF8String.
        if (!entry || !ObjCSend<BOOL, Class>(entry, "isKindOfClass:", objc_getClass("NSString")))
            continue;
        const char* entryText = ObjCSend<const char*>(entry, "UTF8String");
        if (entryText && std::strcmp(entryText, text) == 0)
            return true;
    }
    return false;
}

} // namespace

CClipboard& CClipboard::GetInstance()
{
    static CClipboard s_Instance;
    return s_Instance;
}

CClipboard::CClipboard(objc_object* pasteboard) : m_pPasteboard(nullptr)
{
    // Without a pasteboard from the caller, the object uses the system-wide general one. Sending
    // to a missing class yields nil, which leaves m_pPasteboard null.
    if (!pasteboard)
        pasteboard = ObjCSend(objc_getClass("NSPasteboard"), "generalPasteboard");
    if (pasteboard)
        m_pPasteboard = ObjCSend(pasteboard, "retain");
}

CClipboard::~CClipboard()
{
    if (m_pPasteboard)
        ObjCSend<void>(m_pPasteboard, "release");
}

objc_object* CClipboard::GetPasteboard() const
{
    // The class is looked up at each call and the stored object checked against it, so callers get
    // either a real pasteboard or null, and null means there is nothing to work on.
    const Class pasteboardClass = objc_getClass("NSPasteboard");
    if (!m_pPasteboard || !pasteboardClass)
        return nullptr;
    return ObjCSend<BOOL, Class>(m_pPasteboard, "isKindOfClass:", pasteboardClass) ? m_pPasteboard : nullptr;
}

void CClipboard::Clear()
{
    const id pasteboard = GetPasteboard();
    if (!pasteboard)
        return;
    CAutoreleaseScope pool;
    // Declaring an empty list of types replaces the old list and drops its data, which empties the
    // pasteboard.
    const id noTypes = ObjCSend<id, const id*, NSUInteger>(objc_getClass("NSArray"), "arrayWithObjects:count:",
                                                           nullptr, 0);
    ObjCSend<NSInteger, id, id>(pasteboard, "declareTypes:owner:", noTypes, nil);
}

bool CClipboard::SetData(const void* data, unsigned size, const char* format)
{
    const id pasteboard = GetPasteboard();
    // Null data with size 0 passes and stores an empty entry; null data with size 4 is refused,
    // since dataWithBytes would read through the pointer.
    if (!pasteboard || !format || (!data && size > 0))
        return false;
    CAutoreleaseScope pool;
    const id type = MakeString(format);
    if (!type)
        return false;
    // A type must be declared before data is set for it. addTypes keeps the types already there,
    // whereas declareTypes, used in Clear, would wipe them.
    if (!ContainsString(ObjCSend(pasteboard, "types"), format))
    {
        const id types = ObjCSend<id, const id*, NSUInteger>(objc_getClass("NSArray"), "arrayWithObjects:count:",
                                                             &type, 1);
        ObjCSend<NSInteger, id, id>(pasteboard, "addTypes:owner:", types, nil);
    }
    // dataWithBytes copies, so the caller may free its buffer as soon as SetData returns.
    const id bytes = ObjCSend<id, const void*, NSUInteger>(objc_getClass("NSData"), "dataWithBytes:length:", data,
                                                           static_cast<NSUInteger>(size));
    return bytes && ObjCSend<BOOL, id, id>(pasteboard, "setData:forType:", bytes, type);
}

bool CClipboard::HasFormat(const char* format) const
{
    const id pasteboard = GetPasteboard();
    if (!pasteboard || !format)
        return false;
    CAutoreleaseScope pool;
    return ContainsString(ObjCSend(pasteboard, "types"), format);
}

int CClipboard::GetChangeCount() const
{
    const id pasteboard = GetPasteboard();
    if (!pasteboard)
        return -1;
    return static_cast<int>(ObjCSend<NSInteger>(pasteboard, "changeCount"));
}

Zolva::Core::IConstBuffer* CClipboard::GetData(const char* format) const
{
    const id pasteboard = GetPasteboard();
    if (!pasteboard || !format)
        return nullptr;
    CAutoreleaseScope pool;
    // A format that is not valid UTF-8 gives a nil type, which ends in a null result without a
    // query.
    const id type = MakeString(format);
    const id data = type ? ObjCSend<id, id>(pasteboard, "dataForType:", type) : nil;
    // The buffer retains the data, so it outlives the pool.
    return data ? new CNSDataBuffer(data) : nullptr;
}

Zolva::Containers::IConstValueIterator<char const*>* CClipboard::CreateFormatsIterator() const
{
    const id pasteboard = GetPasteboard();
    if (!pasteboard)
        return nullptr;
    CAutoreleaseScope pool;
    const id types = ObjCSend(pasteboard, "types");
    // The iterator retains the array, so it outlives the pool.
    return types ? new COSXClipboardFormatsIter(types) : nullptr;
}

} // namespace System
} // namespace Zolva
