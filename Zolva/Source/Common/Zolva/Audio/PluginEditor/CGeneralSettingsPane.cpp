/*
 * Presents a skin path, and optionally a flag or a refresh rate, as editable controls in a
 * scrollable pane. The constructor wraps the caller's values in parameters and creates the
 * controls as members; BuildContent gives them native views and arranges them when the pane's view
 * is created. In between, ClearContent discards only the layout and the lock targets, so the
 * controls and their values survive a rebuild. A link from the flag to the enabled state of the
 * path controls keeps those two in step.
 */
#include "Zolva/Audio/PluginEditor/CGeneralSettingsPane.h"

#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysParamCheckBox.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysParamTextEditBox.h"
#include "Zolva/DataModel/Objects/Links/CMultipleCaptureParamLink.h"
#include "Zolva/GUI/Dialogs/CFileOpenDialog.h"
#include "Zolva/GUI/Layout/CLightWidgetLayoutCell.h"
#include "Zolva/GUI/Layout/CWidgetLayoutCell.h"
#include "Zolva/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zolva/GUI/Mac/SystemServices.h"
#include "Zolva/Graphics/Drawers/CColorDrawer.h"
#include "Zolva/Graphics/Layout/CGroupLayoutCell.h"
#include "Zolva/Graphics/Layout/CLayoutOptions.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

// The system colour of text backgrounds.
const int kGeneralPaneBackgroundColor = 2;
const int kPathFieldWidth = 450;
const int kPathFieldHeight = 20;
const int kRefreshRateFieldWidth = 35;
// Bounds and default of the refresh rate in Hz, handed to the parameter's descriptor.
const double kMinRefreshRate = 1.0;
const double kMaxRefreshRate = 500.0;
const double kDefaultRefreshRate = 20.0;

// Only prepares the label. Adding it to the root is left to the caller, so that a label whose
// control is not built stays out of the content.
void SetGeneralPaneLabel(GUI::LightWidgets::CTextLightWidget& label, const char* text)
{
    label.m_Caption.SetValue(text);
    label.m_TextDrawer.SetFitToText(true);
}

// A flag as a parameter 0..1, default 0.
template <class Param>
void SetFlagRange(Param& param, const char* name)
{
    param.GetDescriptor().SetName(name);
    param.GetDescriptor().SetMin(0.0);
    param.GetDescriptor().SetMax(1.0);
    param.GetDescriptor().SetDefaultValue(0.0);
}

// The row belongs to nobody until the caller adds it to a parent cell with kOwned.
Layout::CGroupLayoutCell* NewGeneralPaneRow(int spacing)
{
    return new Layout::CGroupLayoutCell(0, 0, 0, 0, spacing, Layout::LayoutHorizontal);
}

} // namespace

// The two pointers choose which controls exist: a null one leaves its parameter, control and label
// out, and the other methods test the resulting members. The parameters keep working on the
// caller's values through these pointers. The base target is fetched with a qualified call because
// the override returns this object, which would then forward events to itself.
CGeneralSettingsPane::CGeneralSettingsPane(DataModel::CCaptureText& skinFile, Core::TValue<bool>* useGlobalSkin,
                                           Core::TValue<double>* refreshRate)
    : GUI::CWidgetEventsTarget(GUI::Widgets::CScrollablePane::GetWidgetEventsTarget()),
      m_BrowseListener(this, &CGeneralSettingsPane::OnBrowse),
      m_Content(new GUI::LightWidgets::CGraphicsLightWidget(
                    new Graphics::CColorDrawer(GUI::GetSystemColor(kGeneralPaneBackgroundColor), true), true),
                true),
      m_PathField(skinFile), m_PathLabel(true), m_UseGlobalSkinLabel(true), m_RefreshRateLabel(true),
      m_UnitLabel(true)
{
    GUI::ILightWidget* root = m_Content.GetRootWidget();
    SetGeneralPaneLabel(m_PathLabel, "Skin file path:");
    root->AddChild(&m_PathLabel, false);
    m_BrowseButton.SetCaption("Browse...");
    m_BrowseButton.GetClickEvent().AddListener(&m_BrowseListener);
    SetGeneralPaneLabel(m_UseGlobalSkinLabel, "Use global skin");
    SetGeneralPaneLabel(m_RefreshRateLabel, "Output data refresh rate:");
    SetGeneralPaneLabel(m_UnitLabel, "Hz");

    if (useGlobalSkin)
    {
        // The link is reversed so that a ticked box disables: a flag of 1 gives the targets 0, and
        // a flag of 0 gives them 1. It is enabled here, before any target is added, because
        // AddToGlobalSkinLock counts on new targets being set at once.
        m_pPathLock.reset(new DataModel::Objects::CMultipleCaptureParamLink);
        m_pPathLock->SetEnabled(true);
        m_pPathLock->SetReverse(true);
        m_pUseGlobalSkinParam.reset(
            new FlagParam(useGlobalSkin, &Core::TValue<bool>::GetValue, &Core::TValue<bool>::SetValue, nullptr, nullptr));
        SetFlagRange(*m_pUseGlobalSkinParam, "Use global skin");
        m_pPathLock->AddSource(m_pUseGlobalSkinParam.get());
        m_pUseGlobalSkinCheckBox.reset(new DataModel::GUIWidgets::CGUISysParamCheckBox(*m_pUseGlobalSkinParam));
        root->AddChild(&m_UseGlobalSkinLabel, false);
    }
    if (refreshRate)
    {
        m_pRefreshRateParam.reset(
            new RateParam(refreshRate, &Core::TValue<double>::GetValue, &Core::TValue<double>::SetValue, nullptr, nullptr));
        // The descriptor is complete before the edit box is built on the parameter.
        DataModel::Objects::CParamInfo& info = m_pRefreshRateParam->GetDescriptor();
        info.SetName("Output data refresh rate");
        info.SetUnit("Hz");
        info.SetMin(kMinRefreshRate);
        info.SetMax(kMaxRefreshRate);
        info.SetDefaultValue(kDefaultRefreshRate);
        m_pRefreshRateField.reset(new DataModel::GUIWidgets::CGUISysParamTextEditBox(*m_pRefreshRateParam));
        root->AddChild(&m_RefreshRateLabel, false);
        root->AddChild(&m_UnitLabel, false);
    }
}

