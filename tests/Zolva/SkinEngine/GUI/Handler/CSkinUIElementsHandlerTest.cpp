// The frame of the elements handler: its state and stacks, the open list and the end of a parse, over real SKIN
// files.

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Graphics/Fonts/CFont.h"
#include "Zolva/Graphics/Fonts/CSharedFont.h"
#include "Zolva/Graphics/Fonts/FontFunctions.h"
#include "Zolva/Graphics/Layout/CLayoutOptions.h"
#include "Zolva/Graphics/Layout/CTableLayoutCell.h"

#include "Zolva/SkinEngine/GUI/Handler/HandlerTestSupport.h"

#include <gtest/gtest.h>

using Zolva::Core::IMessageLog;
using namespace SkinUITest;

namespace {

typedef CSkinUIElementsHandler::SWidgetPair SWidgetPair;

// Fixture for the end of a parse. Its base container, the queued widgets and their open commands
// write to one journal, so a test can compare the order of steps across all of them.
class ElementsHandlerFinish : public HandlerFixture
{
protected:
    std::string LastInfo() const
    {
        // With no info message the result is an empty string, so a comparison fails plainly
        // instead of calling back() on an empty vector.
        const std::vector<std::string> lines = Messages(IMessageLog::kInfo);
        return lines.empty() ? std::string() : lines.back();
    }

    // Finish needs a container in the base state for its relayout step to appear as "relayout ...
    // base". The journal is cleared last, so entries made while the state is being set do not
    // reach the tests.
    ElementsHandlerFinish() : m_Base(m_Journal, "base")
    {
        CSkinUIElementsHandler::CHandlerState state;
        state.m_pContainer = &m_Base;
        m_Handler.SetHandlerState(state);
        m_Journal.clear();
    }
    // Members are destroyed after this body but before the HandlerFixture part, so m_Handler and
    // m_Journal outlive m_Base.
    ~ElementsHandlerFinish() override { m_Base.Forget(); }

    // Queues a recording widget with its open command.
    CRecordingSystemWidget* Queue(const std::string& name)
    {
        // The skin takes the widget and the handler takes the command. The returned pointer only
        // identifies the widget in later calls and must not be deleted by the test. m_DeletedOpens
        // counts the commands deleted, whether or not they ran.
        CRecordingSystemWidget* widget = new CRecordingSystemWidget(m_Journal, name);
        m_Skin.AddSystemWidget(widget);
        m_Handler.AddOpenedWidget(widget, RecordingCommand(m_Journal, "open " + name, &m_DeletedOpens));
        return widget;
    }

