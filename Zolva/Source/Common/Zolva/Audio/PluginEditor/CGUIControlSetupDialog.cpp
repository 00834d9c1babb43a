/*
 * Binds the properties of one MIDI CC setting to named model parameters and lays out controls for
 * them in a two-row table, captions above controls. The constructor registers the parameters once;
 * OnCreate finds them by name and builds the widgets, so a parameter that was not registered gets
 * no control. A user's change runs from the control through its parameter into the setting's
 * setter, while the control's begin and end capture events are relayed to the editor. Cells and
 * listeners refer to widgets they do not own, so ClearContent takes everything apart in a fixed
 * order.
 */
#include "Zolva/Audio/PluginEditor/CGUIControlSetupDialog.h"

#include "Zolva/Audio/PluginEditor/MIDICCSettingControls.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysParamCheckBox.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysParamDropDownList.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysParamTextEditBox.h"
#include "Zolva/Widgets/Texts/CGUIParamTextControl.h"
#include "Zolva/GUI/Cursors/CCursor.h"
#include "Zolva/GUI/Layout/CLightWidgetLayoutCell.h"
#include "Zolva/GUI/Layout/CWidgetLayoutCell.h"
#include "Zolva/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zolva/GUI/LightWidgets/CTextLightWidget.h"
#include "Zolva/GUI/Mac/SystemServices.h"
#include "Zolva/GUI/Resources/StandardCursors.h"
#include "Zolva/Graphics/Drawers/CColorDrawer.h"
#include "Zolva/Graphics/Fonts/FontFunctions.h"
#include "Zolva/Graphics/Layout/CGroupLayoutCell.h"
#include "Zolva/Graphics/Layout/CLayoutOptions.h"
#include "Zolva/Graphics/Layout/CTableLayoutCell.h"
#include "Zolva/SkinEngine/Factory/FindNamedParam.h"
#include "Zolva/SkinEngine/Factory/ModelPropertyParams.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace MIDICC = MIDICCSettingControls;

namespace {

// A weight of 0 keeps the default font's own weight; any other value replaces it. The constructor
// passes 0 for the regular font and 700 for the bold one, and both get height 14.
Graphics::CFontDescription MakeSetupDialogFontDescription(int weight)
{
    Graphics::CFontDescription description(Graphics::GetDefaultFontDescription());
    description.SetHeight(14);
    if (weight)
        description.SetWeight(weight);
    return description;
}

// Header cells are top-aligned so that captions start on one line even where a neighbouring header
// cell is empty.
Layout::CLayoutOptions SetupDialogTopOptions()
{
    Layout::CLayoutOptions options;
    options.SetVAlign(Core::Align::VAlignTop);
    return options;
}

// Returns the pointer with its concrete type, so the constructor can register a parameter and fill
// in its descriptor in one expression.
template <class W>
W* AddSetupDialogParam(AppEngine::CSkinModel& model, const char* name, W* param)
{
    model.AddConnectedParam(name, param, nullptr, true);
    return param;
}

} // namespace

