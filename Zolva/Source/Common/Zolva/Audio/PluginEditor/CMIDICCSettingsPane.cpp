/*
 * Shows a table in which each row edits the MIDI CC setting of one parameter. A control works on a
 * parameter wrapper, and the wrapper calls the setting's getter and setter. Links join the
 * wrappers: the top row writes into whole columns, learn switches exclude each other, and the
 * use-global flag disables the controls. BuildContent makes everything when the window is created,
 * and ClearContent takes it down in an order that follows who refers to whom. Wrappers, links and
 * native controls are owned by the pane's lists, so the raw pointers passed between the methods
 * stay valid until ClearContent.
 */
#include "Zolva/Audio/PluginEditor/CMIDICCSettingsPane.h"

#include "Zolva/Audio/PluginEditor/MIDICCSettingControls.h"
#include "Zolva/Core/Core/Events/IDisconnect.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysParamCheckBox.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysParamDropDownList.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysParamTextEditBox.h"
#include "Zolva/Widgets/Texts/CGUIParamTextControl.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/Links/CCaptureParamLink.h"
#include "Zolva/DataModel/Objects/Links/CMultipleCaptureParamLink.h"
#include "Zolva/GUI/Layout/CLightWidgetLayoutCell.h"
#include "Zolva/GUI/Layout/CWidgetLayoutCell.h"
#include "Zolva/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zolva/GUI/LightWidgets/CTextLightWidget.h"
#include "Zolva/GUI/Mac/SystemServices.h"
#include "Zolva/GUI/Resources/StandardCursors.h"
#include "Zolva/GUI/Cursors/CCursor.h"
#include "Zolva/Graphics/Drawers/CColorDrawer.h"
#include "Zolva/Graphics/Fonts/FontFunctions.h"
#include "Zolva/Graphics/Layout/CGroupLayoutCell.h"
#include "Zolva/Graphics/Layout/CLayoutOptions.h"
#include "Zolva/Graphics/Layout/CTableLayoutCell.h"
#include "Zolva/SkinEngine/Factory/ModelPropertyParams.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace MIDICC = MIDICCSettingControls;

namespace {

// The columns that the "All Parameters " row sets, in the order of its links.
enum EMIDICCPaneAllColumn
{
    // AddAllParametersRow adds its cells in this order, so it must also be the left-to-right order
    // of the table's columns.
    kPaneAllAutomation = 0,
    kPaneAllMIDI,
    kPaneAllChannel,
    kPaneAllCurve,
    kPaneAllColumnCount
};

// Ignores the source values, so the exclusion link writes 0 (off) no matter which learn switch
// changed or to what value.
double AlwaysZeroMux(Graphics::MuxValueIterator&)
{
    return 0.0;
}

// Weight 0 keeps the default font's own weight, which is how the regular font is made; the two
// bold fonts pass 700.
Graphics::CFontDescription MakePaneFontDescription(int weight, bool italic)
{
    Graphics::CFontDescription description(Graphics::GetDefaultFontDescription());
    description.SetHeight(14);
    if (weight)
        description.SetWeight(weight);
    description.SetItalic(italic);
    return description;
}

Layout::CLayoutOptions PaneAlignedOptions(Core::Align::EHAlign hAlign, Core::Align::EVAlign vAlign)
{
    Layout::CLayoutOptions options;
    options.SetHAlign(hAlign);
    options.SetVAlign(vAlign);
    return options;
}

Layout::CGroupLayoutCell* NewPaneVerticalGroup()
{
    return new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::LayoutVertical);
}

} // namespace

