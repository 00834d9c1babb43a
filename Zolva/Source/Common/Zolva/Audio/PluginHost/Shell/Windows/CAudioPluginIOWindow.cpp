/*
 * Edits a processor's channel map in a modal window: a channel count for each direction, and a
 * host channel for each processor channel. The count lists work through parameters bound to the
 * map's getters and setters, and a count change runs Refresh, which shows the matching rows and
 * refills the channel lists from the map. Channel selections are written straight to the map, so
 * Ok and Cancel only decide what RunModal returns. The channel lists and buttons are members,
 * while the layout cells and other widgets last from OnCreate to OnDestroy.
 */
#include "Zolva/Audio/PluginHost/Shell/Windows/CAudioPluginIOWindow.h"

#include "Zolva/Audio/DSP/Configuration/IIOConfiguration.h"
#include "Zolva/Audio/DSP/Configuration/IProcessInfo.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysParamDropDownList.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/GUI/Layout/CWidgetLayoutCell.h"
#include "Zolva/GUI/LightWidgets/CLightWidgetAdapter.h"
#include "Zolva/GUI/LightWidgets/CTextLightWidget.h"
#include "Zolva/Graphics/Layout/CGroupLayoutCell.h"
#include "Zolva/Graphics/Layout/CLayoutOptions.h"

#include <cstdio>
#include <string>