// The base target is fetched with a qualified call because GetWidgetEventsTarget is overridden
// here to return this object; an unqualified call would make the dialog forward events to itself.
// Members are initialised in declaration order, so m_Model and m_Learner exist before the body
// binds parameters to them, and m_EditEvent exists before m_EditRelay takes its address.
CGUIControlSetupDialog::CGUIControlSetupDialog(IMIDICCSetting& setting, IConstMIDICCMessage& lastMessage,
                                               const DataModel::Objects::IConstParamInfo& paramInfo,
                                               Core::ICapture& editorCapture, bool output)
    : GUI::CWidgetEventsTarget(GUI::CWindow::GetWidgetEventsTarget()), m_LastMessage(lastMessage), m_Setting(setting),
      m_ParamInfo(paramInfo), m_pEditorCapture(&editorCapture), m_IsOutput(output),
      m_Model(&GetTimerProvider(), &GetThreadInvoker(), nullptr), m_Learner(lastMessage, setting, false),
      m_Content(
          new GUI::LightWidgets::CGraphicsLightWidget(new Graphics::CColorDrawer(GUI::GetSystemColor(2), true), true),
          true),
      m_BeginRelay(this, &CGUIControlSetupDialog::OnBeginRelay), m_EndRelay(this, &CGUIControlSetupDialog::OnEndRelay),
      m_EditRelay(&m_EditEvent, &Core::CEventProvider::Notify), m_RegularFont(MakeSetupDialogFontDescription(0)),
      m_BoldFont(MakeSetupDialogFontDescription(700))
{
    // The setting's parameters all share this event, so a change made elsewhere, for instance by
    // the learner, can reach the controls too.
    Core::IEventProvider* changed = &setting.GetChangeEvent();
    // For inputs the parameter is not registered at all. OnCreate relies on that: its lookup finds
    // nothing and the control is skipped, in step with the header column it leaves out under the
    // same flag.
    if (output)
        MIDICC::SetBooleanInfo(
            AddSetupDialogParam(m_Model, "automationEnabled",
                                new MIDICC::CSettingFlagParam(&setting, &IMIDICCSetting::IsAutomationEnabled,
                                                              &IMIDICCSetting::SetAutomationEnabled, nullptr, nullptr,
                                                              changed))
                ->GetDescriptor());
    MIDICC::SetBooleanInfo(
        AddSetupDialogParam(m_Model, "midiEnabled",
                            new MIDICC::CSettingFlagParam(&setting, &IMIDICCSetting::IsMIDIEnabled,
                                                          &IMIDICCSetting::SetMIDIEnabled, nullptr, nullptr, changed))
            ->GetDescriptor());
    MIDICC::SetChannelInfo(
        AddSetupDialogParam(m_Model, "channel",
                            new MIDICC::CSettingIntegerParam(&setting, &IMIDICCSetting::GetChannel,
                                                             &IMIDICCSetting::SetChannel, nullptr, nullptr, changed))
            ->GetDescriptor(),
        output);
    MIDICC::SetNumberInfo(
        AddSetupDialogParam(m_Model, "number",
                            new MIDICC::CSettingIntegerParam(&setting, &IMIDICCSetting::GetNumber,
                                                             &IMIDICCSetting::SetNumber, nullptr, nullptr, changed))
            ->GetDescriptor(),
        MIDICC::kDefaultNumber);
    MIDICC::SetCurveInfo(
        AddSetupDialogParam(m_Model, "curve",
                            new MIDICC::CSettingCurveParam(&setting, &IMIDICCSetting::GetCurve,
                                                           &IMIDICCSetting::SetCurve, nullptr, nullptr, changed))
            ->GetDescriptor());
    // The two range parameters differ only in accessors and in the last argument, which is the
    // parameter's own minimum here and its maximum below. For a parameter running from 0 to 100
    // the calls pass 0 and 100.
    MIDICC::SetRangeInfo(
        AddSetupDialogParam(m_Model, "min",
                            new MIDICC::CSettingRangeParam(&setting, &IMIDICCSetting::GetMin, &IMIDICCSetting::SetMin,
                                                           nullptr, nullptr, changed))
            ->GetDescriptor(),
        paramInfo, paramInfo.GetMin());
    MIDICC::SetRangeInfo(
        AddSetupDialogParam(m_Model, "max",
                            new MIDICC::CSettingRangeParam(&setting, &IMIDICCSetting::GetMax, &IMIDICCSetting::SetMax,
                                                           nullptr, nullptr, changed))
            ->GetDescriptor(),
        paramInfo, paramInfo.GetMax());
    // Learning is a state of the learner, not of the setting, so this parameter goes through
    // IEnable and listens to the learner's own event. That lets the button follow when the learner
    // is switched off by code, as OnDestroy does.
    MIDICC::SetBooleanInfo(AddSetupDialogParam(m_Model, "learn",
                                               new AppEngine::CEnabledPropertyParam(
                                                   &m_Learner, &Core::IEnable::IsEnabled, &Core::IEnable::SetEnabled,
                                                   nullptr, nullptr, &m_Learner.GetEnabledChangedEvent()))
                               ->GetDescriptor());
}