// A null useGlobal is allowed: the pane then has neither the use-global line nor the lock.
// m_IsOutput decides the columns and ranges while the table is being built, so a new value shows
// only after BuildContent has run again.
CMIDICCSettingsPane::CMIDICCSettingsPane(IConstMIDICCMessage& lastMessage, Params& params,
                                         Containers::IVector<IMIDICCSetting>& settings, Core::TIValue<bool>* useGlobal)
    : GUI::CWidgetEventsTarget(GUI::Widgets::CScrollablePane::GetWidgetEventsTarget()), m_IsOutput(false),
      m_LastMessage(lastMessage), m_Params(params), m_Settings(settings), m_pUseGlobal(useGlobal),
      m_Content(
          new GUI::LightWidgets::CGraphicsLightWidget(new Graphics::CColorDrawer(GUI::GetSystemColor(2), true), true),
          true),
      m_RegularFont(MakePaneFontDescription(0, false)), m_BoldFont(MakePaneFontDescription(700, false)),
      m_BoldItalicFont(MakePaneFontDescription(700, true))
{
    SetHorizontalLineScroll(5);
    SetVerticalLineScroll(20);
}

CMIDICCSettingsPane::~CMIDICCSettingsPane()
{
    // m_Content is a member and is destroyed before the scrolling base, so the base has to let go
    // of it first.
    SetContent(nullptr, false);
    ClearContent();
}

bool CMIDICCSettingsPane::OnCreate(const GUI::IEvent& event)
{
    // The base handles the event first, because BuildContent creates child widgets on this pane.
    GUI::CWidgetEventsTarget::OnCreate(event);
    BuildContent();
    return true;
}

void CMIDICCSettingsPane::OnDestroy(const GUI::IEvent& event)
{
    // The reverse of OnCreate: the content goes before the base handles the destruction.
    ClearContent();
    GUI::CWidgetEventsTarget::OnDestroy(event);
}

// Takes ownership in m_Values and returns the same pointer with its concrete type, so callers can
// go on configuring the object. The pointer is valid until ClearContent.
template <class V>
V* CMIDICCSettingsPane::Keep(V* value)
{
    m_Values.emplace_back(value);
    return value;
}

// With triggerOnModify set, a link writes only when a source changes later; without it, a target
// takes the source's state as soon as it is added to the enabled link. The first suits links that
// must not overwrite settings while the table is built, the second suits links that mirror a
// state. ClearContent deletes the link.
DataModel::Objects::CMultipleCaptureParamLink* CMIDICCSettingsPane::NewMultipleLink(bool triggerOnModify)
{
    DataModel::Objects::CMultipleCaptureParamLink* link = new DataModel::Objects::CMultipleCaptureParamLink();
    link->m_TriggerOnModify = triggerOnModify;
    m_MultipleLinks.emplace_back(link);
    return link;
}

// Wraps the control's enabled state as a parameter, because a link can only write into parameters.
// The wrapper refers to the control, so ClearContent disconnects it before the control is deleted.
void CMIDICCSettingsPane::AddToGlobalLock(Core::IEnable& control, DataModel::Objects::CMultipleCaptureParamLink& lock)
{
    if (!m_pUseGlobal)
        return;
    AppEngine::CEnabledPropertyParam* enabled =
        Keep(new AppEngine::CEnabledPropertyParam(&control, &Core::IEnable::IsEnabled, &Core::IEnable::SetEnabled,
                                                  nullptr, nullptr, &control.GetEnabledChangedEvent()));
    MIDICC::SetBooleanInfo(enabled->GetDescriptor());
    // Added while the lock is enabled, the target takes the lock's state at once (the link is not trigger on
    // modify), so a table built while the flag is set starts disabled.
    lock.AddTarget(enabled);
}

// The text is a light widget under the content's root, not a native control, so ClearContent
// removes it with the root's children and not through m_Controls. The left flag sets both the
// text's alignment inside the widget and the widget's alignment inside its group.
void CMIDICCSettingsPane::AddText(Layout::CGroupLayoutCell& group, const char* text, const Graphics::IFont& font,
                                  bool left)
{
    GUI::LightWidgets::CTextLightWidget* widget = new GUI::LightWidgets::CTextLightWidget(true);
    widget->m_TextDrawer.SetFont(font);
    if (left)
    {
        Graphics::CTextFormat format;
        format.SetHAlign(Core::Align::HAlignLeft);
        widget->m_TextDrawer.SetTextFormat(format);
    }
    widget->m_TextDrawer.SetFitToText(true);
    widget->m_Caption.SetValue(text);
    m_Content.GetRootWidget()->AddChild(widget, true);
    group.AddCell(
        new GUI::CLightWidgetLayoutCell(*widget, 0, 0, 0, Layout::LayoutVertical),
        PaneAlignedOptions(left ? Core::Align::HAlignLeft : Core::Align::HAlignCenter, Core::Align::VAlignCenter),
        Layout::IGroupLayoutCell::kOwned);
}

