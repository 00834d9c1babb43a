#pragma once

#include <memory>
#include <vector>

#include "Zolva/Audio/PluginHost/Processing/CProcessorIOMap.h"
#include "Zolva/Audio/Plugin/IAudioProcessor.h"
#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TArgCommandWrapper.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/IEventProvider.h"
#include "Zolva/Core/System/TAsyncCommand.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"
#include "Zolva/DataModel/TCaptureValueWrapper.h"
#include "Zolva/GUI/Widgets/CButton.h"
#include "Zolva/GUI/Widgets/CDropDownList.h"
#include "Zolva/GUI/Widgets/CWidgetEventsTarget.h"
#include "Zolva/GUI/Windows/CWindow.h"

namespace Zolva {
namespace GUI {
class IWidget;
class CWidgetLayoutCell;
} // namespace GUI
namespace Layout {
class ILayoutCell;
} // namespace Layout
} // namespace Zolva

namespace Zolva {
namespace Audio {
namespace PluginHost {

// The modal window in which the user chooses how many audio inputs and outputs a hosted plug-in uses and which
// channel of the shell feeds each hosted input and receives each hosted output. It edits a processor I/O map (the
// caller's copy, not owned): the two counts through drop-downs over integer parameters (-1 = automatic, the hosted
// processor's own configuration), the channels through one list per hosted input and output ("None" = -1,
// "Channel c" = c - 1). Every choice is written into the map at once; "Cancel" does not undo them, the caller just
// discards the copy. The processor (not owned) only tells what is offered. The window is its own events target.
//
// Threads: the host's main thread, inside the modal loop. "Ok" and "Cancel" post their work to the window's thread
// invoker, so that the window is destroyed after the button's click handling has returned.
class CAudioPluginIOWindow : public GUI::CWindow, public GUI::CWidgetEventsTarget
{
public:
    // An integer parameter over one count of the map (read and written through the map's accessors).
    typedef DataModel::TCaptureValueWrapper<DSP::CProcessorIOMap, DataModel::Objects::IConstParamInfo,
                                            DataModel::Objects::CParamInfo, int, int, Core::IEventProvider>
        CCountParam;

    static constexpr int kLabelWidth = 120;
    static constexpr int kCountListWidth = 140;
    static constexpr int kRowWidth = 140;
    static constexpr int kColumnMaxHeight = 420;

    // Builds the count parameters (integer, -1 to the processor's number of inputs or outputs, default -1), the
    // empty channel lists (one per processor input and output), their selection commands, the count listeners and
    // the buttons; "Ok" is the default button. No native window yet.
    CAudioPluginIOWindow(DSP::CProcessorIOMap& map, Plugin::IAudioProcessor& processor, int hostInputs,
                         int hostOutputs);
    // Removes the default-button registration and every command, then the widgets and parameters go.
    ~CAudioPluginIOWindow() override;

    CAudioPluginIOWindow(const CAudioPluginIOWindow&) = delete;
    CAudioPluginIOWindow& operator=(const CAudioPluginIOWindow&) = delete;

    // Creates the native window (over the parent widget's window when given), centres it on the screen, shows it
    // in front and runs it modally until it is destroyed. True when "Ok" ended it. Set the title before.
    bool RunModal(GUI::IWidget* parent);

    // A standard titled, closable window.
    bool CreateNative(NSWindow* parent) override;
    GUI::IWidgetEventsTarget& GetWidgetEventsTarget() override { return *this; }
    // Builds the content: the two count rows, the channel columns, the buttons; then the refresh.
    bool OnCreate(const GUI::IEvent& event) override;
    // Releases the content built by OnCreate; the channel lists, buttons and parameters stay.
    void OnDestroy(const GUI::IEvent& event) override;
    using GUI::CWindow::OnDestroy;

    // Shows the rows within the map's counts and refills every channel list from the map.
    void Refresh();

    // The number of inputs (outputs) of the processor's process description.
    int GetProcessorInputs() const;
    int GetProcessorOutputs() const;