// The content has to go here and not in the implicit member destruction. The relays are declared
// after m_Content and m_Controls, so they would be destroyed first, leaving the controls' capture
// events with listeners that no longer exist. If OnDestroy has already cleared the content, the
// second ClearContent finds the lists empty.
CGUIControlSetupDialog::~CGUIControlSetupDialog()
{
    Destroy();
    m_Model.DisconnectAll();
    m_Learner.SetEnabled(false);
    ClearContent();
}

bool CGUIControlSetupDialog::CreateNative(NSWindow* parent)
{
    return CreateUtilityPanel(parent);
}

// Adds one cell of the header row. A null caption still adds an empty group, because the table
// places cells by their order and a missing one would shift the later captions to the left.
// Callers pass either both texts or neither.
void CGUIControlSetupDialog::AddHeader(Layout::CTableLayoutCell& table, const char* caption, const char* subCaption,
                                       bool regularSubCaption)
{
    Layout::CGroupLayoutCell* group = new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::LayoutVertical);
    table.AddCell(group, SetupDialogTopOptions(), Layout::IGroupLayoutCell::kOwned);
    if (!caption)
        return;
    // Both lines go through the same setup and differ only in these values. "Enable" over "MIDI"
    // is bold twice, while "CC" over "(0-127)" has its second line in the regular font.
    const struct
    {
        const char* text;
        const Graphics::IFont* font;
        bool transparent;
    } texts[] = {{caption, &m_BoldFont, false},
                 {subCaption,
                  regularSubCaption ? static_cast<const Graphics::IFont*>(&m_RegularFont)
                                    : static_cast<const Graphics::IFont*>(&m_BoldFont),
                  true}};
    for (const auto& text : texts)
    {
        GUI::LightWidgets::CTextLightWidget* widget = new GUI::LightWidgets::CTextLightWidget(text.transparent);
        widget->m_TextDrawer.SetFont(*text.font);
        widget->m_TextDrawer.SetFitToText(true);
        widget->m_Caption.SetValue(text.text);
        m_Content.GetRootWidget()->AddChild(widget, true);
        group->AddCell(new GUI::CLightWidgetLayoutCell(*widget, 0, 0, 0, Layout::LayoutVertical),
                       Layout::CLayoutOptions(), Layout::IGroupLayoutCell::kOwned);
    }
}

// Takes ownership of the control, creates its native view and puts it into the next table cell.
// m_Content must already be created, since it is the parent. The returned pointer is only borrowed
// and is valid until ClearContent.
GUI::CWidget* CGUIControlSetupDialog::AddControl(Layout::CTableLayoutCell& table, GUI::CWidget* control,
                                                 Core::IConstCapture& capture)
{
    m_Controls.emplace_back(control);
    control->CreateOn(static_cast<GUI::IWidget&>(m_Content));
    GUI::CWidgetLayoutCell* cell = new GUI::CWidgetLayoutCell(*control, 0, 0, 0, Layout::LayoutVertical);
    cell->SetParentWidget(&m_Content);
    table.AddCell(cell, Layout::CLayoutOptions(), Layout::IGroupLayoutCell::kOwned);
    // The capture belongs to the control, which is why ClearContent stops watching before it
    // deletes the controls.
    WatchCapture(capture);
    return control;
}

// Minimum and maximum are light widgets drawn inside m_Content, not native controls, so they are
// added to its root widget and not to m_Controls. m_RangeTexts merely points at them.
void CGUIControlSetupDialog::AddRangeText(Layout::CTableLayoutCell& table, DataModel::Objects::ICaptureParam& param)
{
    // Created on first use and shared by both texts. ClearContent leaves it alone, so it is reused
    // when the panel opens again.
    if (!m_pResizeCursor)
        m_pResizeCursor.reset(GUI::CreateStandardCursor(GUI::kCursorSizeV));
    DataModel::GUIWidgets::CGUIParamTextControl* text = new DataModel::GUIWidgets::CGUIParamTextControl(param, true);
    MIDICC::ConfigureRangeTextControl(*text, m_ParamInfo, m_RegularFont, m_pResizeCursor.get());
    m_Content.GetRootWidget()->AddChild(text, true);
    m_RangeTexts.push_back(text);
    table.AddCell(new GUI::CLightWidgetLayoutCell(*text, 0, 0, 0, Layout::LayoutVertical), Layout::CLayoutOptions(),
                  Layout::IGroupLayoutCell::kOwned);
    WatchCapture(text->GetParamControl());
}