// Either caption may be null. With both null the cell stays empty but still takes up its column,
// which the spacer columns rely on.
void CMIDICCSettingsPane::AddHeaderCell(Layout::CTableLayoutCell& table, const char* caption, const char* subCaption,
                                        bool regularSubCaption)
{
    Layout::CGroupLayoutCell* group = NewPaneVerticalGroup();
    table.AddCell(group, PaneAlignedOptions(Core::Align::HAlignCenter, Core::Align::VAlignTop),
                  Layout::IGroupLayoutCell::kOwned);
    if (caption)
        AddText(*group, caption, m_BoldFont, false);
    if (subCaption)
    {
        const Graphics::IFont* font = &m_BoldFont;
        if (regularSubCaption)
            font = &m_RegularFont;
        AddText(*group, subCaption, *font, false);
    }
}

// Cells fill a row from left to right, so a column without content needs this placeholder; leaving
// it out would shift the later cells under the wrong headers.
void CMIDICCSettingsPane::AddEmptyCell(Layout::CTableLayoutCell& table)
{
    table.AddCell(NewPaneVerticalGroup(), Layout::CLayoutOptions(), Layout::IGroupLayoutCell::kOwned);
}

// Takes ownership of the control; the layout cell only refers to it. The content widget must
// already be created, since the control is created on it. A null lock leaves the control enabled
// whatever the use-global flag says.
void CMIDICCSettingsPane::AddControl(Layout::CTableLayoutCell& table, GUI::CWidget* control,
                                     DataModel::Objects::CMultipleCaptureParamLink* lock)
{
    m_Controls.emplace_back(control);
    control->CreateOn(static_cast<GUI::IWidget&>(m_Content));
    GUI::CWidgetLayoutCell* cell = new GUI::CWidgetLayoutCell(*control, 0, 0, 0, Layout::LayoutVertical);
    cell->SetParentWidget(&m_Content);
    table.AddCell(cell, Layout::CLayoutOptions(), Layout::IGroupLayoutCell::kOwned);
    if (lock)
        AddToGlobalLock(*control, *lock);
}

// Serves both the "All Parameters " row and the setting rows. The curve must outlive the list,
// which holds for values made by Keep, since ClearContent deletes the controls first.
void CMIDICCSettingsPane::AddCurveList(Layout::CTableLayoutCell& table, DataModel::Objects::ICaptureParam& curve,
                                       DataModel::Objects::CMultipleCaptureParamLink* lock)
{
    DataModel::GUIWidgets::CGUISysParamDropDownList* list = new DataModel::GUIWidgets::CGUISysParamDropDownList(curve);
    list->SetSize(Core::C2DSize(72, 22));
    AddControl(table, list, lock);
    // The items exist only in the native list.
    MIDICC::FillResponseCurveList(*list, m_IsOutput);
    list->SetFont(m_RegularFont);
    list->Invalidate();
}