// The explicit resets replace the implicit member order, in which the parameters, declared after
// the check box and the rate field, would be destroyed before the controls that refer to them.
// Here each control goes before its parameter, and the link goes before its source and after its
// targets are removed.
CGeneralSettingsPane::~CGeneralSettingsPane()
{
    // Detaches the content from the scroll pane while both still exist.
    SetContent(nullptr, false);
    m_BrowseButton.GetClickEvent().RemoveListener(&m_BrowseListener);
    if (m_pPathLock)
        m_pPathLock->RemoveAllTargets();
    m_LockTargets.clear();
    m_pLayout.reset();
    m_pPathLock.reset();
    m_pUseGlobalSkinCheckBox.reset();
    m_pUseGlobalSkinParam.reset();
    m_pRefreshRateField.reset();
    m_pRefreshRateParam.reset();
    // The labels are members: the root lets go of them before they go.
    m_Content.GetRootWidget()->RemoveAllChildren();
}

bool CGeneralSettingsPane::OnCreate(const GUI::IEvent& event)
{
    if (!GUI::CWidgetEventsTarget::OnCreate(event))
        return false;
    BuildContent();
    return true;
}

// The content is cleared before the base class handles the event, the reverse of OnCreate.
void CGeneralSettingsPane::OnDestroy(const GUI::IEvent& event)
{
    ClearContent();
    GUI::CWidgetEventsTarget::OnDestroy(event);
}