    CRecordingCell m_Base;
};

TEST_F(ElementsHandlerFinish, SwitchesTheRelayoutOnThenOpensTheWidgetsInQueueOrder)
{
    Queue("a");
    Queue("b");
    Queue("c");
    EXPECT_TRUE(m_Handler.Finish(false));
    // The relayout has to come before the first open command, and the commands keep the order in
    // which they were queued. Each is deleted once it has run, which brings the count to 3.
    EXPECT_EQ((Journal{"relayout on base", "run open a", "run open b", "run open c"}), m_Journal);
    EXPECT_EQ(3, m_DeletedOpens);
    EXPECT_TRUE(m_Handler.GetOpenedWidgets().empty());
    EXPECT_EQ("Building widgets...", LastInfo()) << "after the model's finishing steps";
}

TEST_F(ElementsHandlerFinish, TheRelayoutValueIsTheHandlersSetting)
{
    m_Handler.SetRelayoutAtFinish(false);
    Queue("a");
    m_Handler.Finish(false);
    // The setting does not skip the step: the container is still told, now with "off", and the
    // widget opens as before.
    EXPECT_EQ((Journal{"relayout off base", "run open a"}), m_Journal);
}

TEST_F(ElementsHandlerFinish, AbortingDeletesTheQueuedCommandsUnrun)
{
    Queue("a");
    Queue("b");
    m_Handler.Finish(true);
    EXPECT_TRUE(m_Journal.empty()) << "no relayout, no open command";
    EXPECT_EQ(2, m_DeletedOpens);
    EXPECT_TRUE(m_Handler.GetOpenedWidgets().empty());
    EXPECT_EQ("Building widgets...", LastInfo()) << "after the model's finishing steps";
}

TEST_F(ElementsHandlerFinish, RemovingAWidgetQueuedTwiceRemovesItsFirstEntryOnly)
{
    CRecordingSystemWidget* twice = Queue("w");
    Queue("x");
    // The queue is now w, x, w, with a separate command for each entry. The widget itself is
    // registered with the skin just once.
    m_Handler.AddOpenedWidget(twice, RecordingCommand(m_Journal, "open w again", &m_DeletedOpens));
    // The unqueued widget writes to a journal of its own, so m_Journal holds nothing but the
    // queue's entries. It is declared after that journal and is therefore destroyed before it.
    Journal unused;
    CRecordingSystemWidget unqueued(unused, "unqueued");

    m_Handler.RemoveOpenedWidget(&unqueued);
    EXPECT_EQ(0, m_DeletedOpens) << "a widget that is not queued changes nothing";
    m_Handler.RemoveOpenedWidget(twice);
    EXPECT_EQ(1, m_DeletedOpens) << "the removed entry's command is deleted";
    // What remains is x, then the second w. x is the skin's system widget 1, as Queue registered w
    // at 0 and x at 1.
    EXPECT_EQ((std::vector<Zolva::GUI::IChildCreate*>{m_Skin.GetSystemWidgets()[1], twice}),
              m_Handler.GetOpenedWidgets());

    m_Handler.Finish(false);
    EXPECT_EQ((Journal{"relayout on base", "run open x", "run open w again"}), m_Journal);
}

TEST_F(ElementsHandlerFinish, AnOpenCommandQueuingAnotherWidgetIsRunInTheSameStep)
{
    CRecordingSystemWidget* first = Queue("first");
    CRecordingSystemWidget* late = new CRecordingSystemWidget(m_Journal, "late");
    m_Skin.AddSystemWidget(late);
    // This command adds to the queue while Finish is working through it, so Finish must cope with
    // a list that grows under it. Capturing by reference is fine, since Finish runs the command
    // within this test.
    m_Handler.AddOpenedWidget(first, new ZolvaTest::CFunctionCommand([&] {
                                  m_Journal.push_back("run queue late");
                                  m_Handler.AddOpenedWidget(late, RecordingCommand(m_Journal, "open late"));
                              }));
    m_Handler.Finish(false);
    EXPECT_EQ((Journal{"relayout on base", "run open first", "run queue late", "run open late"}), m_Journal);
}

TEST_F(ElementsHandlerFinish, OpenCommandsGoToTheChosenOpenList)
{
    CRecordingOpenList openList;
    m_Handler.SetWidgetOpenList(&openList);
    EXPECT_EQ(&openList, &m_Handler.GetWidgetOpenList());
    // Null selects the handler itself, which is an open list too. It also takes the local list out
    // of the handler before that list is destroyed.
    m_Handler.SetWidgetOpenList(nullptr);
    EXPECT_EQ(static_cast<Zolva::AppEngine::ISkinWidgetOpenList*>(&m_Handler), &m_Handler.GetWidgetOpenList());
}

TEST_F(HandlerFixture, ASkinWithoutElementsFinishesAndStillBuildsWidgets)
{
    EXPECT_TRUE(Parse(Write("empty.xml", "<SKIN/>")));
    EXPECT_EQ(1, m_Finishes);
    EXPECT_EQ("Building widgets...", Messages(IMessageLog::kInfo).back());
    EXPECT_TRUE(m_Handler.GetOpenedWidgets().empty());
}

// The order is that of the start tags: b opens before its child c, although c's element ends
// first.
TEST_F(HandlerFixture, WidgetsOfASkinFileOpenInDocumentOrderAtTheEnd)
{
    EXPECT_TRUE(Parse(Write("skin.xml", "<SKIN><TEST_WIDGET name=\"a\"/><TEST_WIDGET name=\"b\">"
                                        "<TEST_WIDGET name=\"c\"/></TEST_WIDGET></SKIN>")));
    EXPECT_EQ((Journal{"run open a", "run open b", "run open c"}), m_Journal);
}

TEST_F(HandlerFixture, AFailingHandlerFailsThePassWithItsOwnErrorYetTheParseIsFinished)
{
    // The COLLECTION has no id and fails, but the elements after it are still handled: b is
    // created and queued. The failure shows in the parse's result and in the error log.
    EXPECT_FALSE(Parse(Write("failing.xml", "<SKIN><TEST_WIDGET name=\"a\"/><COLLECTION/>"
                                            "<TEST_WIDGET name=\"b\"/></SKIN>")));
    EXPECT_EQ((std::vector<std::string>{"Cannot create collection, id field is empty."}),
              Messages(IMessageLog::kError));
    EXPECT_EQ(1, m_Finishes);
    EXPECT_EQ((Journal{"run open a", "run open b"}), m_Journal) << "the widgets are opened as usual";
}

// The text ends inside b's start tag, so the parse breaks off and Finish is not reached. The open
// command of a stays queued with the handler, while the widget a already belongs to the skin.
TEST_F(HandlerFixture, ADocumentCutOffLeavesItsCommandsToResetAndItsObjectsToTheSkinData)
{
    EXPECT_FALSE(Parse(Write("cut.xml", "<SKIN><TEST_WIDGET name=\"a\"/><TEST_WIDGET name=\"b\"")));
    EXPECT_EQ(0, m_Finishes);
    EXPECT_FALSE(Messages(IMessageLog::kError).empty());
    ASSERT_EQ(1u, m_Handler.GetOpenedWidgets().size()) << "the cut element never began";

    // The handler goes first: its queue still points to the widget that Clear is about to delete.
    // Reset deletes the command and leaves the widget alone, so "delete a" is the journal's one
    // entry.
    m_Handler.Reset();
    EXPECT_EQ(1, m_DeletedOpens);
    EXPECT_TRUE(m_Handler.GetOpenedWidgets().empty());
    m_Skin.Clear();
    EXPECT_EQ((Journal{"delete a"}), m_Journal) << "nothing ran; the registered widget was deleted";
}

TEST_F(HandlerFixture, ResetEmptiesEveryStackAndWhatAnAbortedParseLeftOpen)
{
    Zolva::Layout::CGroupLayoutCell container(10, 10, 0, 0, 0, Zolva::Layout::LayoutVertical);
    Zolva::Layout::CTableLayoutCell table(10, 10, 0, 0, 0, 0);
    // Gives three distinct addresses to pose as objects. Reset has to drop such pointers without
    // following or deleting them, because nothing real lies behind them.
    char opaque[3];
    m_Handler.GetContainerStack().push_back(&container);
    m_Handler.GetTableStack().push_back(&table);
    m_Handler.PushWidgetPair(SWidgetPair());
    m_Handler.GetTextColorStack().push_back(0xff0000);
    // The stack takes over this font, unlike the container and the table above, which are locals
    // that Reset must merely forget.
    m_Handler.GetFontStack().emplace_back(new Zolva::Graphics::CSharedFont(m_Handler.GetBaseState().GetFont()));
    m_Handler.Get3DContainerStack().push_back(reinterpret_cast<Zolva::GUI::OpenGL::I3DObject*>(&opaque[0]));
    m_Handler.GetOpenMenu() = reinterpret_cast<Zolva::GUI::IMenu*>(&opaque[1]);
    m_Handler.GetOpenMenuItemStack().push_back(reinterpret_cast<CSkinUIElementsHandler::CMenuItemConnect*>(&opaque[2]));

    m_Handler.Reset();
    EXPECT_TRUE(m_Handler.GetContainerStack().empty());
    EXPECT_TRUE(m_Handler.GetTableStack().empty());
    EXPECT_TRUE(m_Handler.GetWidgetPairStack().empty());
    EXPECT_TRUE(m_Handler.GetTextColorStack().empty());
    EXPECT_TRUE(m_Handler.GetFontStack().empty());
    EXPECT_TRUE(m_Handler.Get3DContainerStack().empty());
    EXPECT_EQ(nullptr, m_Handler.GetOpenMenu());
    EXPECT_TRUE(m_Handler.GetOpenMenuItemStack().empty());
}

// These are the values an element meets when nothing around it has set any: colour 0 is black and
// weight 400 is a normal face.
TEST_F(HandlerFixture, TheDefaultStateIsWindowlessBlackInTheDefaultFont)
{
    const CSkinUIElementsHandler::CHandlerState& state = m_Handler.GetBaseState();
    EXPECT_EQ(nullptr, state.m_pContainer);
    EXPECT_EQ(nullptr, state.m_pTable);
    EXPECT_EQ(SWidgetPair(), state.m_ParentWidgets);
    EXPECT_EQ(SWidgetPair(), state.m_PreviousSibling);
    EXPECT_EQ(nullptr, state.m_p3DContainer);
    EXPECT_EQ(0u, state.m_TextColor);
    EXPECT_TRUE(state.m_WindowlessMode);
    EXPECT_EQ(400, state.GetFont().GetWeight());
    EXPECT_FALSE(state.GetFont().GetUnderline());
}

TEST_F(HandlerFixture, TheDefaultFontsAreMadeOnceOnFirstUse)
{
    Zolva::Graphics::CFont& font = m_Handler.GetDefaultFont();
    Zolva::Graphics::CSharedFont& shared = m_Handler.GetDefaultSharedFont();
    // Comparing addresses shows that a second call returns the same object, so a reference taken
    // earlier still names the font in use.
    EXPECT_EQ(&font, &m_Handler.GetDefaultFont());
    EXPECT_EQ(&shared, &m_Handler.GetDefaultSharedFont());
    const Zolva::Graphics::IFontDescription& description = Zolva::Graphics::GetDefaultFontDescription();
    EXPECT_STREQ(description.GetFace(), font.GetFace());
    EXPECT_STREQ(description.GetFace(), shared.GetFace());
    EXPECT_EQ(description.GetHeight(), shared.GetHeight());
}

// A container with two cells and a table with two rows, for the insertion points a state carries.
class ElementsHandlerState : public HandlerFixture
{
protected:
    // m_Cells owns the two cells and the container merely refers to them; the rows are made by the
    // table, so m_Rows holds plain pointers.
    ElementsHandlerState()
        : m_Container(100, 100, 0, 0, 0, Zolva::Layout::LayoutVertical), m_Table(100, 100, 0, 0, 0, 0)
    {
        for (auto& cell : m_Cells)
        {
            cell.reset(new Zolva::Layout::CGroupLayoutCell(5, 5, 0, 0, 0, Zolva::Layout::LayoutHorizontal));
            m_Container.AddCell(cell.get(), Zolva::Layout::CLayoutOptions(), 0);
        }
        m_Rows[0] = m_Table.AddRow(Zolva::Layout::CTableLayoutCell::SRowOptions());
        m_Rows[1] = m_Table.AddRow(Zolva::Layout::CTableLayoutCell::SRowOptions());
    }
    // Members are destroyed in reverse order, the cells before the container. Without this removal
    // the container would be left with pointers to deleted cells when its own destructor runs.
    ~ElementsHandlerState() override
    {
        for (auto& cell : m_Cells)
            m_Container.RemoveCell(cell.get(), false);
    }