bool CGUIControlSetupDialog::OnCreate(const GUI::IEvent& event)
{
    SetCloseOnEscape(true);
    if (!GUI::CWidgetEventsTarget::OnCreate(event))
        return false;
    Core::CCharString title("\"");
    title.Append(m_ParamInfo.GetName());
    title.Append("\" - MIDI & Automation Setttings");
    SetTitle(title.GetString());

    // A new panel has no content widget of its own yet: it gets one over its content view.
    GUI::IWidget* content = EnsureContentWidget();
    if (!content)
        return false;
    // Drops whatever an earlier opening left behind, so that controls and listeners are not added
    // a second time.
    ClearContent();

    // The cells nest as m_pLayout, contentCell, table, each owned by the one before, so resetting
    // m_pLayout frees the whole tree. m_Content is created before any control because AddControl
    // uses it as parent.
    m_pLayout.reset(new GUI::CWidgetLayoutCell(*content, 0, 0, 0, Layout::LayoutVertical));
    m_pLayout->SetAutoWidth(true);
    m_pLayout->SetAutoHeight(true);
    m_Content.CreateOn(*content);
    GUI::CWidgetLayoutCell* contentCell = new GUI::CWidgetLayoutCell(m_Content, 10, 10, 0, Layout::LayoutVertical);
    contentCell->SetAutoWidth(true);
    contentCell->SetAutoHeight(true);
    m_pLayout->AddCell(contentCell, Layout::CLayoutOptions(), Layout::IGroupLayoutCell::kOwned);
    Layout::CTableLayoutCell* table = new Layout::CTableLayoutCell(0, 0, 0, 0, 10, 5);
    contentCell->AddCell(table, Layout::CLayoutOptions(), Layout::IGroupLayoutCell::kOwned);

    const bool output = m_IsOutput;
    // Header row and control row must have the same number of cells in the same order. An output
    // has ten: two flags, channel, CC, three without caption, response, min and max. An input has
    // nine, as the automation flag is missing from both rows.
    table->AddRow(Layout::CTableLayoutCell::SRowOptions());
    if (output)
        AddHeader(*table, "Enable", "Autom.", false);
    AddHeader(*table, "Enable", "MIDI", false);
    AddHeader(*table, "Channel", MIDICC::GetChannelRangeCaption(output), true);
    AddHeader(*table, "CC", "(0-127)", true);
    // The first empty caption stands above the Learn button, the other two above the spacer cells
    // that follow it.
    for (int empty = 0; empty < 3; ++empty)
        AddHeader(*table, nullptr, nullptr, false);
    AddHeader(*table, "Control", "Response", false);
    AddHeader(*table, "Control", "Min", false);
    AddHeader(*table, "Control", "Max", false);

    table->AddRow(Layout::CTableLayoutCell::SRowOptions());
    using DataModel::GUIWidgets::CGUISysParamCheckBox;
    using DataModel::GUIWidgets::CGUISysParamDropDownList;
    using DataModel::GUIWidgets::CGUISysParamTextEditBox;
    // For an input the first name is not in the model, so only the MIDI check box is built.
    for (const char* name : {"automationEnabled", "midiEnabled"})
        if (DataModel::Objects::ICaptureParam* param = AppEngine::FindNamedParam(m_Model, name, false))
        {
            CGUISysParamCheckBox* box = new CGUISysParamCheckBox(*param);
            AddControl(*table, box, box->GetParamControl());
        }
    for (const char* name : {"channel", "number"})
        if (DataModel::Objects::ICaptureParam* param = AppEngine::FindNamedParam(m_Model, name, false))
        {
            CGUISysParamTextEditBox* box = new CGUISysParamTextEditBox(*param);
            // The template reduces the text to the bare number. UpdateText then rebuilds the text,
            // which was first made before the template was set.
            box->GetParamTextControl().GetValueToText().SetTextTemplate("{value}");
            box->GetParamTextControl().UpdateText();
            box->SetSize(Core::C2DSize(30, 20));
            AddControl(*table, box, box->GetParamTextControl());
        }
    if (DataModel::Objects::ICaptureParam* param = AppEngine::FindNamedParam(m_Model, "learn", false))
    {
        CGUISysParamCheckBox* button = new CGUISysParamCheckBox(*param);
        button->SetPushButtonStyle(true);
        button->SetCaption("Learn");
        button->SetSize(Core::C2DSize(60, 25));
        AddControl(*table, button, button->GetParamControl());
    }
    // Spacers between Learn and the response curve, matching the last two of the three empty
    // captions.
    for (int empty = 0; empty < 2; ++empty)
        table->AddCell(new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::LayoutVertical), Layout::CLayoutOptions(),
                       Layout::IGroupLayoutCell::kOwned);
    if (DataModel::Objects::ICaptureParam* param = AppEngine::FindNamedParam(m_Model, "curve", false))
    {
        CGUISysParamDropDownList* list = new CGUISysParamDropDownList(*param);
        list->SetSize(Core::C2DSize(72, 22));
        AddControl(*table, list, list->GetParamControl());
        // The items exist only in the native list.
        MIDICC::FillResponseCurveList(*list, output);
        list->SetFont(m_RegularFont);
        list->Invalidate();
    }
    for (const char* name : {"min", "max"})
        if (DataModel::Objects::ICaptureParam* param = AppEngine::FindNamedParam(m_Model, name, false))
            AddRangeText(*table, *param);

    // Sizes are computed first and positions second, once all cells are in place; a cell added
    // later would need both calls again.
    m_pLayout->UpdateSize();
    m_pLayout->Arrange(Core::C2DPoint(0, 0), Core::C2DPoint(0, 0));
    return true;
}

