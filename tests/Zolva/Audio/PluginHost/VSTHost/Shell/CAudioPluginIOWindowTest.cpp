// The Audio I/O routing window over the VST 2 test plug-in's processor (3 inputs, 2 outputs), run modally in the
// stand-in's headless windows: the count drop-downs, the channel rows and lists, "Ok", "Cancel" and the close button.

#include <functional>
#include <string>
#include <vector>

#include <AppKit/AppKit.h>
#include <CocoaStandIn/MessageSend.h>
#include <CocoaStandIn/Modal.h>
#include <CocoaStandIn/Windows.h>

#include "Zolva/Audio/PluginHost/Processing/CProcessorIOMap.h"
#include "Zolva/Audio/Plugin/IAudioPlugin.h"
#include "Zolva/Audio/PluginHost/Shell/Windows/CAudioPluginIOWindow.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/VSTLoadedPluginFixture.h"
#include "Zolva/GUI/LightWidgets/CLightWidgetAdapter.h"
#include "Zolva/GUI/LightWidgets/CTextLightWidget.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Widgets/CWidgetIterator.h"
#include "Zolva/GUI/Support/ModalSteps.h"

using Zolva::Audio::PluginHost::CAudioPluginIOWindow;

namespace {

// Checks the routing window from within its own modal loop. The fixture loads a processor with 3
// inputs and 2 outputs, and Run queues a step, opens the window and returns its answer. The step
// reads native pop-ups and labels through the helpers, picks items as a user would and has to end
// the loop with a button or the close button. Window and test share m_Map, so a choice can be
// checked in the map while the window is still open.
std::string IOWindowText(id string)
{
    return string ? ObjCSend<const char*>(string, "UTF8String") : "";
}

// The items of a pop-up button.
std::vector<std::string> PopUpItems(id popUp)
{
    // Titles are read from the button's menu by index, so the position in the result is the index
    // that CocoaStandInPickPopUpItem takes.
    std::vector<std::string> items;
    const id menu = ObjCSend(popUp, "menu");
    const NSInteger count = ObjCSend<NSInteger>(menu, "numberOfItems");
    for (NSInteger i = 0; i < count; ++i)
        items.push_back(IOWindowText(ObjCSend(ObjCSend<id, NSInteger>(menu, "itemAtIndex:", i), "title")));
    return items;
}

// The texts of the labels the window shows, in creation order.
std::vector<std::string> ShownLabels(CAudioPluginIOWindow& window)
{
    std::vector<std::string> labels;
    Zolva::GUI::CWidgetIterator it(window.GetContentWidget());
    for (it.First(); !it.IsDone(); it.Next())
    {
        // A label sits inside an adapter widget, so two casts are needed: one to the adapter, one
        // on its root widget. Widgets of other kinds fail a cast and are passed over.
        auto* host = dynamic_cast<Zolva::GUI::CLightWidgetAdapter*>(it.GetCurrent());
        auto* label = host ? dynamic_cast<Zolva::GUI::LightWidgets::CTextLightWidget*>(host->GetRootWidget()) : nullptr;
        // Visibility is asked of the adapter; the labels of hidden rows are thereby left out of
        // the list.
        if (label && host->IsShown())
            labels.push_back(label->m_Caption.GetValue());
    }
    return labels;
}

// In a count list index 0 is automatic and a count n stands at n + 1, so 2 inputs are at index 3.
// In a channel list index 0 is "None" and the map's channel n stands at n + 1.
NSInteger PopUpSelection(id popUp)
{
    return ObjCSend<NSInteger>(popUp, "indexOfSelectedItem");
}

class AudioPluginIOWindowTest : public ZolvaTest::VSTLoadedPluginFixture
{
protected:
    void SetUp() override
    {
        VSTLoadedPluginFixture::SetUp();
        // The counts have to be set before Load, which brings up the processor with them. A test
        // that wants others has to unload first and load again.
        m_pSetup->numInputs = 3;
        m_pSetup->numOutputs = 2;
        CocoaStandInClearModalSteps();
        Load();
    }
    void TearDown() override
    {
        // Steps left over from a test that stopped early would otherwise run in the next modal
        // loop.
        CocoaStandInClearModalSteps();
        VSTLoadedPluginFixture::TearDown();
    }

    Zolva::Audio::Plugin::IAudioProcessor& Processor() { return m_pPlugin->GetAudioProcessor(); }

    // Runs the window with the step inside its modal loop; the step ends it (a button or the close button).
    bool Run(CAudioPluginIOWindow& window, std::function<void(CAudioPluginIOWindow&)> step)
    {
        // RunModal blocks until the window is closed, so the step is queued beforehand. It holds
        // the window by reference, which is valid because the window outlives this call.
        WidgetTest::QueueStep([&window, step] { step(window); });
        CocoaStandInQueueModalWait(1.0);
        const bool result = window.RunModal(nullptr);
        // By now the native window must be gone, while the C++ object lives on and can still be
        // asked for its result.
        EXPECT_FALSE(window.IsCreated());
        CocoaStandInClearModalSteps();
        return result;
    }