// Creates native views for the member controls and a fresh layout around them. It appends to
// m_LockTargets without emptying it, so ClearContent must run between two builds. If the content
// view cannot be created, nothing is built.
void CGeneralSettingsPane::BuildContent()
{
    if (!m_Content.CreateOn(*this))
        return;
    // False because m_Content is a member and stays owned by this object.
    SetContent(&m_Content, false);

    const int owned = Layout::IGroupLayoutCell::kOwned;
    const Layout::CLayoutOptions left;
    m_pLayout.reset(new Layout::CGroupLayoutCell(0, 0, 15, 5, 5, Layout::LayoutVertical));
    Layout::CGroupLayoutCell& root = *m_pLayout;

    if (m_pUseGlobalSkinCheckBox)
    {
        m_pUseGlobalSkinCheckBox->CreateOn(m_Content);
        Layout::CGroupLayoutCell* row = NewGeneralPaneRow(5);
        row->AddCell(new GUI::CWidgetLayoutCell(*m_pUseGlobalSkinCheckBox, 0, 0, 0, Layout::LayoutHorizontal), left,
                     owned);
        row->AddCell(new GUI::CLightWidgetLayoutCell(m_UseGlobalSkinLabel, 0, 0, 0, Layout::LayoutHorizontal), left,
                     owned);
        root.AddCell(row, left, owned);
    }
    // A gap of one spacing step.
    Layout::CLayoutOptions centred;
    centred.SetHAlign(Core::Align::HAlignCenter);
    // The empty cell has no size of its own, so only the spacing of 5 on either side counts: below
    // the check box row that makes 5 + 0 + 5 = 10 instead of 5.
    root.AddCell(new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::LayoutVertical), centred, owned);
    root.AddCell(new GUI::CLightWidgetLayoutCell(m_PathLabel, 0, 0, 0, Layout::LayoutHorizontal), left, owned);

    m_PathField.CreateOn(m_Content);
    m_PathField.SetSize(Core::C2DSize(kPathFieldWidth, kPathFieldHeight));
    m_BrowseButton.CreateOn(m_Content);
    Layout::CGroupLayoutCell* pathRow = NewGeneralPaneRow(10);
    pathRow->AddCell(new GUI::CWidgetLayoutCell(m_PathField, 0, 0, 0, Layout::LayoutHorizontal), left, owned);
    pathRow->AddCell(new GUI::CWidgetLayoutCell(m_BrowseButton, 0, 0, 0, Layout::LayoutHorizontal), left, owned);
    root.AddCell(pathRow, left, owned);
    // Called for both modes; without a link the call returns at once. It comes after CreateOn
    // because adding a target may disable the control immediately.
    AddToGlobalSkinLock(m_PathField);
    AddToGlobalSkinLock(m_BrowseButton);

    if (m_pRefreshRateField)
    {
        m_pRefreshRateField->CreateOn(m_Content);
        // Only the width is set; the height is the one the field already has.
        m_pRefreshRateField->SetSize(Core::C2DSize(kRefreshRateFieldWidth, m_pRefreshRateField->GetSize().GetHeight()));
        DataModel::Objects::CParamDataToText& text = m_pRefreshRateField->GetParamTextControl().GetValueToText();
        // Shows whole numbers without the unit, which has its own label: 20.0 appears as 20 and
        // 59.7 as 60. This formats the text only.
        text.SetNumberFormat("%.0f");
        text.SetTextTemplate("{value}");
        m_pRefreshRateField->Invalidate();
        Layout::CGroupLayoutCell* row = NewGeneralPaneRow(5);
        row->AddCell(new GUI::CLightWidgetLayoutCell(m_RefreshRateLabel, 0, 0, 0, Layout::LayoutHorizontal), left,
                     owned);
        row->AddCell(new GUI::CWidgetLayoutCell(*m_pRefreshRateField, 0, 0, 0, Layout::LayoutHorizontal), left,
                     owned);
        row->AddCell(new GUI::CLightWidgetLayoutCell(m_UnitLabel, 0, 0, 0, Layout::LayoutHorizontal), left, owned);
        root.AddCell(row, left, owned);
    }

    // The root widget takes its size from the finished layout, so this has to follow the last
    // AddCell.
    root.UpdateSize();
    root.Arrange(Core::C2DPoint(0, 0), Core::C2DPoint(0, 0));
    m_Content.GetRootWidget()->SetSize(root.GetSize());
}

// Wraps the control's enabled state as a 0 to 1 parameter, the form in which the link can drive
// it.
void CGeneralSettingsPane::AddToGlobalSkinLock(Core::IEnable& control)
{
    if (!m_pPathLock)
        return;
    std::unique_ptr<EnabledParam> target(
        new EnabledParam(&control, &Core::IEnable::IsEnabled, &Core::IEnable::SetEnabled, nullptr, nullptr));
    // The range must be in place before AddTarget, which writes the first value.
    SetFlagRange(*target, "Enabled");
    // Adding the target brings it in step with the lock at once (while the lock is enabled and not paused).
    m_pPathLock->AddTarget(target.get());
    // The link holds a plain pointer. Moving the unique_ptr leaves the parameter at its address,
    // so that pointer stays valid even when the vector grows.
    m_LockTargets.push_back(std::move(target));
}

void CGeneralSettingsPane::OnBrowse()
{
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.SetFilter("Skin Files (*.xml)", "*.xml");
    const char* current = m_PathField.GetTextValue().GetValue();
    // Null and empty texts are ruled out before the file check. A path whose file is gone is not
    // preselected.
    if (current && *current && System::CFilePath::FileExists(current))
        dialog.SetInitialFile(current);
    // Show hands back an array through this pointer. Cancelling leaves the field unchanged, and
    // the delete below covers that case too, since deleting null does nothing.
    char* path = nullptr;
    if (dialog.Show(nullptr, path) && path)
        m_PathField.GetTextValue().SetValue(path);
    delete[] path;
}

// Targets leave the link before they are deleted, as it refers to them by plain pointer. The link
// and its source remain for the next BuildContent.
void CGeneralSettingsPane::ClearContent()
{
    if (m_pPathLock)
        m_pPathLock->RemoveAllTargets();
    m_LockTargets.clear();
    m_pLayout.reset();
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
