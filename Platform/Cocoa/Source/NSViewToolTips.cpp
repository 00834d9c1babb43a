/*
 * Keeps the tooltip rectangles of views in a side table keyed by view, and adds the methods that
 * fill it to a class. Each added rectangle gets a tag; a lookup by point finds the rectangle there
 * and asks its owner for the text. One mutex guards both the table and the tag counter. Views are
 * keys without being retained, so ForgetToolTips has to run before a view is gone, or a new object
 * at the same address would inherit its entries.
 */
#include "AppKit/NSView.h"
#include "CocoaStandIn/ToolTips.h"
#include "StandIn.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace CocoaStandIn {

namespace {

struct SToolTip
{
    NSToolTipTag m_Tag;
    NSRect m_Rect;
    id m_Owner; // not retained
    void* m_UserData;
};

std::mutex s_Mutex;
std::map<id, std::vector<SToolTip>> s_ToolTips;
NSToolTipTag s_LastTag = 0;

NSToolTipTag AddToolTipRect(id self, SEL, NSRect rect, id owner, void* userData)
{
    if (!owner)
    {
        Report("-[NSView addToolTipRect:owner:userData:] without an owner");
        return 0;
    }
    std::lock_guard<std::mutex> lock(s_Mutex);
    // Tags are counted over all views from 1, which leaves 0 free to mean that nothing was added.
    const NSToolTipTag tag = ++s_LastTag;
    // Contains needs a non-negative size: x 10 with width -4 is stored as x 6 with width 4.
    s_ToolTips[self].push_back(SToolTip{tag, CGRectStandardize(rect), owner, userData});
    return tag;
}

void RemoveToolTip(id self, SEL, NSToolTipTag tag)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    const auto found = s_ToolTips.find(self);
    if (found == s_ToolTips.end())
        return;
    std::vector<SToolTip>& tips = found->second;
    tips.erase(std::remove_if(tips.begin(), tips.end(), [tag](const SToolTip& tip) { return tip.m_Tag == tag; }),
               tips.end());
    if (tips.empty())
        s_ToolTips.erase(found);
}

void RemoveAllToolTips(id self, SEL)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    s_ToolTips.erase(self);
}

// The far edges are excluded, so of two rectangles that touch, a point on the shared edge belongs
// to one.
bool Contains(const NSRect& rect, NSPoint point)
{
    return point.x >= rect.origin.x && point.x < rect.origin.x + rect.size.width && point.y >= rect.origin.y &&
           point.y < rect.origin.y + rect.size.height;
}

} // namespace

void AddToolTipMethods(Class cls)
{
    class_addMethod(cls, sel_registerName("addToolTipRect:owner:userData:"), ObjCMethod(AddToolTipRect),
                    "l@:" COCOA_STANDIN_RECT_ENCODING "@^v");
    class_addMethod(cls, sel_registerName("removeToolTip:"), ObjCMethod(RemoveToolTip), "v@:l");
    class_addMethod(cls, sel_registerName("removeAllToolTips"), ObjCMethod(RemoveAllToolTips), "v@:");
}

void ForgetToolTips(id view)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    s_ToolTips.erase(view);
}

} // namespace CocoaStandIn

using namespace CocoaStandIn;

extern "C" id CocoaStandInToolTipAt(id view, NSPoint point)
{
    if (!IsView(view) || ObjCSend<BOOL>(view, "isHiddenOrHasHiddenAncestor"))
        return nil;
    // A copy outlives the lock. The owner is called without it, because an owner that adds or
    // removes tooltips would lock the non-recursive mutex again.
    SToolTip hit = {};
    {
        std::lock_guard<std::mutex> lock(s_Mutex);
        const auto found = s_ToolTips.find(view);
        if (found == s_ToolTips.end())
            return nil;
        const std::vector<SToolTip>& tips = found->second;
        // The search runs from the newest entry back, so where rectangles overlap the last one
        // added wins.
        const auto last = std::find_if(tips.rbegin(), tips.rend(),
                                       [point](const SToolTip& tip) { return Contains(tip.m_Rect, point); });
        if (last == tips.rend())
            return nil;
        hit = *last;
    }
    const SEL selector = sel_registerName("view:stringForToolTip:point:userData:");
    if (!class_respondsToSelector(object_getClass(hit.m_Owner), selector))
    {
        Report("the tooltip owner %s does not answer -view:stringForToolTip:point:userData:",
               object_getClassName(hit.m_Owner));
        return nil;
    }
    return ObjCSend<id, id, NSToolTipTag, NSPoint, void*>(hit.m_Owner, selector, view, hit.m_Tag, point,
                                                         hit.m_UserData);
}

// Returns the full count even when capacity is smaller, so a caller can pass 0 first and then size
// its arrays.
extern "C" NSUInteger CocoaStandInGetToolTipRects(id view, NSRect* rects, NSInteger* tags, NSUInteger capacity)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    const auto found = s_ToolTips.find(view);
    if (found == s_ToolTips.end())
        return 0;
    const std::vector<SToolTip>& tips = found->second;
    for (NSUInteger i = 0; i < tips.size() && i < capacity; ++i)
    {
        if (rects)
            rects[i] = tips[i].m_Rect;
        if (tags)
            tags[i] = tips[i].m_Tag;
    }
    return tips.size();
}