void CMIDICCSettingsPane::BuildContent()
{
    // Makes a rebuild possible: without it a second call would add a second set of controls and
    // links to the first.
    ClearContent();
    const bool output = m_IsOutput;

    // Learn sources: the channel and the CC number of the last received message.
    MIDICC::CMessageFieldParam* learnChannel = Keep(new MIDICC::CMessageFieldParam(
        &m_LastMessage, &IConstMIDICCMessage::GetChannel, &m_LastMessage.GetChangeEvent()));
    MIDICC::SetChannelInfo(learnChannel->GetDescriptor(), output);
    MIDICC::CMessageFieldParam* learnNumber = Keep(new MIDICC::CMessageFieldParam(
        &m_LastMessage, &IConstMIDICCMessage::GetNumber, &m_LastMessage.GetChangeEvent()));
    MIDICC::SetNumberInfo(learnNumber->GetDescriptor(), 0);

    // One row learning at a time: a change of any learn switch writes 0 into all the others.
    DataModel::Objects::CMultipleCaptureParamLink* learnExclusion = NewMultipleLink(true);
    learnExclusion->SetMuxFunction(&AlwaysZeroMux);
    learnExclusion->SetEnabled(true);

    // Comes before the rows, because AddControl and AddUseGlobalLine create native controls on
    // this widget.
    m_Content.CreateOn(static_cast<GUI::IWidget&>(*this));
    SetContent(&m_Content, false);

    m_pLayout.reset(new Layout::CGroupLayoutCell(0, 0, 15, 5, 15, Layout::LayoutVertical));
    Layout::CGroupLayoutCell& root = *m_pLayout;

    // The lock: a set source disables every control of the table.
    DataModel::Objects::CMultipleCaptureParamLink* lock = AddUseGlobalLine(root);

    Layout::CTableLayoutCell* table = new Layout::CTableLayoutCell(0, 0, 0, 0, 10, 5);
    root.AddCell(table, Layout::CLayoutOptions(), Layout::IGroupLayoutCell::kOwned);
    AddHeaderRow(*table);
    // The automation entry stays null for input parameters; AddRow uses it only under the same
    // output test that created it.
    DataModel::Objects::CMultipleCaptureParamLink* allLinks[kPaneAllColumnCount] = {};
    AddAllParametersRow(*table, lock, allLinks);

    // The next AddRow call starts a row of its own, so this one stays empty and separates the "All
    // Parameters " row from the settings.
    table->AddRow(Layout::CTableLayoutCell::SRowOptions(-1.0f, 5));

    // Settings and parameters are paired by index, so rows stop at the shorter list: 10 settings
    // and 8 parameters give 8 rows, and an empty list gives none.
    const int rows = std::min(m_Settings.GetCount(), m_Params.GetCount());
    for (int i = 0; i < rows; ++i)
        AddRow(*table, i, *learnChannel, *learnNumber, *learnExclusion, lock, allLinks);

    // The cells are measured first, then placed, and the content takes the resulting size, so that
    // the scrollers work on the whole table.
    root.UpdateSize();
    root.Arrange(Core::C2DPoint(0, 0), Core::C2DPoint(0, 0));
    m_Content.SetSize(root.GetSize());
    SetHorizontalScroller(true);
    SetVerticalScroller(true);
}

// Returns the link that disables the table's controls, or null without a use-global value; callers
// must pass that null on or test for it.
DataModel::Objects::CMultipleCaptureParamLink* CMIDICCSettingsPane::AddUseGlobalLine(Layout::CGroupLayoutCell& root)
{
    DataModel::Objects::CMultipleCaptureParamLink* lock = nullptr;
    if (m_pUseGlobal)
    {
        lock = NewMultipleLink(false);
        // Reversed, because the flag and the targets mean opposite things: a flag of 1 writes 0
        // into each control's enabled state, and a flag of 0 writes 1.
        lock->SetReverse(true);
        lock->SetEnabled(true);
        MIDICC::CFlagValueParam* useGlobal = Keep(new MIDICC::CFlagValueParam(
            m_pUseGlobal, &Core::TIConstValue<bool>::GetValue, &Core::TIValue<bool>::SetValue, nullptr, nullptr,
            &m_pUseGlobal->GetValueChangedEvent()));
        MIDICC::SetBooleanInfo(useGlobal->GetDescriptor());
        useGlobal->GetDescriptor().SetName("Use global setting");
        lock->AddSource(useGlobal);

        Layout::CGroupLayoutCell* line = new Layout::CGroupLayoutCell(0, 0, 0, 0, 5, Layout::LayoutHorizontal);
        root.AddCell(line, PaneAlignedOptions(Core::Align::HAlignLeft, Core::Align::VAlignCenter),
                     Layout::IGroupLayoutCell::kOwned);
        DataModel::GUIWidgets::CGUISysParamCheckBox* box = new DataModel::GUIWidgets::CGUISysParamCheckBox(*useGlobal);
        // Added to m_Controls directly and not through AddControl with the lock: if the lock
        // disabled this box too, the user could not clear the flag here again.
        m_Controls.emplace_back(box);
        box->CreateOn(static_cast<GUI::IWidget&>(m_Content));
        GUI::CWidgetLayoutCell* boxCell = new GUI::CWidgetLayoutCell(*box, 0, 0, 0, Layout::LayoutVertical);
        boxCell->SetParentWidget(&m_Content);
        line->AddCell(boxCell, Layout::CLayoutOptions(), Layout::IGroupLayoutCell::kOwned);
        AddText(*line, "Use global setting", m_RegularFont, true);
    }

    return lock;
}

