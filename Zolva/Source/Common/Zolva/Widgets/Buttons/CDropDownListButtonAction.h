#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Flags/CEnable.h"
#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/DataModel/Controls/CParamTextViewer.h"
#include "Zolva/DataModel/Objects/Actions/CActionInfo.h"
#include "Zolva/DataModel/Objects/Actions/CActionRunState.h"
#include "Zolva/DataModel/Objects/Actions/IConstAction.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/Widgets/WidgetsForward.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The action of menu buttons: executing it pops up, at the centre of the owning widget, a menu listing every
// position of the parameter as text (formatted like the parameter by the text viewer), the current one checked,
// and sets the parameter to the chosen entry. The popup is one gesture of the parameter control, chosen or
// dismissed. Nothing pops up without a hosting view or on a continuous parameter. Of n entries, entry i stands
// for position i / (n - 1); a parameter with a single position lists its one value, at position 0, and choosing it
// sets position 0.
//
// The running state nests: an execution inside the popup only deepens it. The owner is the widget the action
// belongs to, which outlives it; the parameter is never owned. GUI thread only; the popup runs modally inside
// Execute.
class CDropDownListButtonAction : public virtual Objects::IConstAction, public Core::CEnable
{
public:
    // Without owner (nothing pops up) until SetOwner.
    explicit CDropDownListButtonAction(Objects::ICaptureParam& placeholder);
    ~CDropDownListButtonAction() override;

    CDropDownListButtonAction(const CDropDownListButtonAction&) = delete;
    CDropDownListButtonAction& operator=(const CDropDownListButtonAction&) = delete;

    using Core::CEnable::GetEnabledChangedEvent;
    using Core::CEnable::IsEnabled;
    Objects::IConstActionInfo& GetInfo() override { return m_Info; }
    void Execute() override;
    bool IsRunning() const override { return m_RunState.IsRunning(); }
    Core::IEventProvider& GetRunningChangedEvent() override { return m_RunState.GetRunningChangedEvent(); }

    // Appends one entry per position of the parameter (the effective positions count n, with the positions zoom),
    // named by the text viewer after the value of that position, and checks the entry of the current position;
    // answers n. A continuous parameter (n <= 0) adds nothing.
    int FillMenu(GUI::CMenuBase& menu);
    // The widget the menu pops up over (its hosting view, its centre); null: none.
    void SetOwner(GUI::ILightWidget* owner) { m_pOwner = owner; }
    Controls::CParamControl& GetParamControl() { return m_Control; }
    // The viewer that names the entries; its format is the skin's.
    Controls::CParamTextViewer& GetTextViewer() { return m_TextViewer; }

private:
    // The popup of one execution.
    void ShowMenu();

    Objects::CActionInfo m_Info;
    Objects::CCaptureParam m_TextParam;
    Objects::CActionRunState m_RunState;
    GUI::ILightWidget* m_pOwner;
    Controls::CParamControl m_Control;
    Controls::CParamTextViewer m_TextViewer;
    Core::TCommand<CDropDownListButtonAction> m_ShowMenu;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