namespace Zolva {
namespace Audio {
namespace PluginHost {

namespace {

const int kIOWindowLabelHeight = 20;
const int kIOWindowListHeight = 25;
// The "%02d." label of a channel row.
const int kIOWindowRowLabelWidth = 30;

// Centred in its place, as every cell of the content but the buttons' row.
Layout::CLayoutOptions IOWindowCentred()
{
    Layout::CLayoutOptions options;
    options.SetHAlign(Core::Align::HAlignCenter);
    options.SetVAlign(Core::Align::VAlignCenter);
    return options;
}

// The caller must add the new cell to a group with kOwned, which takes over its ownership.
GUI::CWidgetLayoutCell* IOWindowWidgetCell(GUI::IWidget& widget)
{
    return new GUI::CWidgetLayoutCell(widget, 0, 0, 0, Layout::LayoutHorizontal);
}

// The range starts at -1, the map's value for an automatic count, and follows the item order of
// FillCountList: a maximum of 2 gives the values -1, 0, 1, 2 for "Automatic" and the counts 0 to
// 2.
void SetUpIOWindowCountParam(CAudioPluginIOWindow::CCountParam& param, const char* name, int maximum)
{
    DataModel::Objects::CParamInfo& info = param.GetDescriptor();
    info.SetName(name);
    info.SetType(DataModel::Objects::ParamTypeInteger);
    info.SetMin(-1.0);
    info.SetMax(maximum > -1 ? maximum : -1);
    info.SetDefaultValue(-1.0);
}

} // namespace

CAudioPluginIOWindow::CAudioPluginIOWindow(DSP::CProcessorIOMap& map, Plugin::IAudioProcessor& processor,
                                           int hostInputs, int hostOutputs)
    : CWidgetEventsTarget(CWindow::GetWidgetEventsTarget()), m_Map(map), m_Processor(processor),
      m_HostInputs(hostInputs > 0 ? hostInputs : 0), m_HostOutputs(hostOutputs > 0 ? hostOutputs : 0),
      m_Result(false), m_Filling(false),
      m_InputsCountParam(&map, &DSP::CProcessorIOMap::GetInputsCount, &DSP::CProcessorIOMap::SetInputsCount, nullptr,
                         nullptr),
      m_OutputsCountParam(&map, &DSP::CProcessorIOMap::GetOutputsCount, &DSP::CProcessorIOMap::SetOutputsCount,
                          nullptr, nullptr),
      m_InputsCountChangedCommand(this, &CAudioPluginIOWindow::Refresh),
      m_OutputsCountChangedCommand(this, &CAudioPluginIOWindow::Refresh), m_pInputsTitleCell(nullptr),
      m_pOutputsTitleCell(nullptr), m_OkCommand(&GetThreadInvoker(), this, &CAudioPluginIOWindow::OnOk),
      m_CancelCommand(&GetThreadInvoker(), this, &CAudioPluginIOWindow::OnCancel), m_pInputsCountList(nullptr),
      m_pOutputsCountList(nullptr)
{
    SetUpIOWindowCountParam(m_InputsCountParam, "Audio Inputs", GetProcessorInputs());
    SetUpIOWindowCountParam(m_OutputsCountParam, "Audio Outputs", GetProcessorOutputs());
    for (int i = 0; i < GetProcessorInputs(); ++i)
    {
        m_InputLists.emplace_back(new GUI::Widgets::CDropDownList);
        // The index i is both the processor channel in the map and the position in m_InputLists;
        // OnInputSelected relies on the two being the same.
        m_InputSelectionCommands.emplace_back(new CSelectionCommand(this, &CAudioPluginIOWindow::OnInputSelected, i));
        m_InputLists.back()->GetSelectionChangedEvent().AddListener(*m_InputSelectionCommands.back());
    }
    for (int i = 0; i < GetProcessorOutputs(); ++i)
    {
        m_OutputLists.emplace_back(new GUI::Widgets::CDropDownList);
        m_OutputSelectionCommands.emplace_back(
            new CSelectionCommand(this, &CAudioPluginIOWindow::OnOutputSelected, i));
        m_OutputLists.back()->GetSelectionChangedEvent().AddListener(*m_OutputSelectionCommands.back());
    }
    m_InputsCountParam.GetValueChangedEvent().AddListener(m_InputsCountChangedCommand);
    m_OutputsCountParam.GetValueChangedEvent().AddListener(m_OutputsCountChangedCommand);
    // OnOk and OnCancel destroy the window that holds the buttons, so they are posted through the
    // thread invoker and do not run inside the button's own click event.
    m_OkButton.GetClickEvent().AddListener(m_OkCommand);
    m_CancelButton.GetClickEvent().AddListener(m_CancelCommand);
    GetDefaultButtonManager().AddButton(m_OkButton);
    GetDefaultButtonManager().AddButton(m_CancelButton);
}

// Destroy runs here, while this class's OnDestroy can still be reached and its members exist.
// After that each listener is removed before its command is freed, because the events refer to the
// command objects, and Revoke drops an Ok or Cancel call that is still posted.
CAudioPluginIOWindow::~CAudioPluginIOWindow()
{
    // A native window still open goes first, with its content.
    Destroy();
    GetDefaultButtonManager().Clear();
    m_OkButton.GetClickEvent().RemoveListener(&m_OkCommand);
    m_CancelButton.GetClickEvent().RemoveListener(&m_CancelCommand);
    m_OkCommand.Revoke();
    m_CancelCommand.Revoke();
    m_InputsCountParam.GetValueChangedEvent().RemoveListener(&m_InputsCountChangedCommand);
    m_OutputsCountParam.GetValueChangedEvent().RemoveListener(&m_OutputsCountChangedCommand);
    for (size_t i = 0; i < m_InputLists.size(); ++i)
        m_InputLists[i]->GetSelectionChangedEvent().RemoveListener(m_InputSelectionCommands[i].get());
    for (size_t i = 0; i < m_OutputLists.size(); ++i)
        m_OutputLists[i]->GetSelectionChangedEvent().RemoveListener(m_OutputSelectionCommands[i].get());
    m_InputSelectionCommands.clear();
    m_OutputSelectionCommands.clear();
    m_CreatedWidgets.clear();
    m_InputLists.clear();
    m_OutputLists.clear();
}

// Counts the channels the processor offers, not those of its current configuration. It sets the
// number of channel lists and the largest count that can be chosen.
int CAudioPluginIOWindow::GetProcessorInputs() const
{
    return m_Processor.GetProcessInfo().GetInputs().GetCount();
}

int CAudioPluginIOWindow::GetProcessorOutputs() const
{
    return m_Processor.GetProcessInfo().GetOutputs().GetCount();
}

// Creates the window unless it exists already, on the parent when one is given and as a native
// window otherwise. m_Result starts false and becomes true only in OnOk, so a first run that
// cannot create the window returns false.
bool CAudioPluginIOWindow::RunModal(GUI::IWidget* parent)
{
    if (!IsCreated())
    {
        const bool created = parent ? CreateOn(*parent) : CreateNative(nullptr);
        if (!created || !IsCreated())
            return m_Result;
    }
    CenterOnScreen();
    ShowOnTop();
    BringToFront();
    // Qualified to reach the base class's modal loop instead of this overload. The button handlers
    // set m_Result before the window goes, so it can be read once the loop returns.
    CWindow::RunModal();
    return m_Result;
}

bool CAudioPluginIOWindow::CreateNative(NSWindow* parent)
{
    return CreateStandardWindow(parent);
}

// Returns a borrowed pointer: m_CreatedWidgets owns the label until OnDestroy. When creation fails
// the host is freed on return and the result is null, which callers pass on as a failed OnCreate.
GUI::IWidget* CAudioPluginIOWindow::AddLabel(GUI::IWidget& parent, const char* text, int width)
{
    GUI::LightWidgets::CTextLightWidget* label = new GUI::LightWidgets::CTextLightWidget(true);
    label->m_Caption.SetValue(text);
    std::unique_ptr<GUI::CLightWidgetAdapter> host(new GUI::CLightWidgetAdapter(label, true));
    host->SetSize(Core::C2DSize(width, kIOWindowLabelHeight));
    if (!host->CreateOn(parent))
        return nullptr;
    m_CreatedWidgets.emplace_back(std::move(host));
    return m_CreatedWidgets.back().get();
}

// Item 0 stands for -1 and item n for the count n - 1. With a maximum of 2 and the format "%d
// Inputs" the list reads Automatic, 0 Inputs, 1 Input, 2 Inputs. The format must take one int and
// end in a plural letter, since the last character is cut for a count of 1.
void CAudioPluginIOWindow::FillCountList(GUI::Widgets::CDropDownListWidgetBase& list, int automaticChannels,
                                         bool automatic, int maximum, const char* format)
{
    char text[64];
    // The channel number in brackets comes from the current configuration, so it is shown only
    // while that configuration is the automatic one.
    if (automatic)
        std::snprintf(text, sizeof text, "Automatic (%d)", automaticChannels);
    else
        std::snprintf(text, sizeof text, "Automatic");
    list.AddItem(text);
    for (int count = 0; count <= maximum; ++count)
    {
        std::snprintf(text, sizeof text, format, count);
        std::string item = text;
        // "1 Inputs" reads "1 Input".
        if (count == 1 && !item.empty())
            item.erase(item.size() - 1);
        list.AddItem(item.c_str());
    }
}

// Builds the content from top to bottom and gives up with false at the first widget that cannot be
// created. Refresh has to follow AddChannelColumns, which makes the row and title cells it shows
// or hides, and it comes before the final sizing so that the layout starts from the right
// visibility.
bool CAudioPluginIOWindow::OnCreate(const GUI::IEvent& event)
{
    if (!GUI::CWidgetEventsTarget::OnCreate(event))
        return false;
    GUI::IWidget* content = EnsureContentWidget();
    if (!content)
        return false;

    const Layout::CLayoutOptions centred = IOWindowCentred();
    m_pRootCell.reset(new GUI::CWidgetLayoutCell(*content, 15, 10, 4, Layout::LayoutVertical));
    GUI::CWidgetLayoutCell& root = *m_pRootCell;
    // Automatic updates stay off while cells are added, so the layout is worked out once at the
    // end and not for every cell.
    root.SetAutoUpdate(false);
    root.SetAutoSize(true);

    // 1. and 2. The count rows.
    if (!AddCountRows(*content, root))
        return false;

    // 3. A gap.
    auto* gap = new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::LayoutVertical);
    gap->LockHeight(8);
    root.AddCell(gap, centred, Layout::IGroupLayoutCell::kOwned);

