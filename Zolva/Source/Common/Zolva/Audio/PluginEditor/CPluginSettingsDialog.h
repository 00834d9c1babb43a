#pragma once

#include "Zolva/Audio/PluginEditor/CGeneralSettingsPane.h"
#include "Zolva/Audio/PluginEditor/CMIDICCSettingsPane.h"
#include "Zolva/Audio/Plugin/IMIDICCSetting.h"
#include "Zolva/Audio/Plugin/Settings/CConstParamsView.h"
#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Values/TValue.h"
#include "Zolva/Core/Serialization/ISerializable.h"
#include "Zolva/DataModel/CCaptureText.h"
#include "Zolva/GUI/Widgets/CButton.h"
#include "Zolva/GUI/Widgets/CTabWidget.h"
#include "Zolva/GUI/Widgets/CWidgetEventsTarget.h"
#include "Zolva/GUI/Windows/CWindow.h"

#include <memory>

namespace Zolva {
namespace Audio {
namespace Plugin {

class IConstMIDICCMessage;

// The modal settings dialog behind the main menu's "Preset Settings..." and "Global Settings...": the tabs
// "General" (skin file, and the preset's "Use global skin" or the global output data refresh rate) and the MIDI
// control tabs, with "Ok" and "Cancel". It edits the values it is given (the editor's private copies); nothing
// reaches the plug-in until the editor applies them after Ok. "Cancel", the close button and Escape end the dialog
// without Ok. Its own state is the tab shown last ("v" and "tab"), which the editor keeps per mode.
//
// The mode follows the optional values: a refresh rate makes it the global settings dialog, the use-global values
// the current preset's. The arguments are not owned and outlive the dialog. GUI thread only.
class CPluginSettingsDialog : public Serialization::ISerializable, public GUI::CWindow, public GUI::CWidgetEventsTarget
{
public:
    CPluginSettingsDialog(IConstMIDICCMessage& lastMessage, DataModel::CCaptureText& skinFile,
                          CConstParamsView& inputParams, Containers::IVector<IMIDICCSetting>& inputSettings,
                          CConstParamsView& outputParams, Containers::IVector<IMIDICCSetting>& outputSettings,
                          Core::TValue<double>* refreshRate, Core::TValue<bool>* useGlobalSkin,
                          Core::TValue<bool>* inputUseGlobal, Core::TValue<bool>* outputUseGlobal);
    // Closes a window still open, then removes the button listeners.
    ~CPluginSettingsDialog() override;
    CPluginSettingsDialog(const CPluginSettingsDialog&) = delete;
    CPluginSettingsDialog& operator=(const CPluginSettingsDialog&) = delete;

    // A titled, closable standard window.
    bool CreateNative(NSWindow* parent) override;
    GUI::IWidgetEventsTarget& GetWidgetEventsTarget() override { return *this; }
    // Builds the tabs and the buttons; false without content widget.
    bool OnCreate(const GUI::IEvent& event) override;
    // The window goes: the tabs are removed (their panes clear their content).
    void OnDestroy(const GUI::IEvent& event) override;
    using GUI::CWindow::OnDestroy;
    void ClearTabs();

    // Runs the window modally; true when it was closed with "Ok".
    bool Run();
    // "v" (0) and "tab" (the selected tab).
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Selects the stored tab; false (the first tab stays selected) unless both "v" and "tab" were read.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    void OnOk();
    void OnCancel();

    bool GetResult() const { return m_Result; }
    GUI::Widgets::CTabWidget& GetTabs() { return m_Tabs; }
    CGeneralSettingsPane& GetGeneralPane() { return m_GeneralPane; }
    CMIDICCSettingsPane& GetInputPane() { return m_InputPane; }
    CMIDICCSettingsPane& GetOutputPane() { return m_OutputPane; }
    GUI::Widgets::CButton& GetOkButton() { return m_OkButton; }
    GUI::Widgets::CButton& GetCancelButton() { return m_CancelButton; }

private:
    // The tabs, the panes and the buttons in the window's content; false without content widget.
    bool BuildContent();

    std::unique_ptr<Core::TCommand<CPluginSettingsDialog>> m_pOkListener;
    std::unique_ptr<Core::TCommand<CPluginSettingsDialog>> m_pCancelListener;
    GUI::Widgets::CTabWidget m_Tabs;
    CGeneralSettingsPane m_GeneralPane;
    CMIDICCSettingsPane m_InputPane;
    CMIDICCSettingsPane m_OutputPane;
    Containers::IVector<IMIDICCSetting>& m_InputSettings;
    Containers::IVector<IMIDICCSetting>& m_OutputSettings;
    GUI::Widgets::CButton m_OkButton;
    GUI::Widgets::CButton m_CancelButton;
    bool m_Result;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
