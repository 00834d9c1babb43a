/*
 * Steps an index through a retained array of pasteboard types. Moves go through MoveTo, which
 * keeps m_Index either a valid position or -1 and refreshes the copied text that GetCurrent
 * returns.
 */
#include "Zolva/Core/System/Mac/AppKit/COSXClipboardFormatsIter.h"

#include <CocoaStandIn/MessageSend.h>
#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>

namespace Zolva {
namespace System {

COSXClipboardFormatsIter::COSXClipboardFormatsIter(objc_object* types)
    : m_pTypes(types ? ObjCSend(types, "retain") : nullptr), m_Index(-1)
{
}

COSXClipboardFormatsIter::~COSXClipboardFormatsIter()
{
    if (m_pTypes)
        ObjCSend<void>(m_pTypes, "release");
}

bool COSXClipboardFormatsIter::IsAtEnd() const
{
    return m_Index == -1;
}

void COSXClipboardFormatsIter::MoveToEnd()
{
    MoveTo(-1);
}

void COSXClipboardFormatsIter::MoveToFirst()
{
    MoveTo(0);
}

void COSXClipboardFormatsIter::MoveToNext()
{
    // At the end, -1 + 1 would give 0 and start over, so the end stays the end until MoveToFirst.
    if (m_Index != -1)
        MoveTo(m_Index + 1);
}

const char* COSXClipboardFormatsIter::GetCurrent() const
{
    return m_Current.GetString();
}

void COSXClipboardFormatsIter::MoveTo(long index)
{
    m_Current.Clear();
    const NSUInteger count = m_pTypes ? ObjCSend<NSUInteger>(m_pTypes, "count") : 0;
    // With 2 types, a step from index 1 asks for 2, which is not below the count and becomes -1.
    if (index < 0 || static_cast<NSUInteger>(index) >= count)
    {
        m_Index = -1;
        return;
    }
    m_Index = index;
    const id type = ObjCSend<id, NSUInteger>(m_pTypes, "objectAtIndex:", static_cast<NSUInteger>(index));
    if (type && ObjCSend<BOOL, Class>(type, "isKindOfClass:", objc_getClass("NSString")))
        m_Current.Assign(ObjCSend<const char*>(type, "UTF8String"));
}

} // namespace System
} // namespace Zolva