    // 4. The channel columns.
    if (!AddChannelColumns(*content, root))
        return false;

    // 5. The rows and lists as the map says.
    Refresh();

    // 6. A gap, 7. the buttons at the right.
    if (!AddButtons(*content, root))
        return false;

    root.SetAutoUpdate(true);
    root.UpdateSize();
    root.Arrange(Core::C2DPoint(0, 0), Core::C2DPoint(0, 0));
    return true;
}

bool CAudioPluginIOWindow::AddCountRows(GUI::IWidget& content, GUI::CWidgetLayoutCell& root)
{
    const int owned = Layout::IGroupLayoutCell::kOwned;
    const Layout::CLayoutOptions centred = IOWindowCentred();
    const DSP::IIOConfiguration& current = m_Processor.GetCurrentIOConfiguration();
    // One table row describes each direction, so inputs and outputs run through the same code
    // below. The list member points to the window's pointer that receives the finished list.
    struct SCountRow
    {
        const char* label;
        CCountParam* param;
        int automaticChannels;
        bool automatic;
        int maximum;
        const char* format;
        GUI::IWidget** list;
    };
    const SCountRow countRows[] = {
        {"Audio Inputs:", &m_InputsCountParam, current.GetInputs().GetCount(), m_Map.GetInputsCount() == -1,
         GetProcessorInputs(), "%d Inputs", &m_pInputsCountList},
        {"Audio Outputs:", &m_OutputsCountParam, current.GetOutputs().GetCount(), m_Map.GetOutputsCount() == -1,
         GetProcessorOutputs(), "%d Outputs", &m_pOutputsCountList},
    };
    for (const SCountRow& row : countRows)
    {
        auto* cell = new Layout::CGroupLayoutCell(0, 0, 0, 0, 4, Layout::LayoutHorizontal);
        // Handed to the root before anything can fail, so an early return leaves no cell without
        // an owner.
        root.AddCell(cell, centred, owned);
        GUI::IWidget* label = AddLabel(content, row.label, kLabelWidth);
        if (!label)
            return false;
        cell->AddCell(IOWindowWidgetCell(*label), centred, owned);
        std::unique_ptr<DataModel::GUIWidgets::CGUISysParamDropDownList> list(
            new DataModel::GUIWidgets::CGUISysParamDropDownList(*row.param));
        list->SetSize(Core::C2DSize(kCountListWidth, kIOWindowListHeight));
        if (!list->CreateOn(content))
            return false;
        FillCountList(*list, row.automaticChannels, row.automatic, row.maximum, row.format);
        list->Invalidate();
        cell->AddCell(IOWindowWidgetCell(*list), centred, owned);
        *row.list = list.get();
        // Moving the unique_ptr does not move the widget, so the cell and the pointer stored above
        // stay valid until OnDestroy.
        m_CreatedWidgets.emplace_back(std::move(list));
    }

    return true;
}

// Builds the input and output columns side by side, each with a title and one row per processor
// channel. All rows are created here, whatever the count is now; Refresh only changes their
// visibility, so a new count needs no new widgets.
bool CAudioPluginIOWindow::AddChannelColumns(GUI::IWidget& content, GUI::CWidgetLayoutCell& root)
{
    const int owned = Layout::IGroupLayoutCell::kOwned;
    const Layout::CLayoutOptions centred = IOWindowCentred();
    auto* columns = new Layout::CGroupLayoutCell(0, 0, 0, 0, 4, Layout::LayoutHorizontal);
    root.AddCell(columns, centred, owned);
    struct SColumn
    {
        const char* title;
        std::vector<std::unique_ptr<GUI::Widgets::CDropDownList>>* lists;
        std::vector<Layout::ILayoutCell*>* rows;
        Layout::ILayoutCell** titleCell;
    };
    const SColumn columnSides[] = {
        {"Input Channels", &m_InputLists, &m_InputRowCells, &m_pInputsTitleCell},
        {"Output Channels", &m_OutputLists, &m_OutputRowCells, &m_pOutputsTitleCell},
    };
    for (const SColumn& side : columnSides)
    {
        auto* column = new Layout::CGroupLayoutCell(0, 0, 0, 0, 4, Layout::LayoutVertical);
        columns->AddCell(column, centred, owned);
        GUI::IWidget* title = AddLabel(content, side.title, kRowWidth);
        if (!title)
            return false;
        GUI::CWidgetLayoutCell* titleCell = IOWindowWidgetCell(*title);
        column->AddCell(titleCell, centred, owned);
        *side.titleCell = titleCell;
        auto* list = new Layout::CGroupLayoutCell(0, 0, 4, 4, 4, Layout::LayoutVertical);
        list->SetReflow(true);
        list->SetMaxSize(Core::C2DSize(0, kColumnMaxHeight));
        column->AddCell(list, centred, owned);
        // The row cells are borrowed from the layout, and their position must equal the channel
        // index, so the vector starts empty each time the content is built.
        side.rows->clear();
        for (size_t i = 0; i < side.lists->size(); ++i)
        {
            auto* row = new Layout::CGroupLayoutCell(0, 0, 0, 0, 1, Layout::LayoutHorizontal);
            row->LockWidth(kRowWidth);
            list->AddCell(row, centred, owned);
            char number[16];
            // Labels count from 1 while the map counts from 0: index 0 reads "01." and index 9
            // reads "10.".
            std::snprintf(number, sizeof number, "%02d.", static_cast<int>(i) + 1);
            GUI::IWidget* label = AddLabel(content, number, kIOWindowRowLabelWidth);
            if (!label)
                return false;
            row->AddCell(IOWindowWidgetCell(*label), centred, owned);
            GUI::Widgets::CDropDownList& channels = *(*side.lists)[i];
            // The label's 30 and 1 more are taken off kRowWidth, so label and list together stay
            // within the row's locked width.
            channels.SetSize(Core::C2DSize(kRowWidth - kIOWindowRowLabelWidth - 1, kIOWindowListHeight));
            // The lists belong to the window object and not to this content, so one may exist
            // already and must not be created twice.
            if (!channels.IsCreated() && !channels.CreateOn(content))
                return false;
            row->AddCell(IOWindowWidgetCell(channels), centred, owned);
            side.rows->push_back(row);
        }
    }

    return true;
}

bool CAudioPluginIOWindow::AddButtons(GUI::IWidget& content, GUI::CWidgetLayoutCell& root)
{
    const int owned = Layout::IGroupLayoutCell::kOwned;
    const Layout::CLayoutOptions centred = IOWindowCentred();
    // A gap, then the buttons at the right.
    auto* lowerGap = new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::LayoutVertical);
    lowerGap->LockHeight(4);
    root.AddCell(lowerGap, centred, owned);
    auto* buttons = new Layout::CGroupLayoutCell(0, 0, 0, 0, 10, Layout::LayoutHorizontal);
    Layout::CLayoutOptions right;
    right.SetHAlign(Core::Align::HAlignRight);
    right.SetVAlign(Core::Align::VAlignCenter);
    root.AddCell(buttons, right, owned);
    // The buttons are members too and are created only when they are not there yet.
    if (!m_OkButton.IsCreated() && !m_OkButton.CreateOn(content))
        return false;
    if (!m_CancelButton.IsCreated() && !m_CancelButton.CreateOn(content))
        return false;
    m_OkButton.SetCaption("Ok");
    m_CancelButton.SetCaption("Cancel");
    buttons->AddCell(IOWindowWidgetCell(m_OkButton), centred, owned);
    buttons->AddCell(IOWindowWidgetCell(m_CancelButton), centred, owned);
    GetDefaultButtonManager().SetDefaultButton(&m_OkButton);