    Zolva::Layout::CGroupLayoutCell m_Container;
    Zolva::Layout::CTableLayoutCell m_Table;
    std::unique_ptr<Zolva::Layout::CGroupLayoutCell> m_Cells[2];
    Zolva::Layout::ITableLayoutRow* m_Rows[2];
};

TEST_F(ElementsHandlerState, SetHandlerStateRestoresInsertionPointRowAndPreviousSibling)
{
    CSkinUIElementsHandler::CHandlerState state;
    state.m_pContainer = &m_Container;
    state.m_pInsertionPoint = m_Cells[0].get();
    state.m_pTable = &m_Table;
    state.m_pCurrentRow = m_Rows[0];
    // The table's address serves as a widget pointer that is compared and never followed.
    state.m_PreviousSibling = SWidgetPair(nullptr, reinterpret_cast<Zolva::GUI::ILightWidget*>(&m_Table));
    state.m_TextColor = 0x123456;
    m_Handler.SetHandlerState(state);

    // Setting a state reaches into the layout objects: the container and the table themselves now
    // hold the insertion cell and the row.
    EXPECT_EQ(m_Cells[0].get(), m_Container.GetInsertionCell());
    EXPECT_EQ(m_Rows[0], m_Table.GetRowInsertionRow());
    EXPECT_EQ(state.m_PreviousSibling, m_Handler.GetPreviousSibling());
    EXPECT_EQ(0x123456u, m_Handler.GetBaseState().m_TextColor);

    // What the next item continues from: the insertion point and row as they are now.
    m_Container.SetInsertionPoint(m_Cells[1].get());
    // The points are moved on the layout objects, behind the handler's back. GetHandlerState must
    // therefore read them from there instead of returning the 0 entries it was given, while the
    // container stays the same.
    m_Table.SetRowInsertionPoint(m_Rows[1]);
    m_Handler.GetPreviousSibling() = SWidgetPair();
    const CSkinUIElementsHandler::CHandlerState next = m_Handler.GetHandlerState();
    EXPECT_EQ(m_Cells[1].get(), next.m_pInsertionPoint);
    EXPECT_EQ(m_Rows[1], next.m_pCurrentRow);
    EXPECT_EQ(SWidgetPair(), next.m_PreviousSibling);
    EXPECT_EQ(&m_Container, next.m_pContainer);
}

TEST_F(ElementsHandlerState, TheCurrentStateIsTheTopOfEachStackElseTheBase)
{
    CSkinUIElementsHandler::CHandlerState base;
    // The base differs from the defaults in colour and windowless mode, so a value that comes from
    // it can be told from a default one.
    base.m_TextColor = 0x111111;
    base.m_WindowlessMode = false;
    m_Handler.SetHandlerState(base);
    CSkinUIElementsHandler::CHandlerState current = m_Handler.GetCurrentState();
    EXPECT_EQ(nullptr, current.m_pContainer);
    EXPECT_EQ(nullptr, current.m_pInsertionPoint);
    EXPECT_EQ(0x111111u, current.m_TextColor);

    char opaque;
    const SWidgetPair parents(nullptr, reinterpret_cast<Zolva::GUI::ILightWidget*>(&opaque));
    m_Handler.GetContainerStack().push_back(&m_Container);
    m_Handler.GetTableStack().push_back(&m_Table);
    m_Handler.PushWidgetPair(parents);
    m_Handler.GetTextColorStack().push_back(0x222222);
    // The font stack takes over this font. The state carries its own copy, so a state kept for
    // later does not depend on the font still being on the stack.
    Zolva::Graphics::CSharedFont* bold = new Zolva::Graphics::CSharedFont(m_Handler.GetBaseState().GetFont());
    bold->SetWeight(700);
    m_Handler.GetFontStack().emplace_back(bold);
    m_Container.SetInsertionPoint(m_Cells[0].get());
    m_Table.SetRowInsertionPoint(m_Rows[0]);

    current = m_Handler.GetCurrentState();
    EXPECT_EQ(&m_Container, current.m_pContainer);
    EXPECT_EQ(m_Cells[0].get(), current.m_pInsertionPoint);
    EXPECT_EQ(&m_Table, current.m_pTable);
    EXPECT_EQ(m_Rows[0], current.m_pCurrentRow);
    EXPECT_EQ(parents, current.m_ParentWidgets);
    EXPECT_EQ(0x222222u, current.m_TextColor);
    EXPECT_EQ(700, current.GetFont().GetWeight());
    EXPECT_NE(bold, &current.GetFont()) << "the state holds a copy of the font";
    // No stack was given a windowless mode, so the base's false shows through even with every
    // other value taken from a stack.
    EXPECT_FALSE(current.m_WindowlessMode);

    // The end of the element's scope: font, colour and container go; the table and parents stay.
    m_Handler.PopElementScope();
    current = m_Handler.GetCurrentState();
    EXPECT_EQ(nullptr, current.m_pContainer);
    EXPECT_EQ(0x111111u, current.m_TextColor);
    EXPECT_EQ(400, current.GetFont().GetWeight());
    EXPECT_EQ(&m_Table, current.m_pTable);
    EXPECT_EQ(parents, current.m_ParentWidgets);
    // All three stacks were emptied by the first call, so this one checks that popping an empty
    // scope is allowed.
    m_Handler.PopElementScope();
    EXPECT_TRUE(m_Handler.GetFontStack().empty());
}

TEST_F(HandlerFixture, PoppingAWidgetPairMakesItThePreviousSibling)
{
    char opaque[2];
    const SWidgetPair outer(nullptr, reinterpret_cast<Zolva::GUI::ILightWidget*>(&opaque[0]));
    const SWidgetPair inner(nullptr, reinterpret_cast<Zolva::GUI::ILightWidget*>(&opaque[1]));
    CSkinUIElementsHandler::CHandlerState base;
    // The base's previous sibling is what a pop falls back to once no pair is left on the stack.
    base.m_PreviousSibling = outer;
    m_Handler.SetHandlerState(base);

    m_Handler.PushWidgetPair(outer);
    m_Handler.PushWidgetPair(inner);
    m_Handler.PopWidgetPair();
    // The popped pair becomes the sibling for what follows, and the pair below it becomes the
    // parent again.
    EXPECT_EQ(inner, m_Handler.GetPreviousSibling());
    EXPECT_EQ(outer, m_Handler.GetCurrentState().m_ParentWidgets);
    m_Handler.PopWidgetPair();
    EXPECT_EQ(outer, m_Handler.GetPreviousSibling());
    // Cleared first, since it already equals outer from the pop before; the value expected below
    // can then come from nowhere but the base state.
    m_Handler.GetPreviousSibling() = SWidgetPair();
    m_Handler.PopWidgetPair();
    EXPECT_EQ(outer, m_Handler.GetPreviousSibling()) << "an empty stack gives the base state's previous sibling";
}

TEST(ElementsHandlerNesting, AnItemHandlerBuildsIntoTheEnclosingModelAndTakesItsPriority)
{
    Zolva::CoreUtilities::CMemMessageLog log;
    CSkinParser parser(&log);
    Zolva::AppEngine::CGUISkinData enclosing(nullptr, nullptr, &log);
    Zolva::AppEngine::CGUISkinData item(nullptr, nullptr, nullptr);
    enclosing.SetRefreshPriority(2);
    // The last argument makes this an item's handler. It is declared last and so destroyed first,
    // while the parser, the log and both skins it was given still exist.
    CSkinUIElementsHandler handler(nullptr, parser, item, Zolva::GUI::CResourcesManager::GetInstance(), &enclosing);

    // Two targets are kept apart: model objects go to the enclosing skin's model, while the user
    // interface belongs to the item.
    EXPECT_EQ(&enclosing.GetSkinModel(), handler.GetModelFactory().GetTargetModel());
    EXPECT_EQ(&item, handler.GetModelFactory().GetSkinUI());
    EXPECT_EQ(&enclosing, handler.GetParentSkinData());
    EXPECT_TRUE(handler.OnItemModelElement(Zolva::Containers::CNamedAttributes()));
    // The element has no attributes, so the 2 can only come from the enclosing skin.
    EXPECT_EQ(2, item.GetRefreshPriority());
}

TEST(ElementsHandlerNesting, ATopLevelHandlerBuildsIntoItsOwnModel)
{
    CSkinParser parser(nullptr);
    Zolva::AppEngine::CGUISkinData skin(nullptr, nullptr, nullptr);
    skin.SetRefreshPriority(1);
    CSkinUIElementsHandler handler(nullptr, parser, skin, Zolva::GUI::CResourcesManager::GetInstance(), nullptr);
    // Without an enclosing skin there is no separate target, and the factory works on the skin's
    // own model. The item element then has no parent to take a priority from and leaves the skin's
    // 1 in place.
    EXPECT_EQ(nullptr, handler.GetModelFactory().GetTargetModel());
    EXPECT_EQ(&skin.GetSkinModel(), &handler.GetModelFactory().GetModel());
    EXPECT_TRUE(handler.OnItemModelElement(Zolva::Containers::CNamedAttributes()));
    EXPECT_EQ(1, skin.GetRefreshPriority());
}

} // namespace
