/*
 * Answers menu tracking and panels from two first-in, first-out queues filled in advance, in place
 * of a person. The C functions at the end append; TrackMenu and TakePanelAnswer take the front
 * entry, so answers must be queued in the order in which they will be asked for. An exhausted
 * queue counts as a dismissal or cancel and is reported. The queues are shared by the whole
 * process and no lock guards them.
 */
#include "CocoaStandIn/Modal.h"
#include "StandIn.h"

#include <deque>
#include <string>
#include <vector>

namespace CocoaStandIn {

namespace {

// An entry is a path of item indices from the tracked menu downwards: {2, 0} opens the sub-menu of
// item 2 and chooses its item 0.
std::deque<std::vector<long>> s_MenuAnswers; // empty: dismiss

struct SPanelAnswer
{
    bool m_Confirm;
    std::string m_Path;
};
std::deque<SPanelAnswer> s_PanelAnswers;

} // namespace

bool CanChooseItem(id item)
{
    if (!item || ObjCSend<BOOL>(item, "isSeparatorItem") || ObjCSend<BOOL>(item, "hasSubmenu"))
        return false;
    const id menu = ObjCSend(item, "menu");
    // With automatic enabling the item's own isEnabled is not asked: the target must be set and
    // implement the action.
    if (menu && ObjCSend<BOOL>(menu, "autoenablesItems"))
    {
        const id target = ObjCSend(item, "target");
        const SEL action = ObjCSend<SEL>(item, "action");
        return target && action && class_respondsToSelector(object_getClass(target), action);
    }
    return ObjCSend<BOOL>(item, "isEnabled") != NO;
}

id TrackMenu(id menu)
{
    if (s_MenuAnswers.empty())
    {
        Report("menu tracking: no scripted menu answer is left, the menu is dismissed");
        return nil;
    }
    // Copied before the pop, which destroys the front entry; the answer is used up even when its
    // path does not fit the menu.
    const std::vector<long> path = s_MenuAnswers.front();
    s_MenuAnswers.pop_front();
    id current = menu;
    id item = nil;
    for (std::size_t step = 0; step < path.size(); ++step)
    {
        item = ObjCSend<id, NSInteger>(current, "itemAtIndex:", path[step]);
        if (!item)
        {
            Report("menu tracking: the menu has no item %ld, the menu is dismissed", path[step]);
            return nil;
        }
        if (step + 1 < path.size())
        {
            current = ObjCSend(item, "submenu");
            if (!current || !ObjCSend<BOOL>(item, "isEnabled"))
            {
                Report("menu tracking: item %ld opens no sub-menu, the menu is dismissed", path[step]);
                return nil;
            }
        }
    }
    if (item && !CanChooseItem(item))
    {
        Report("menu tracking: item %ld cannot be chosen, the menu is dismissed", path.back());
        return nil;
    }
    return item;
}

bool TakePanelAnswer(std::string& path)
{
    if (s_PanelAnswers.empty())
    {
        Report("panel: no scripted panel answer is left, the panel is cancelled");
        return false;
    }
    const SPanelAnswer answer = s_PanelAnswers.front();
    s_PanelAnswers.pop_front();
    path = answer.m_Path;
    return answer.m_Confirm;
}

void ClearScriptedAnswers()
{
    s_MenuAnswers.clear();
    s_PanelAnswers.clear();
}

} // namespace CocoaStandIn

extern "C" void CocoaStandInQueueMenuChoice(const long* indices, unsigned long count)
{
    // Null indices give an empty path whatever the count, which TrackMenu treats as a dismissal.
    CocoaStandIn::s_MenuAnswers.emplace_back(indices, indices ? indices + count : indices);
}

extern "C" void CocoaStandInQueueMenuDismiss(void)
{
    CocoaStandIn::s_MenuAnswers.emplace_back();
}

extern "C" void CocoaStandInQueuePanelAnswer(const char* path)
{
    CocoaStandIn::s_PanelAnswers.push_back({path != nullptr, path ? path : ""});
}

extern "C" unsigned long CocoaStandInPendingAnswers(void)
{
    return CocoaStandIn::s_MenuAnswers.size() + CocoaStandIn::s_PanelAnswers.size();
}