    return true;
}

// The layout cells go before the widgets they refer to. The row, title and count list pointers are
// borrowed, so they are cleared as well; a later Refresh then skips the cells, and the row and
// title queries answer false. The created widgets are deleted last to first.
void CAudioPluginIOWindow::OnDestroy(const GUI::IEvent& event)
{
    GUI::CWidgetEventsTarget::OnDestroy(event);
    m_pRootCell.reset();
    m_InputRowCells.clear();
    m_OutputRowCells.clear();
    m_pInputsTitleCell = nullptr;
    m_pOutputsTitleCell = nullptr;
    m_pInputsCountList = nullptr;
    m_pOutputsCountList = nullptr;
    while (!m_CreatedWidgets.empty())
        m_CreatedWidgets.pop_back();
}

// Refills each list with "None" and the host's channels, then selects what the map holds. Item 0
// is channel -1 and item n is channel n - 1, so the map's channel 1 selects item 2, "Channel 2".
void CAudioPluginIOWindow::FillChannelLists(std::vector<std::unique_ptr<GUI::Widgets::CDropDownList>>& lists,
                                            int hostChannels, bool input)
{
    const int count = input ? m_Map.GetInputsCount() : m_Map.GetOutputsCount();
    for (size_t i = 0; i < lists.size(); ++i)
    {
        GUI::Widgets::CDropDownList& list = *lists[i];
        list.RemoveAllItems();
        list.AddItem("None");
        char text[32];
        for (int channel = 1; channel <= hostChannels; ++channel)
        {
            std::snprintf(text, sizeof text, "Channel %d", channel);
            list.AddItem(text);
        }
        const int index = static_cast<int>(i);
        // The map is asked only for channels below its count. An automatic count of -1 is below
        // every index, so all lists then show "None".
        const int channel = index < count ? (input ? m_Map.GetInputChannel(index) : m_Map.GetOutputChannel(index))
                                          : -1;
        const int item = channel + 1;
        // A channel the host does not have falls back to "None": with 2 host channels the list has
        // 3 items, and the map's channel 5 would need item 6. Only the display changes, as
        // m_Filling keeps the map from being written.
        list.SetSelectedIndex(item >= 0 && item < list.GetItemCount() ? item : 0);
    }
}

// Brings the window in line with the map, and is run on creation and after every count change.
// With a count of 2 on a processor with 4 inputs, rows 0 and 1 show and rows 2 and 3 hide; counts
// of 0 and -1 hide the title and all rows.
void CAudioPluginIOWindow::Refresh()
{
    const int inputs = m_Map.GetInputsCount();
    const int outputs = m_Map.GetOutputsCount();
    if (m_pInputsTitleCell)
        m_pInputsTitleCell->SetVisible(inputs > 0);
    if (m_pOutputsTitleCell)
        m_pOutputsTitleCell->SetVisible(outputs > 0);
    for (size_t i = 0; i < m_InputRowCells.size(); ++i)
        m_InputRowCells[i]->SetVisible(static_cast<int>(i) < inputs);
    for (size_t i = 0; i < m_OutputRowCells.size(); ++i)
        m_OutputRowCells[i]->SetVisible(static_cast<int>(i) < outputs);

    // Selecting items from code can raise the same event as a user's choice. The flag makes the
    // selection handlers return, so that refilling does not write "None" or a fallback over the
    // map's channels.
    m_Filling = true;
    FillChannelLists(m_InputLists, m_HostInputs, true);
    FillChannelLists(m_OutputLists, m_HostOutputs, false);
    m_Filling = false;
}

// Also false for an index out of range and while the window has no content, because the row cells
// exist only between OnCreate and OnDestroy.
bool CAudioPluginIOWindow::IsInputRowShown(int index) const
{
    return index >= 0 && index < static_cast<int>(m_InputRowCells.size()) &&
           m_InputRowCells[static_cast<size_t>(index)]->IsVisible();
}

bool CAudioPluginIOWindow::IsOutputRowShown(int index) const
{
    return index >= 0 && index < static_cast<int>(m_OutputRowCells.size()) &&
           m_OutputRowCells[static_cast<size_t>(index)]->IsVisible();
}

bool CAudioPluginIOWindow::IsInputsTitleShown() const
{
    return m_pInputsTitleCell && m_pInputsTitleCell->IsVisible();
}

bool CAudioPluginIOWindow::IsOutputsTitleShown() const
{
    return m_pOutputsTitleCell && m_pOutputsTitleCell->IsVisible();
}

void CAudioPluginIOWindow::OnInputSelected(int index)
{
    if (m_Filling)
        return;
    // Reverses the item order of FillChannelLists: "None" is item 0 and stores -1, and "Channel 3"
    // is item 3 and stores 2.
    m_Map.SetInputChannel(index, m_InputLists[static_cast<size_t>(index)]->GetSelectedIndex() - 1);
}

void CAudioPluginIOWindow::OnOutputSelected(int index)
{
    if (m_Filling)
        return;
    m_Map.SetOutputChannel(index, m_OutputLists[static_cast<size_t>(index)]->GetSelectedIndex() - 1);
}

void CAudioPluginIOWindow::OnOk()
{
    // Set before Destroy, because closing the window ends the modal loop and RunModal then returns
    // this value.
    m_Result = true;
    Destroy();
}

// Differs from OnOk only in the result. The selections are in the map already, so the false
// returned by RunModal is what tells the caller that the user cancelled.
void CAudioPluginIOWindow::OnCancel()
{
    m_Result = false;
    Destroy();
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