    CCountParam& GetInputsCountParam() { return m_InputsCountParam; }
    CCountParam& GetOutputsCountParam() { return m_OutputsCountParam; }
    GUI::Widgets::CDropDownList& GetInputChannelList(int index) { return *m_InputLists[static_cast<size_t>(index)]; }
    GUI::Widgets::CDropDownList& GetOutputChannelList(int index)
    {
        return *m_OutputLists[static_cast<size_t>(index)];
    }
    // The count drop-downs while the native window exists, else null.
    GUI::IWidget* GetInputsCountList() const { return m_pInputsCountList; }
    GUI::IWidget* GetOutputsCountList() const { return m_pOutputsCountList; }
    // Whether the row of hosted input (output) i, and the column titles, are shown (false without native window).
    bool IsInputRowShown(int index) const;
    bool IsOutputRowShown(int index) const;
    bool IsInputsTitleShown() const;
    bool IsOutputsTitleShown() const;
    GUI::Widgets::CButton& GetOkButton() { return m_OkButton; }
    GUI::Widgets::CButton& GetCancelButton() { return m_CancelButton; }
    bool GetResult() const { return m_Result; }

private:
    typedef Core::TArgCommandWrapper<Core::TArgCommand<CAudioPluginIOWindow, int>> CSelectionCommand;

    void OnInputSelected(int index);
    void OnOutputSelected(int index);
    void OnOk();
    void OnCancel();
    // The count drop-down's items: the automatic item, then one per count.
    void FillCountList(GUI::Widgets::CDropDownListWidgetBase& list, int automaticChannels, bool automatic,
                       int maximum, const char* format);
    // A label of the given width in the parent, recorded as created; null when it cannot be created.
    GUI::IWidget* AddLabel(GUI::IWidget& parent, const char* text, int width);
    // OnCreate's parts, each adding its cells to the root cell over widgets made on the content widget; false when
    // a widget could not be made. The count rows (inputs, outputs), the two channel columns, the Ok and Cancel
    // buttons at the right.
    bool AddCountRows(GUI::IWidget& content, GUI::CWidgetLayoutCell& root);
    bool AddChannelColumns(GUI::IWidget& content, GUI::CWidgetLayoutCell& root);
    bool AddButtons(GUI::IWidget& content, GUI::CWidgetLayoutCell& root);
    // Fills one side's lists from the map.
    void FillChannelLists(std::vector<std::unique_ptr<GUI::Widgets::CDropDownList>>& lists, int hostChannels,
                          bool input);

    DSP::CProcessorIOMap& m_Map;
    Plugin::IAudioProcessor& m_Processor;
    int m_HostInputs;
    int m_HostOutputs;
    bool m_Result;
    bool m_Filling;
    CCountParam m_InputsCountParam;
    CCountParam m_OutputsCountParam;
    Core::TCommand<CAudioPluginIOWindow> m_InputsCountChangedCommand;
    Core::TCommand<CAudioPluginIOWindow> m_OutputsCountChangedCommand;
    std::vector<std::unique_ptr<GUI::Widgets::CDropDownList>> m_InputLists;
    std::vector<std::unique_ptr<GUI::Widgets::CDropDownList>> m_OutputLists;
    std::vector<std::unique_ptr<CSelectionCommand>> m_InputSelectionCommands;
    std::vector<std::unique_ptr<CSelectionCommand>> m_OutputSelectionCommands;
    std::vector<Layout::ILayoutCell*> m_InputRowCells;
    std::vector<Layout::ILayoutCell*> m_OutputRowCells;
    Layout::ILayoutCell* m_pInputsTitleCell;
    Layout::ILayoutCell* m_pOutputsTitleCell;
    GUI::Widgets::CButton m_OkButton;
    GUI::Widgets::CButton m_CancelButton;
    System::TAsyncCommand<CAudioPluginIOWindow> m_OkCommand;
    System::TAsyncCommand<CAudioPluginIOWindow> m_CancelCommand;
    // What OnCreate made (the labels' hosts, the count drop-downs), released by OnDestroy in reverse order.
    std::vector<std::unique_ptr<GUI::IWidget>> m_CreatedWidgets;
    GUI::IWidget* m_pInputsCountList;
    GUI::IWidget* m_pOutputsCountList;
    std::unique_ptr<GUI::CWidgetLayoutCell> m_pRootCell;
};

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
