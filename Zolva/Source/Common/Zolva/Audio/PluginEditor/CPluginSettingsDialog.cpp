/*
 * Runs the settings window from creation to result. Creating the native window leads to OnCreate,
 * which builds tabs, panes and buttons through BuildContent. A button click goes through its
 * TCommand to OnOk or OnCancel, which record the result and destroy the window, and Run then
 * returns what was recorded. The widgets are members of the dialog, so they outlast the native
 * window and OnDestroy just takes the panes out of the tabs. Serialize and DeSerialize carry the
 * selected tab, not the edited settings.
 */
#include "Zolva/Audio/PluginEditor/CPluginSettingsDialog.h"

#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/GUI/Cursors/CCursor.h"
#include "Zolva/GUI/Layout/CWidgetLayoutCell.h"
#include "Zolva/GUI/Mac/SystemServices.h"
#include "Zolva/GUI/Resources/StandardCursors.h"
#include "Zolva/Graphics/Layout/CGroupLayoutCell.h"
#include "Zolva/Graphics/Layout/CLayoutOptions.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

const int kSettingsTabsWidth = 700;
const int kSettingsTabsHeight = 540;
// The pane size stays below the tab widget's: 700 - 685 leaves 15 pixels across, 540 - 510 leaves
// 30 down.
const int kSettingsPaneWidth = 685;
const int kSettingsPaneHeight = 510;
const int kSettingsDialogStateVersion = 0;

} // namespace

CPluginSettingsDialog::CPluginSettingsDialog(IConstMIDICCMessage& lastMessage, DataModel::CCaptureText& skinFile,
                                             CConstParamsView& inputParams,
                                             Containers::IVector<IMIDICCSetting>& inputSettings,
                                             CConstParamsView& outputParams,
                                             Containers::IVector<IMIDICCSetting>& outputSettings,
                                             Core::TValue<double>* refreshRate, Core::TValue<bool>* useGlobalSkin,
                                             Core::TValue<bool>* inputUseGlobal, Core::TValue<bool>* outputUseGlobal)
    : GUI::CWidgetEventsTarget(GUI::CWindow::GetWidgetEventsTarget()),
      m_GeneralPane(skinFile, useGlobalSkin, refreshRate),
      m_InputPane(lastMessage, inputParams, inputSettings, inputUseGlobal),
      m_OutputPane(lastMessage, outputParams, outputSettings, outputUseGlobal), m_InputSettings(inputSettings),
      m_OutputSettings(outputSettings), m_Result(false)
{
    // Set here because the pane builds its table for one direction when its native view is
    // created, which happens later in BuildContent.
    m_OutputPane.m_IsOutput = true;
    SetCloseOnEscape(true);
}

CPluginSettingsDialog::~CPluginSettingsDialog()
{
    // Destroyed while this object is still whole: once this destructor has ended, a virtual
    // OnDestroy would no longer reach this class and the members would be going.
    Destroy();
    if (m_pOkListener)
        m_OkButton.GetClickEvent().RemoveListener(m_pOkListener.get());
    if (m_pCancelListener)
        m_CancelButton.GetClickEvent().RemoveListener(m_pCancelListener.get());
}

bool CPluginSettingsDialog::CreateNative(NSWindow* parent)
{
    return CreateStandardWindow(parent);
}

bool CPluginSettingsDialog::OnCreate(const GUI::IEvent& event)
{
    // The "working" cursor shows while the content is built, then the cursor shown before.
    NSCursor* previous = GUI::GetCurrentCursor();
    // Owned until the function returns, so the working cursor outlives its use and is released
    // after the previous one is back.
    std::unique_ptr<GUI::CCursor> working(GUI::CreateStandardCursor(GUI::kCursorWorking));
    if (working)
        GUI::SetCursor(reinterpret_cast<id>(working->GetNativeHandle()));
    // The content is built only if the base class accepted the event; the previous cursor returns
    // on failure too.
    const bool created = GUI::CWidgetEventsTarget::OnCreate(event) && BuildContent();
    if (previous)
        GUI::SetCursor(reinterpret_cast<id>(previous));
    return created;
}

