#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Flags/IEnable.h"
#include "Zolva/Core/Core/Values/TValue.h"
#include "Zolva/DataModel/CCaptureText.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/TCaptureValueWrapper.h"
#include "Zolva/GUI/LightWidgets/CLightWidgetAdapter.h"
#include "Zolva/GUI/LightWidgets/CTextLightWidget.h"
#include "Zolva/GUI/Widgets/CButton.h"
#include "Zolva/GUI/Widgets/CScrollablePane.h"
#include "Zolva/GUI/Widgets/CTextEditBoxBase.h"
#include "Zolva/GUI/Widgets/CWidgetEventsTarget.h"

#include <memory>
#include <vector>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {
class CGUISysParamCheckBox;
class CGUISysParamTextEditBox;
} // namespace GUIWidgets
namespace Objects {
class CMultipleCaptureParamLink;
} // namespace Objects
} // namespace DataModel
namespace Layout {
class CGroupLayoutCell;
} // namespace Layout
namespace Audio {
namespace Plugin {

// The "General" tab of the settings dialog: the skin file path with "Browse...", and either the preset's
// "Use global skin" check box, which disables the path field and "Browse..." while it is ticked (preset mode), or
// the output data refresh rate in Hz, 1 to 500 in whole numbers (global mode). The pane edits the values it is
// given, which the dialog's caller keeps alive and applies on Ok. Its content is built when its native view is
// created (when the tab is added) and cleared when that view goes. GUI thread only.
class CGeneralSettingsPane : public GUI::Widgets::CScrollablePane, public GUI::CWidgetEventsTarget
{
public:
    // A use-global-skin value makes the pane the preset mode's, a refresh-rate value the global mode's.
    CGeneralSettingsPane(DataModel::CCaptureText& skinFile, Core::TValue<bool>* useGlobalSkin,
                         Core::TValue<double>* refreshRate);
    ~CGeneralSettingsPane() override;
    CGeneralSettingsPane(const CGeneralSettingsPane&) = delete;
    CGeneralSettingsPane& operator=(const CGeneralSettingsPane&) = delete;

    GUI::IWidgetEventsTarget& GetWidgetEventsTarget() override { return *this; }
    using GUI::Widgets::CScrollablePane::OnCreate;
    // The pane's view exists: builds the content.
    bool OnCreate(const GUI::IEvent& event) override;
    // The pane's view goes: clears the content.
    void OnDestroy(const GUI::IEvent& event) override;
    using GUI::Widgets::CScrollablePane::OnDestroy;

    void BuildContent();
    void ClearContent();
    // "Browse...": a file dialog for a skin file, preselecting the path field's file when it exists; the chosen
    // file becomes the path field's text.
    void OnBrowse();
    // Preset mode: the control is disabled while "Use global skin" is ticked.
    void AddToGlobalSkinLock(Core::IEnable& control);

    GUI::Widgets::CTextEditBoxBase& GetPathField() { return m_PathField; }
    GUI::Widgets::CButton& GetBrowseButton() { return m_BrowseButton; }
    // None in global mode.
    DataModel::GUIWidgets::CGUISysParamCheckBox* GetUseGlobalSkinCheckBox() { return m_pUseGlobalSkinCheckBox.get(); }
    // None in preset mode.
    DataModel::GUIWidgets::CGUISysParamTextEditBox* GetRefreshRateField() { return m_pRefreshRateField.get(); }
    GUI::CLightWidgetAdapter& GetContentAdapter() { return m_Content; }

private:
    typedef DataModel::TCaptureValueWrapper<Core::TValue<bool>, DataModel::Objects::IConstParamInfo,
                                            DataModel::Objects::CParamInfo, bool>
        FlagParam;
    typedef DataModel::TCaptureValueWrapper<Core::TValue<double>, DataModel::Objects::IConstParamInfo,
                                            DataModel::Objects::CParamInfo, double>
        RateParam;
    typedef DataModel::TCaptureValueWrapper<Core::IEnable, DataModel::Objects::IConstParamInfo,
                                            DataModel::Objects::CParamInfo, bool>
        EnabledParam;

    Core::TCommand<CGeneralSettingsPane> m_BrowseListener;
    GUI::CLightWidgetAdapter m_Content;
    GUI::Widgets::CTextEditBoxBase m_PathField;
    GUI::LightWidgets::CTextLightWidget m_PathLabel;
    GUI::Widgets::CButton m_BrowseButton;
    std::unique_ptr<DataModel::GUIWidgets::CGUISysParamCheckBox> m_pUseGlobalSkinCheckBox;
    GUI::LightWidgets::CTextLightWidget m_UseGlobalSkinLabel;
    std::unique_ptr<DataModel::GUIWidgets::CGUISysParamTextEditBox> m_pRefreshRateField;
    GUI::LightWidgets::CTextLightWidget m_RefreshRateLabel;
    GUI::LightWidgets::CTextLightWidget m_UnitLabel;
    std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink> m_pPathLock;
    std::unique_ptr<FlagParam> m_pUseGlobalSkinParam;
    std::unique_ptr<RateParam> m_pRefreshRateParam;
    std::vector<std::unique_ptr<EnabledParam>> m_LockTargets;
    // The content's layout, while the content is built.
    std::unique_ptr<Layout::CGroupLayoutCell> m_pLayout;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