    // Lives as long as the test object, so objects autoreleased during SetUp, the test and
    // TearDown stay valid until after TearDown.
    Zolva::GUI::Private::CAutoreleasePoolScope m_Pool;
    Zolva::Audio::DSP::CProcessorIOMap m_Map;
};

} // namespace

TEST_F(AudioPluginIOWindowTest, TheCountsOfferAutomaticAndEveryCountAndTheRowsFollowTheChoice)
{
    CAudioPluginIOWindow window(m_Map, Processor(), 2, 2);
    window.SetTitle("Synth Audio I/O");
    EXPECT_EQ(3, window.GetProcessorInputs());
    EXPECT_EQ(2, window.GetProcessorOutputs());
    // The count parameter starts at -1 for automatic, which gives five items for 3 inputs: -1, 0,
    // 1, 2 and 3.
    EXPECT_EQ(-1.0, window.GetInputsCountParam().GetInfo().GetMin());
    EXPECT_EQ(3.0, window.GetInputsCountParam().GetInfo().GetMax());
    EXPECT_EQ(2.0, window.GetOutputsCountParam().GetInfo().GetMax());

    // The number in the automatic item is the processor's current input count, so the expected
    // text is built from it.
    const int current = Processor().GetCurrentIOConfiguration().GetInputs().GetCount();
    const bool result = Run(window, [&](CAudioPluginIOWindow& w) {
        EXPECT_EQ("Synth Audio I/O", IOWindowText(ObjCSend(w.GetNativeHandle(), "title")));
        const id inputs = w.GetInputsCountList()->GetNativeHandle();
        const id outputs = w.GetOutputsCountList()->GetNativeHandle();
        EXPECT_EQ((std::vector<std::string>{"Automatic (" + std::to_string(current) + ")", "0 Inputs", "1 Input",
                                            "2 Inputs", "3 Inputs"}),
                  PopUpItems(inputs));
        // Automatic, 0, 1 and 2 outputs make four items; the count 1 at index 2 has the singular
        // text.
        EXPECT_EQ(4u, PopUpItems(outputs).size());
        EXPECT_EQ("1 Output", PopUpItems(outputs)[2]);
        EXPECT_EQ(0, PopUpSelection(inputs));
        // Automatic: no rows, no column title.
        EXPECT_EQ((std::vector<std::string>{"Audio Inputs:", "Audio Outputs:"}), ShownLabels(w));
        EXPECT_FALSE(w.IsInputsTitleShown());
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(w.IsInputRowShown(i)) << i;

        const int automaticHeight = w.GetClientSize().GetHeight();
        EXPECT_GT(automaticHeight, 0);

        // Two inputs: the map routes them to channels 1 and 2; the window grows by the title and the rows.
        ASSERT_TRUE(CocoaStandInPickPopUpItem(inputs, 3));
        // Heights are compared with each other, not with fixed numbers, so the test does not
        // depend on the size of a row.
        const int twoRowsHeight = w.GetClientSize().GetHeight();
        EXPECT_GT(twoRowsHeight, automaticHeight);
        EXPECT_EQ((std::vector<std::string>{"Audio Inputs:", "Audio Outputs:", "Input Channels", "01.", "02."}),
                  ShownLabels(w));
        EXPECT_EQ(2, m_Map.GetInputsCount());
        EXPECT_TRUE(w.IsInputsTitleShown());
        EXPECT_TRUE(w.IsInputRowShown(0));
        EXPECT_TRUE(w.IsInputRowShown(1));
        EXPECT_FALSE(w.IsInputRowShown(2));
        const id first = w.GetInputChannelList(0).GetNativeHandle();
        EXPECT_EQ((std::vector<std::string>{"None", "Channel 1", "Channel 2"}), PopUpItems(first));
        EXPECT_EQ(1, PopUpSelection(first));
        EXPECT_EQ(2, PopUpSelection(w.GetInputChannelList(1).GetNativeHandle()));

        // A third: its row shows "None".
        ASSERT_TRUE(CocoaStandInPickPopUpItem(inputs, 4));
        EXPECT_GT(w.GetClientSize().GetHeight(), twoRowsHeight);
        EXPECT_EQ("03.", ShownLabels(w).back());
        EXPECT_TRUE(w.IsInputRowShown(2));
        EXPECT_EQ(0, PopUpSelection(w.GetInputChannelList(2).GetNativeHandle()));
        // With two host channels there is no third one to offer, so the map gets -1 for the input
        // the user has just added.
        EXPECT_EQ(-1, m_Map.GetInputChannel(2));

        // Channel choices go into the map at once; "None" is -1.
        ASSERT_TRUE(CocoaStandInPickPopUpItem(w.GetInputChannelList(2).GetNativeHandle(), 2));
        // Item 2 is "Channel 2", which the map counts from zero as channel 1.
        EXPECT_EQ(1, m_Map.GetInputChannel(2));
        ASSERT_TRUE(CocoaStandInPickPopUpItem(first, 0));
        EXPECT_EQ(-1, m_Map.GetInputChannel(0));
        // Outputs are untouched.
        EXPECT_FALSE(w.IsOutputsTitleShown());
        EXPECT_EQ(-1, m_Map.GetOutputsCount());
        // Ends the modal loop; without it RunModal would not get its answer from the step.
        w.GetCancelButton().Click();
    });
    EXPECT_FALSE(result) << "Cancel";
    EXPECT_FALSE(window.GetResult());
    // The choices stay in the caller's copy, which the caller discards.
    EXPECT_EQ(3, m_Map.GetInputsCount());
}