// Fixes the column sequence that the other rows must follow cell by cell. Outputs have 12 columns:
// name, gap, automation, MIDI, channel, CC, three without caption, response, minimum and maximum.
// Inputs have 11, as the automation column is left out.
void CMIDICCSettingsPane::AddHeaderRow(Layout::CTableLayoutCell& table)
{
    const bool output = m_IsOutput;
    // Header.
    table.AddRow(Layout::CTableLayoutCell::SRowOptions());
    {
        Layout::CGroupLayoutCell* name = NewPaneVerticalGroup();
        table.AddCell(name, PaneAlignedOptions(Core::Align::HAlignLeft, Core::Align::VAlignTop),
                       Layout::IGroupLayoutCell::kOwned);
        AddText(*name, "Parameter Name", m_BoldFont, true);
    }
    AddEmptyCell(table);
    if (output)
        AddHeaderCell(table, "Enable", "Autom.", false);
    AddHeaderCell(table, "Enable", "MIDI", false);
    AddHeaderCell(table, "Channel", MIDICC::GetChannelRangeCaption(output), true);
    AddHeaderCell(table, "CC", "(0-127)", true);
    // The first of these columns holds each row's Learn button; the other two stay empty in the
    // rows.
    for (int spacer = 0; spacer < 3; ++spacer)
        AddHeaderCell(table, nullptr, nullptr, false);
    AddHeaderCell(table, "Control", "Response", false);
    AddHeaderCell(table, "Control", "Min", false);
    AddHeaderCell(table, "Control", "Max", false);

}

// Fills allLinks, so it has to run before AddRow, which adds each row's wrappers to these links as
// targets. The values here belong to no setting and do not follow the rows; they only push a
// change downwards.
void CMIDICCSettingsPane::AddAllParametersRow(Layout::CTableLayoutCell& table,
                                              DataModel::Objects::CMultipleCaptureParamLink* lock,
                                              DataModel::Objects::CMultipleCaptureParamLink** allLinks)
{
    const bool output = m_IsOutput;
    // "All Parameters ": free parameters at their defaults, each the source of a link into every row.
    table.AddRow(Layout::CTableLayoutCell::SRowOptions());
    // The row added just before this one stays empty and leaves a gap under the header.
    table.AddRow(Layout::CTableLayoutCell::SRowOptions());
    {
        Layout::CGroupLayoutCell* name = NewPaneVerticalGroup();
        table.AddCell(name, PaneAlignedOptions(Core::Align::HAlignLeft, Core::Align::VAlignCenter),
                       Layout::IGroupLayoutCell::kOwned);
        AddText(*name, "All Parameters ", m_BoldItalicFont, true);
    }
    AddEmptyCell(table);
    for (int column = 0; column < kPaneAllColumnCount; ++column)
    {
        // No placeholder is needed, because the header leaves this column out for inputs as well.
        if (column == kPaneAllAutomation && !output)
            continue;
        DataModel::Objects::CCaptureParam* all = Keep(new DataModel::Objects::CCaptureParam());
        DataModel::Objects::CParamInfo& info = all->GetParamInfo();
        if (column == kPaneAllChannel)
            MIDICC::SetChannelInfo(info, output);
        else if (column == kPaneAllCurve)
            MIDICC::SetCurveInfo(info);
        else
            MIDICC::SetBooleanInfo(info);
        all->SetValue(info.GetDefaultValue());
        // Triggered by changes only, so adding the rows later does not overwrite their settings
        // with these defaults: a row set to channel 5 keeps it until the user edits the channel
        // box of this row.
        allLinks[column] = NewMultipleLink(true);
        allLinks[column]->AddSource(all);
        allLinks[column]->SetEnabled(true);

        if (column == kPaneAllCurve)
        {
            // Skips the CC column and the three columns without caption, so that the list lands
            // under "Response".
            for (int empty = 0; empty < 4; ++empty)
                AddEmptyCell(table);
            AddCurveList(table, *all, lock);
        }
        else if (column == kPaneAllChannel)
        {
            DataModel::GUIWidgets::CGUISysParamTextEditBox* box =
                new DataModel::GUIWidgets::CGUISysParamTextEditBox(*all);
            box->GetParamTextControl().GetValueToText().SetTextTemplate("{value}");
            // The box made its text before the template was replaced, so the text is renewed here.
            box->GetParamTextControl().UpdateText();
            box->SetSize(Core::C2DSize(30, 20));
            AddControl(table, box, lock);
        }
        else
            AddControl(table, new DataModel::GUIWidgets::CGUISysParamCheckBox(*all), lock);
    }

}

