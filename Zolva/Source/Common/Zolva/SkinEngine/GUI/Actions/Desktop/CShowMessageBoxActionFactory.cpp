/*
 * Turns named attributes into a configured CShowMessageBoxAction. Keywords become numbers by their
 * position in fixed tables, so the order of the entries matters. Labels and action ids are stored
 * under the same button index, and the ids stay unresolved until the action's Connect.
 */
#include "Zolva/SkinEngine/GUI/Actions/Desktop/CShowMessageBoxActionFactory.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionRules.h"
#include "Zolva/SkinEngine/GUI/Actions/Desktop/CShowMessageBoxAction.h"

#include <cstring>

namespace Zolva {
namespace AppEngine {

namespace {

// The position is the number SetStyle takes: "warning" gives 3.
const char* const s_MessageBoxStyles[] = {"none", "info", "error", "warning"};
const char* const s_MessageBoxButtons[] = {"button0", "button1", "button2", "button3"};
const char* const s_MessageBoxButtonActions[] = {"button0_action_id", "button1_action_id", "button2_action_id",
                                                 "button3_action_id"};

// The index of the text in the list, or -1.
int MessageBoxKeywordIndex(const char* text, const char* const* keywords, int count)
{
    // A null text, as from an absent attribute, skips the loop and gives -1.
    for (int i = 0; text && i < count; ++i)
    {
        if (std::strcmp(text, keywords[i]) == 0)
            return i;
    }
    return -1;
}

} // namespace

ICustomAction* CShowMessageBoxActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes) const
{
    CShowMessageBoxAction* action = new CShowMessageBoxAction();
    action->SetTitle(BuiltInActionRules::ReadText(attributes, "title").GetString());
    action->SetMessage(BuiltInActionRules::ReadText(attributes, "message").GetString());
    const int style = MessageBoxKeywordIndex(attributes.GetValue("style"), s_MessageBoxStyles, 4);
    action->SetStyle(style < 0 ? 0 : style);
    action->SetTimeOut(Containers::GetIntAttribute(attributes, "timeout", -1));
    for (const char* name : s_MessageBoxButtons)
    {
        const char* label = attributes.GetValue(name);
        // Button indices must have no gaps: with "button0" and "button2" but no "button1", the box
        // gets one button.
        if (!label)
            break;
        action->AddButton(label);
    }
    // Ids are stored for all four indices, even without a label; Connect resolves just those below
    // the button count.
    for (int i = 0; i < CShowMessageBoxAction::MaxButtons; ++i)
        action->SetButtonActionId(
            i, BuiltInActionRules::ReadText(attributes, s_MessageBoxButtonActions[i]).GetString());
    action->SetCloseButton(MessageBoxKeywordIndex(attributes.GetValue("close_button"), s_MessageBoxButtons, 4));
    action->SetResultParamId(BuiltInActionRules::ReadText(attributes, "result_param_id").GetString());
    return action;
}

} // namespace AppEngine
} // namespace Zolva
