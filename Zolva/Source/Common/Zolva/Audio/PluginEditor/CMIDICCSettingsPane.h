#pragma once

#include "Zolva/Audio/Plugin/IConstMIDICCMessage.h"
#include "Zolva/Audio/Plugin/IMIDICCSetting.h"
#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/Core/Core/Flags/IEnable.h"
#include "Zolva/Core/Core/Values/TIValue.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"
#include "Zolva/DataModel/TIConstCaptureObject.h"
#include "Zolva/GUI/LightWidgets/CLightWidgetAdapter.h"
#include "Zolva/GUI/Widgets/CScrollablePane.h"
#include "Zolva/GUI/Widgets/CWidgetEventsTarget.h"
#include "Zolva/Graphics/Fonts/CFont.h"

#include <memory>
#include <vector>

namespace Zolva {
namespace DataModel {
namespace Objects {
class CCaptureParam;
class CCaptureParamLink;
class CMultipleCaptureParamLink;
} // namespace Objects
} // namespace DataModel
namespace GUI {
class CCursor;
class CWidget;
} // namespace GUI
namespace Layout {
class CGroupLayoutCell;
class CTableLayoutCell;
} // namespace Layout
namespace Audio {
namespace Plugin {

// The content of the settings dialog's "Control Input" and "Control Output" tabs: a scrollable table with one row
// per parameter of one direction, where each parameter's MIDI CC setting is edited (MIDI on or off, channel, CC
// number, learning them from the next received CC message, response curve, value range and, on outputs, the
// automation flag). An "All Parameters " row above the table sets a column for every row at once; with a
// use-global value (the dialog's current-preset mode) a "Use global setting" check box above the table makes the
// direction follow the global settings and disables every control of the table while it is ticked.
//
// Every edited value is a parameter: capture value wrappers over the settings' fields, free parameters for the
// "All" row and the learn switches, wrappers over enabled states; one-to-one links carry the last message's
// channel and CC number into a learning row, one-to-many links spread the "All" values, keep a single row
// learning and lock the table.
//
// The table is built when the pane's native view is created (BuildContent) and torn down when it goes
// (ClearContent). The settings, the parameters, the last message and the use-global value are not owned and must
// outlive the pane's native view. GUI thread only.
class CMIDICCSettingsPane : public GUI::Widgets::CScrollablePane, public GUI::CWidgetEventsTarget
{
public:
    typedef Containers::IVector<DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>>
        Params;

    // Stores its arguments (useGlobal may be null) and sets the scroll steps (5 pixels across, 20 down).
    CMIDICCSettingsPane(IConstMIDICCMessage& lastMessage, Params& params, Containers::IVector<IMIDICCSetting>& settings,
                        Core::TIValue<bool>* useGlobal);
    // Takes the content out of the pane, then tears it down.
    ~CMIDICCSettingsPane() override;

    CMIDICCSettingsPane(const CMIDICCSettingsPane&) = delete;
    CMIDICCSettingsPane& operator=(const CMIDICCSettingsPane&) = delete;

    GUI::IWidgetEventsTarget& GetWidgetEventsTarget() override { return *this; }
    using GUI::Widgets::CScrollablePane::OnCreate;
    // The native view exists: builds the table; always true.
    bool OnCreate(const GUI::IEvent& event) override;
    // The native view goes: tears the table down.
    void OnDestroy(const GUI::IEvent& event) override;
    using GUI::Widgets::CScrollablePane::OnDestroy;

    // Builds the table into the content (the native view must exist).
    void BuildContent();
    // Detaches every link from its targets and deletes it, then deletes the controls, the layout and the values.
    // Nothing to do when there is no content.
    void ClearContent();
    // With a use-global value: the control's enabled state becomes a target of the lock link (disabled at once
    // while the lock's source is set). Without one nothing.
    void AddToGlobalLock(Core::IEnable& control, DataModel::Objects::CMultipleCaptureParamLink& lock);

    // The scrolled document.
    GUI::CLightWidgetAdapter& GetContent() { return m_Content; }
    // The native controls of the table, in creation order (for tests).
    const std::vector<std::unique_ptr<GUI::CWidget>>& GetControls() const { return m_Controls; }

    // False at construction: the input pane. The dialog sets it for the output pane before the native view is
    // created.
    bool m_IsOutput;

private:
    // Native controls, texts and cells of the table.
    void AddText(Layout::CGroupLayoutCell& group, const char* text, const Graphics::IFont& font, bool left);
    void AddHeaderCell(Layout::CTableLayoutCell& table, const char* caption, const char* subCaption,
                       bool regularSubCaption);
    void AddEmptyCell(Layout::CTableLayoutCell& table);
    // The control joins the owned list, is created on the content, placed in its own cell and locked.
    void AddControl(Layout::CTableLayoutCell& table, GUI::CWidget* control,
                    DataModel::Objects::CMultipleCaptureParamLink* lock);
    void AddRow(Layout::CTableLayoutCell& table, int index, DataModel::Objects::IConstCaptureParam& learnChannel,
                DataModel::Objects::IConstCaptureParam& learnNumber,
                DataModel::Objects::CMultipleCaptureParamLink& learnExclusion,
                DataModel::Objects::CMultipleCaptureParamLink* lock,
                DataModel::Objects::CMultipleCaptureParamLink* const* allLinks);
    void AddCurveList(Layout::CTableLayoutCell& table, DataModel::Objects::ICaptureParam& curve,
                      DataModel::Objects::CMultipleCaptureParamLink* lock);
    // BuildContent's parts: the "Use global setting" line (only with a use-global value) and its lock link, null
    // without; the table's header row; the "All Parameters " row, whose links (one per column, null for a column
    // the direction lacks) it stores into allLinks.
    DataModel::Objects::CMultipleCaptureParamLink* AddUseGlobalLine(Layout::CGroupLayoutCell& root);
    void AddHeaderRow(Layout::CTableLayoutCell& table);
    void AddAllParametersRow(Layout::CTableLayoutCell& table, DataModel::Objects::CMultipleCaptureParamLink* lock,
                             DataModel::Objects::CMultipleCaptureParamLink** allLinks);
    DataModel::Objects::CMultipleCaptureParamLink* NewMultipleLink(bool triggerOnModify);
    template <class V>
    V* Keep(V* value);

    IConstMIDICCMessage& m_LastMessage;
    Params& m_Params;
    Containers::IVector<IMIDICCSetting>& m_Settings;
    Core::TIValue<bool>* m_pUseGlobal;
    GUI::CLightWidgetAdapter m_Content;
    std::vector<std::unique_ptr<GUI::CWidget>> m_Controls;
    std::vector<std::unique_ptr<DataModel::Objects::IConstCaptureParam>> m_Values;
    std::vector<std::unique_ptr<DataModel::Objects::CCaptureParamLink>> m_Links;
    std::vector<std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink>> m_MultipleLinks;
    std::unique_ptr<Layout::CGroupLayoutCell> m_pLayout;
    std::unique_ptr<GUI::CCursor> m_pResizeCursor;
    Graphics::CFont m_RegularFont;
    Graphics::CFont m_BoldFont;
    Graphics::CFont m_BoldItalicFont;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
