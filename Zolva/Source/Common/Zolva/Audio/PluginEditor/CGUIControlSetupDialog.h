#pragma once

#include "Zolva/Audio/Plugin/IConstMIDICCMessage.h"
#include "Zolva/Audio/Plugin/IMIDICCSetting.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDILearner.h"
#include "Zolva/Core/Core/Capture/ICapture.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"
#include "Zolva/GUI/LightWidgets/CLightWidgetAdapter.h"
#include "Zolva/GUI/Widgets/CWidgetEventsTarget.h"
#include "Zolva/GUI/Windows/CWindow.h"
#include "Zolva/Graphics/Fonts/CFont.h"
#include "Zolva/SkinEngine/Model/CSkinModel.h"

#include <memory>
#include <vector>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {
class CGUIParamTextControl;
} // namespace GUIWidgets
} // namespace DataModel
namespace GUI {
class CCursor;
class CWidget;
class CWidgetLayoutCell;
} // namespace GUI
namespace Layout {
class CTableLayoutCell;
} // namespace Layout
namespace Audio {
namespace Plugin {

// The small floating panel that edits the MIDI mapping and the automation flag of one parameter, live: MIDI on or
// off, channel and CC number, a "Learn" toggle that takes both from the next received CC message, the response
// curve, the value range and, for output parameters, the automation flag. There is no Ok or Cancel: every change
// goes straight into the setting, and the panel stays open beside the editor until the user closes it.
//
// The fields are named parameters of a private skin model ("automationEnabled" on outputs, "midiEnabled",
// "channel", "number", "curve", "min", "max", "learn"), created once by the constructor; the native window and its
// content are built each time the panel opens (OnCreate) and torn down when it closes (OnDestroy). Every gesture
// on a control is bracketed by the editor's capture and notifies the edit event first.
//
// The setting, the last message, the parameter's descriptor and the editor's capture are not owned and must
// outlive the dialog. GUI thread only.
class CGUIControlSetupDialog : public GUI::CWindow, public GUI::CWidgetEventsTarget
{
public:
    // Registers the named parameters; creates no native window.
    CGUIControlSetupDialog(IMIDICCSetting& setting, IConstMIDICCMessage& lastMessage,
                           const DataModel::Objects::IConstParamInfo& paramInfo, Core::ICapture& editorCapture,
                           bool output);
    // Disconnects the model, stops learning and tears the content down before the members go.
    ~CGUIControlSetupDialog() override;

    CGUIControlSetupDialog(const CGUIControlSetupDialog&) = delete;
    CGUIControlSetupDialog& operator=(const CGUIControlSetupDialog&) = delete;

    // A titled, closable utility panel without miniaturise and zoom buttons.
    bool CreateNative(NSWindow* parent) override;
    GUI::IWidgetEventsTarget& GetWidgetEventsTarget() override { return *this; }
    // Closes on Escape, titles the panel and builds its content; false without content widget.
    bool OnCreate(const GUI::IEvent& event) override;
    // Stops learning and tears the content down; the model and its parameters stay for the next opening.
    void OnDestroy(const GUI::IEvent& event) override;
    using GUI::CWindow::OnDestroy;

    // Relays the control's gestures to the editor's capture and the edit event.
    void WatchCapture(Core::IConstCapture& capture);
    void UnwatchCaptures();

    // Notified at the start of every gesture on one of the panel's controls.
    Core::IEventProvider& GetEditEvent() { return m_EditEvent; }
    AppEngine::CSkinModel& GetModel() { return m_Model; }
    CMIDILearner& GetLearner() { return m_Learner; }
    GUI::CLightWidgetAdapter& GetContent() { return m_Content; }
    // The native controls of the open panel, in column order (for tests).
    const std::vector<std::unique_ptr<GUI::CWidget>>& GetControls() const { return m_Controls; }
    // The minimum and maximum text controls of the open panel (for tests).
    const std::vector<DataModel::GUIWidgets::CGUIParamTextControl*>& GetRangeTexts() const { return m_RangeTexts; }

private:
    void AddHeader(Layout::CTableLayoutCell& table, const char* caption, const char* subCaption,
                   bool regularSubCaption);
    GUI::CWidget* AddControl(Layout::CTableLayoutCell& table, GUI::CWidget* control, Core::IConstCapture& capture);
    void AddRangeText(Layout::CTableLayoutCell& table, DataModel::Objects::ICaptureParam& param);
    void ClearContent();
    void OnBeginRelay() { m_pEditorCapture->BeginCapture(); }
    void OnEndRelay() { m_pEditorCapture->EndCapture(); }

    [[maybe_unused]] IConstMIDICCMessage& m_LastMessage;
    [[maybe_unused]] IMIDICCSetting& m_Setting;
    const DataModel::Objects::IConstParamInfo& m_ParamInfo;
    Core::ICapture* m_pEditorCapture;
    bool m_IsOutput;
    AppEngine::CSkinModel m_Model;
    CMIDILearner m_Learner;
    GUI::CLightWidgetAdapter m_Content;
    std::vector<std::unique_ptr<GUI::CWidget>> m_Controls;
    std::vector<DataModel::GUIWidgets::CGUIParamTextControl*> m_RangeTexts;
    Core::TCommand<CGUIControlSetupDialog> m_BeginRelay;
    Core::TCommand<CGUIControlSetupDialog> m_EndRelay;
    std::vector<Core::IConstCapture*> m_WatchedCaptures;
    Core::CEventProvider m_EditEvent;
    Core::TCommand<Core::CEventProvider> m_EditRelay;
    std::unique_ptr<GUI::CWidgetLayoutCell> m_pLayout;
    std::unique_ptr<GUI::CCursor> m_pResizeCursor;
    Graphics::CFont m_RegularFont;
    Graphics::CFont m_BoldFont;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