TEST_F(AudioPluginIOWindowTest, OkAnswersTrueAndTheCloseButtonFalse)
{
    {
        CAudioPluginIOWindow window(m_Map, Processor(), 2, 2);
        EXPECT_TRUE(Run(window, [](CAudioPluginIOWindow& w) {
            // The cast brings the button to the interface type that the manager returns, so that
            // the two pointers can be compared.
            EXPECT_EQ(static_cast<Zolva::GUI::IButton*>(&w.GetOkButton()),
                      w.GetDefaultButtonManager().GetDefaultButton());
            w.GetOkButton().Click();
            EXPECT_TRUE(w.IsCreated()) << "the window goes after the click handling";
        }));
    }
    {
        CAudioPluginIOWindow window(m_Map, Processor(), 2, 2);
        EXPECT_FALSE(Run(window, [](CAudioPluginIOWindow& w) { CocoaStandInPressCloseButton(w.GetNativeHandle()); }));
    }
}

TEST_F(AudioPluginIOWindowTest, ChannelsBeyondTheHostShowNoneAndWithoutHostChannelsOnlyNoneIsOffered)
{
    // Set before the window opens, so the rows are there from the start. The map routes straight
    // through: input 0 to channel 0, input 2 to channel 2.
    m_Map.SetInputsCount(3);
    m_Map.SetOutputsCount(2);
    const struct
    {
        int hostChannels;
        std::vector<std::string> items;
        // The expected item for each of the three rows. With 2 host channels, inputs 0 and 1 show
        // items 1 and 2, and input 2, routed to the absent channel 2, shows item 0.
        std::vector<NSInteger> inputSelections;
    } cases[] = {
        {2, {"None", "Channel 1", "Channel 2"}, {1, 2, 0}},
        {0, {"None"}, {0, 0, 0}},
    };
    // Both cases use the same map. That works because the steps pick nothing, so the second case
    // starts from the routing of the first.
    for (const auto& each : cases)
    {
        CAudioPluginIOWindow window(m_Map, Processor(), each.hostChannels, each.hostChannels);
        Run(window, [&](CAudioPluginIOWindow& w) {
            // Set counts: the automatic item without a number, the rows of the counts.
            EXPECT_EQ("Automatic", PopUpItems(w.GetInputsCountList()->GetNativeHandle())[0]);
            EXPECT_EQ(4, PopUpSelection(w.GetInputsCountList()->GetNativeHandle()));
            for (int i = 0; i < 3; ++i)
            {
                const id list = w.GetInputChannelList(i).GetNativeHandle();
                EXPECT_TRUE(w.IsInputRowShown(i));
                EXPECT_EQ(each.items, PopUpItems(list)) << each.hostChannels << " " << i;
                EXPECT_EQ(each.inputSelections[static_cast<size_t>(i)], PopUpSelection(list))
                    << each.hostChannels << " " << i;
            }
            EXPECT_EQ(each.items, PopUpItems(w.GetOutputChannelList(1).GetNativeHandle()));
            w.GetCancelButton().Click();
        });
        // Shown as "None", the map keeps its channel until the user picks one.
        EXPECT_EQ(2, m_Map.GetInputChannel(2)) << each.hostChannels;
        EXPECT_EQ(0, m_Map.GetInputChannel(0)) << each.hostChannels;
    }
}

TEST_F(AudioPluginIOWindowTest, AProcessorWithoutInputsOffersAutomaticAndNoInputsOnly)
{
    // The processor belongs to the loaded plug-in, so the window is built after the new Load and
    // takes its reference from there.
    Unload();
    m_pSetup->numInputs = 0;
    Load();
    CAudioPluginIOWindow window(m_Map, Processor(), 2, 2);
    Run(window, [](CAudioPluginIOWindow& w) {
        EXPECT_EQ((std::vector<std::string>{"Automatic (0)", "0 Inputs"}),
                  PopUpItems(w.GetInputsCountList()->GetNativeHandle()));
        // Row 0 may be asked for although the processor has no input; the answer is simply that it
        // is not shown.
        EXPECT_FALSE(w.IsInputRowShown(0));
        w.GetCancelButton().Click();
    });
}