// Adds one table row and wires it up. The index must be below the counts of both lists, and the
// cells must come in the header's order. Wrappers are made before the links that use them, and
// they go to m_Values, so they outlive the row's controls.
void CMIDICCSettingsPane::AddRow(Layout::CTableLayoutCell& table, int index,
                                 DataModel::Objects::IConstCaptureParam& learnChannel,
                                 DataModel::Objects::IConstCaptureParam& learnNumber,
                                 DataModel::Objects::CMultipleCaptureParamLink& learnExclusion,
                                 DataModel::Objects::CMultipleCaptureParamLink* lock,
                                 DataModel::Objects::CMultipleCaptureParamLink* const* allLinks)
{
    const bool output = m_IsOutput;
    IMIDICCSetting& setting = m_Settings.GetItem(index);
    const DataModel::Objects::IConstParamInfo& param = m_Params.GetItem(index).GetInfo();
    // The row's setting wrappers share this one event, so a change made by learning, by the top
    // row or outside the pane also shows in the controls.
    Core::IEventProvider* changed = &setting.GetChangeEvent();
    table.AddRow(Layout::CTableLayoutCell::SRowOptions());

    // The learn links, off until the row's learn switch turns them on; they write only what the next message
    // brings.
    DataModel::Objects::CCaptureParamLink* channelLearn = new DataModel::Objects::CCaptureParamLink();
    channelLearn->m_TriggerOnModify = true;
    m_Links.emplace_back(channelLearn);
    DataModel::Objects::CCaptureParamLink* numberLearn = new DataModel::Objects::CCaptureParamLink();
    numberLearn->m_TriggerOnModify = true;
    m_Links.emplace_back(numberLearn);
    // Presents the enabled state of both learn links as parameters, so that the row's single Learn
    // value can switch them together through learnSwitch.
    AppEngine::CEnabledPropertyParam* learnEnables[2];
    DataModel::Objects::CCaptureParamLink* learnLinks[2] = {channelLearn, numberLearn};
    for (int link = 0; link < 2; ++link)
    {
        learnEnables[link] = Keep(new AppEngine::CEnabledPropertyParam(learnLinks[link], &Core::IEnable::IsEnabled,
                                                                       &Core::IEnable::SetEnabled, nullptr, nullptr,
                                                                       &learnLinks[link]->GetEnabledChangedEvent()));
        MIDICC::SetBooleanInfo(learnEnables[link]->GetDescriptor());
    }

    {
        Layout::CGroupLayoutCell* name = NewPaneVerticalGroup();
        table.AddCell(name, PaneAlignedOptions(Core::Align::HAlignLeft, Core::Align::VAlignCenter),
                      Layout::IGroupLayoutCell::kOwned);
        AddText(*name, param.GetName(), m_RegularFont, true);
    }
    AddEmptyCell(table);

    if (output)
    {
        MIDICC::CSettingFlagParam* automation =
            Keep(new MIDICC::CSettingFlagParam(&setting, &IMIDICCSetting::IsAutomationEnabled,
                                               &IMIDICCSetting::SetAutomationEnabled, nullptr, nullptr, changed));
        MIDICC::SetBooleanInfo(automation->GetDescriptor());
        AddControl(table, new DataModel::GUIWidgets::CGUISysParamCheckBox(*automation), lock);
        // The entry is not null here: AddAllParametersRow creates it under the same output test.
        allLinks[kPaneAllAutomation]->AddTarget(automation);
    }

    MIDICC::CSettingFlagParam* midi = Keep(new MIDICC::CSettingFlagParam(
        &setting, &IMIDICCSetting::IsMIDIEnabled, &IMIDICCSetting::SetMIDIEnabled, nullptr, nullptr, changed));
    MIDICC::SetBooleanInfo(midi->GetDescriptor());
    AddControl(table, new DataModel::GUIWidgets::CGUISysParamCheckBox(*midi), lock);
    allLinks[kPaneAllMIDI]->AddTarget(midi);

    MIDICC::CSettingIntegerParam* channel = Keep(new MIDICC::CSettingIntegerParam(
        &setting, &IMIDICCSetting::GetChannel, &IMIDICCSetting::SetChannel, nullptr, nullptr, changed));
    MIDICC::SetChannelInfo(channel->GetDescriptor(), output);
    MIDICC::CSettingIntegerParam* number = Keep(new MIDICC::CSettingIntegerParam(
        &setting, &IMIDICCSetting::GetNumber, &IMIDICCSetting::SetNumber, nullptr, nullptr, changed));
    MIDICC::SetNumberInfo(number->GetDescriptor(), MIDICC::kDefaultNumber);
    // Channel first, then number, as the header has them.
    for (DataModel::Objects::ICaptureParam* field : {static_cast<DataModel::Objects::ICaptureParam*>(channel),
                                                     static_cast<DataModel::Objects::ICaptureParam*>(number)})
    {
        DataModel::GUIWidgets::CGUISysParamTextEditBox* box =
            new DataModel::GUIWidgets::CGUISysParamTextEditBox(*field);
        box->GetParamTextControl().GetValueToText().SetTextTemplate("{value}");
        box->GetParamTextControl().UpdateText();
        box->SetSize(Core::C2DSize(30, 20));
        AddControl(table, box, lock);
    }
    // While learning is on, a new message travels from the shared learn source through the link
    // into the row's wrapper, which calls the setter. A message with CC number 74 thus ends in
    // SetNumber, and the number box follows through the change event.
    channelLearn->SetSource(&learnChannel);
    channelLearn->SetTarget(channel);
    numberLearn->SetSource(&learnNumber);
    numberLearn->SetTarget(number);
    // The CC number gets no such link, since the "All Parameters " row has no field for it.
    allLinks[kPaneAllChannel]->AddTarget(channel);

    // A free value that belongs to the pane and is not stored in the setting, so a rebuild starts
    // with a new one.
    DataModel::Objects::CCaptureParam* learn = Keep(new DataModel::Objects::CCaptureParam());
    MIDICC::SetBooleanInfo(learn->GetParamInfo());
    learn->GetParamInfo().SetName("Learn");
    // Being source and target of the shared link makes the rows exclude each other: if row 1 is
    // learning and the switch of row 4 goes on, row 1's value becomes 0, and its learnSwitch then
    // turns both of its links off.
    learnExclusion.AddSource(learn);
    learnExclusion.AddTarget(learn);
    // Not limited to changes, so the two learn links take over the state of the Learn value as
    // soon as they are added.
    DataModel::Objects::CMultipleCaptureParamLink* learnSwitch = NewMultipleLink(false);
    learnSwitch->AddSource(learn);
    learnSwitch->AddTarget(learnEnables[0]);
    learnSwitch->AddTarget(learnEnables[1]);
    learnSwitch->SetEnabled(true);
    {
        DataModel::GUIWidgets::CGUISysParamCheckBox* button = new DataModel::GUIWidgets::CGUISysParamCheckBox(*learn);
        // A check box that looks like a button: it keeps its on state, which a learn mode lasting
        // until a message arrives needs.
        button->SetPushButtonStyle(true);
        button->SetCaption("Learn");
        button->SetSize(Core::C2DSize(60, 25));
        AddControl(table, button, lock);
    }
    // The button filled the first of the three columns without caption; these two fill the rest,
    // so the curve list lands under "Response".
    AddEmptyCell(table);
    AddEmptyCell(table);

    MIDICC::CSettingCurveParam* curve = Keep(new MIDICC::CSettingCurveParam(
        &setting, &IMIDICCSetting::GetCurve, &IMIDICCSetting::SetCurve, nullptr, nullptr, changed));
    MIDICC::SetCurveInfo(curve->GetDescriptor());
    AddCurveList(table, *curve, lock);
    allLinks[kPaneAllCurve]->AddTarget(curve);

    // Created with the first row and shared by the range texts of the whole table. ClearContent
    // leaves it alone, so a rebuild uses it again.
    if (!m_pResizeCursor)
        m_pResizeCursor.reset(GUI::CreateStandardCursor(GUI::kCursorSizeV));
    // Minimum and maximum differ only in their accessors, default and name prefix. The defaults
    // are the parameter's own limits: for a parameter from -60 to 12, they are -60 and 12.
    const struct
    {
        double (IMIDICCSetting::*getter)() const;
        void (IMIDICCSetting::*setter)(double);
        double defaultValue;
        const char* prefix;
    } ranges[] = {{&IMIDICCSetting::GetMin, &IMIDICCSetting::SetMin, param.GetMin(), "Min "},
                  {&IMIDICCSetting::GetMax, &IMIDICCSetting::SetMax, param.GetMax(), "Max "}};
    for (const auto& range : ranges)
    {
        MIDICC::CSettingRangeParam* value =
            Keep(new MIDICC::CSettingRangeParam(&setting, range.getter, range.setter, nullptr, nullptr, changed));
        MIDICC::SetRangeInfo(value->GetDescriptor(), param, range.defaultValue);
        Core::CCharString name(range.prefix);
        name.Append(param.GetName());
        value->GetDescriptor().SetName(name.GetString());
        DataModel::GUIWidgets::CGUIParamTextControl* text =
            new DataModel::GUIWidgets::CGUIParamTextControl(*value, true);
        text->GetTextViewer().Connect(*value);
        MIDICC::ConfigureRangeTextControl(*text, param, m_RegularFont, m_pResizeCursor.get());
        // A light widget has no place in m_Controls, so AddControl cannot be used; the text joins
        // the content's root and gets a light cell, and the lock has to be attached by hand below.
        m_Content.GetRootWidget()->AddChild(text, true);
        table.AddCell(new GUI::CLightWidgetLayoutCell(*text, 0, 0, 0, Layout::LayoutVertical), Layout::CLayoutOptions(),
                      Layout::IGroupLayoutCell::kOwned);
        if (lock)
            AddToGlobalLock(*text, *lock);
    }
}