bool CPluginSettingsDialog::BuildContent()
{
    GUI::IWidget* content = EnsureContentWidget();
    if (!content)
        return false;

    const int owned = Layout::IGroupLayoutCell::kOwned;
    const Layout::CLayoutOptions plain;
    // The layout tree lives for this call only. Cells added as owned go with root, while the
    // widgets keep the places Arrange gave them, so a later size change would need a new layout.
    GUI::CWidgetLayoutCell root(*content, 4, 4, 4, Layout::LayoutVertical);
    root.SetAutoWidth(true);
    root.SetAutoHeight(true);

    if (!m_Tabs.CreateOn(*content))
        return false;
    root.AddCell(new GUI::CWidgetLayoutCell(m_Tabs, 0, 0, 0, Layout::LayoutVertical), plain, owned);

    const Core::C2DSize paneSize(kSettingsPaneWidth, kSettingsPaneHeight);
    m_GeneralPane.CreateOn(m_Tabs);
    m_GeneralPane.SetSize(paneSize);
    m_Tabs.AddTab(m_GeneralPane, "General");
    // A direction without parameters has no tab.
    const struct
    {
        CMIDICCSettingsPane& pane;
        Containers::IVector<IMIDICCSetting>& settings;
        // The stored tab is a position, not a direction: without input parameters "Control Output"
        // is tab 1, otherwise it is tab 2.
        const char* label;
    } controlTabs[] = {{m_InputPane, m_InputSettings, "Control Input"}, {m_OutputPane, m_OutputSettings, "Control Output"}};
    for (const auto& tab : controlTabs)
    {
        if (tab.settings.GetCount() < 1)
            continue;
        tab.pane.CreateOn(m_Tabs);
        tab.pane.SetSize(paneSize);
        m_Tabs.AddTab(tab.pane, tab.label);
    }
    m_Tabs.SetSize(Core::C2DSize(kSettingsTabsWidth, kSettingsTabsHeight));

    if (!m_OkButton.CreateOn(*content) || !m_CancelButton.CreateOn(*content))
        return false;
    m_OkButton.SetCaption("Ok");
    m_CancelButton.SetCaption("Cancel");
    // The buttons form one horizontal cell, so the right alignment below moves them together as
    // the last row of the vertical root.
    auto* buttons = new Layout::CGroupLayoutCell(0, 0, 2, 2, 5, Layout::LayoutHorizontal);
    buttons->AddCell(new GUI::CWidgetLayoutCell(m_OkButton, 0, 0, 0, Layout::LayoutVertical), plain, owned);
    buttons->AddCell(new GUI::CWidgetLayoutCell(m_CancelButton, 0, 0, 0, Layout::LayoutVertical), plain, owned);
    Layout::CLayoutOptions right;
    right.SetHAlign(Core::Align::HAlignRight);
    root.AddCell(buttons, right, owned);
    // Sizes are worked out before Arrange places the cells, hence after the last cell has been
    // added.
    root.UpdateSize();
    root.Arrange(Core::C2DPoint(0, 0), Core::C2DPoint(0, 0));

    // Both listeners are made together, so testing one is enough. A second build of the same
    // dialog finds them and does not register them again, which would run the handlers twice per
    // click.
    if (!m_pOkListener)
    {
        m_pOkListener.reset(new Core::TCommand<CPluginSettingsDialog>(this, &CPluginSettingsDialog::OnOk));
        m_OkButton.GetClickEvent().AddListener(m_pOkListener.get());
        m_pCancelListener.reset(new Core::TCommand<CPluginSettingsDialog>(this, &CPluginSettingsDialog::OnCancel));
        m_CancelButton.GetClickEvent().AddListener(m_pCancelListener.get());
    }
    return true;
}

void CPluginSettingsDialog::OnDestroy(const GUI::IEvent& event)
{
    ClearTabs();
    GUI::CWidgetEventsTarget::OnDestroy(event);
}

void CPluginSettingsDialog::ClearTabs()
{
    m_Tabs.RemoveAllTabs();
}

bool CPluginSettingsDialog::Run()
{
    RunModal();
    // Still false unless OnOk ran, since closing the window by other means does not touch it.
    return m_Result;
}

bool CPluginSettingsDialog::Serialize(Serialization::IWriteDataStream& stream) const
{
    // A dialog that never showed its tabs has none selected: it stores the first.
    const int selected = const_cast<GUI::Widgets::CTabWidget&>(m_Tabs).GetSelectedTab();
    // A selection of -1 becomes 0, so a negative index is never written.
    const int tab = selected < 0 ? 0 : selected;
    return stream.WriteInt("v", kSettingsDialogStateVersion) && stream.WriteInt("tab", tab);
}

bool CPluginSettingsDialog::DeSerialize(const Serialization::IReadDataStream& stream)
{
    int version = 0;
    int tab = 0;
    // Both keys are read before the selection is touched, so a failed read changes nothing.
    if (!stream.ReadInt("v", version) || !stream.ReadInt("tab", tab))
        return false;
    m_Tabs.SetSelectedTab(tab);
    return true;
}

void CPluginSettingsDialog::OnOk()
{
    // Recorded before the window goes, because Run reads it as soon as the modal loop ends.
    m_Result = true;
    Destroy();
}

void CPluginSettingsDialog::OnCancel()
{
    m_Result = false;
    Destroy();
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