// The learner is a member and outlives the native window, so it has to be switched off here;
// otherwise a message arriving after closing could still change the setting.
void CGUIControlSetupDialog::OnDestroy(const GUI::IEvent& event)
{
    GUI::CWidgetEventsTarget::OnDestroy(event);
    m_Learner.SetEnabled(false);
    ClearContent();
}

// The begin event gets two listeners, one for the editor's capture and one for the edit event; the
// end event gets only the capture relay. The pointer is remembered so that UnwatchCaptures can
// remove exactly these three registrations.
void CGUIControlSetupDialog::WatchCapture(Core::IConstCapture& capture)
{
    capture.GetBeginCaptureEvent().AddListener(&m_BeginRelay);
    capture.GetBeginCaptureEvent().AddListener(&m_EditRelay);
    capture.GetEndCaptureEvent().AddListener(&m_EndRelay);
    m_WatchedCaptures.push_back(&capture);
}

// Must run while the watched controls still exist, because it calls into their captures.
void CGUIControlSetupDialog::UnwatchCaptures()
{
    for (Core::IConstCapture* capture : m_WatchedCaptures)
    {
        capture->GetBeginCaptureEvent().RemoveListener(&m_BeginRelay);
        capture->GetBeginCaptureEvent().RemoveListener(&m_EditRelay);
        capture->GetEndCaptureEvent().RemoveListener(&m_EndRelay);
    }
    m_WatchedCaptures.clear();
}

// The order matters. Listeners go first because the captures live inside the controls, then the
// layout because its cells refer to the widgets, then the native controls and the texts, and last
// the content view that was their parent. Running it on an empty panel changes nothing, so its
// callers need not check.
void CGUIControlSetupDialog::ClearContent()
{
    UnwatchCaptures();
    m_pLayout.reset();
    m_Controls.clear();
    // Only pointers are dropped here; the texts themselves are children of the root widget, which
    // is emptied next.
    m_RangeTexts.clear();
    if (GUI::ILightWidget* root = m_Content.GetRootWidget())
        root->RemoveAllChildren();
    m_Content.Destroy();
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