// Does nothing harmful on an empty pane, which matters because it runs before each build, on
// window destruction and again in the destructor.
void CMIDICCSettingsPane::ClearContent()
{
    // The links are cut first, so nothing that changes during the teardown is passed on into a
    // setting or a control.
    for (std::unique_ptr<DataModel::Objects::CCaptureParamLink>& link : m_Links)
    {
        link->SetTarget(nullptr);
        link->Disconnect();
    }
    for (std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink>& link : m_MultipleLinks)
        link->RemoveAllTargets();
    // The wrappers let go of what they wrap (the links, the controls' enabled states, the settings) while it is
    // still there; the controls then leave the wrappers they show, and the wrappers go last.
    for (std::unique_ptr<DataModel::Objects::IConstCaptureParam>& value : m_Values)
        if (Core::IDisconnect* wrapper = dynamic_cast<Core::IDisconnect*>(value.get()))
            wrapper->Disconnect();
    // The multiple links still have their sources at this point, so they are deleted while those
    // values in m_Values exist.
    m_Links.clear();
    m_MultipleLinks.clear();
    m_Controls.clear();
    m_pLayout.reset();
    // Removes the captions and the range texts; the latter show wrappers from m_Values, so they
    // must go before that list is cleared.
    if (GUI::ILightWidget* root = m_Content.GetRootWidget())
        root->RemoveAllChildren();
    m_Values.clear();
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
