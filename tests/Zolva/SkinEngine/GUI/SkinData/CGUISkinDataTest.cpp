// The skin data: the counting of its controls' gestures, and the fixed order in which it disconnects and clears
// what a skin registered with it.

#include "Zolva/SkinEngine/GUI/SkinData/CGUISkinData.h"

#include "Zolva/Core/Core/Capture/CCapture.h"
#include "Zolva/Graphics/Layout/CTableLayoutCell.h"
#include "Zolva/SkinEngine/GUI/SkinUITestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using Zolva::AppEngine::CGUISkinData;
using Zolva::Core::CCapture;
using namespace SkinUITest;

namespace {

// A skin data whose font unloading is noted in a journal.
class CFontJournalSkinData : public CGUISkinData
{
public:
    // The skin data keeps only a pointer to the journal and writes to it on each unload, so the
    // journal has to outlive this object.
    explicit CFontJournalSkinData(Journal& journal) : CGUISkinData(nullptr, nullptr, nullptr), m_pJournal(&journal)
    {
    }

protected:
    void UnloadFont(const char* path) override { m_pJournal->push_back(std::string("unload ") + path); }

private:
    Journal* m_pJournal;
};

// The begin and end notifications of a skin data, in order.
class CCaptureJournal
{
public:
    // Both lambdas capture this, and the skin is given the addresses of the two commands, so this
    // object has to stay in place while it listens.
    explicit CCaptureJournal(Zolva::AppEngine::ISkinUI& skin)
        : m_OnBegin([this] { m_Journal.push_back("begin"); }), m_OnEnd([this] { m_Journal.push_back("end"); })
    {
        skin.GetBeginCaptureEvent().AddListener(&m_OnBegin);
        skin.GetEndCaptureEvent().AddListener(&m_OnEnd);
    }

    Journal m_Journal;

private:
    ZolvaTest::CFunctionCommand m_OnBegin;
    ZolvaTest::CFunctionCommand m_OnEnd;
};

// One scenario: the steps are played in order on a fresh skin data, then the notifications heard
// and the count left over are compared with the expected ones.
struct SGestureCase
{
    const char* name;
    // Steps on two controls: "b0" begins a gesture on control 0, "e1" ends one on control 1, "B" and "E" call the
    // skin data's own BeginCapture and EndCapture.
    std::vector<std::string> steps;
    Journal notifications;
    int finalCount;
};

class SkinDataGestures : public ::testing::TestWithParam<SGestureCase>
{
};

// Plays the steps of a case on two controls that one skin data follows. The journal is attached
// after the controls are added and before the first step, so it hears the whole scenario.
TEST_P(SkinDataGestures, OneBeginAndOneEndAroundOverlappingGestures)
{
    const SGestureCase& gestureCase = GetParam();
    // The controls outlive the skin data that follows them.
    CCapture controls[2];
    CGUISkinData skin(nullptr, nullptr, nullptr);
    skin.AddControl(&controls[0]);
    skin.AddControl(&controls[1]);
    CCaptureJournal journal(skin);
    for (const std::string& step : gestureCase.steps)
    {
        // The two capital steps are compared whole before the first letter is looked at; what
        // remains is a small letter and a digit. The digit minus '0' is the index, so "e1" ends a
        // gesture on controls[1], and only 0 and 1 are valid.
        if (step == "B")
            skin.BeginCapture();
        else if (step == "E")
            skin.EndCapture();
        else if (step[0] == 'b')
            controls[step[1] - '0'].BeginCapture();
        else
            controls[step[1] - '0'].EndCapture();
    }
    EXPECT_EQ(gestureCase.notifications, journal.m_Journal);
    EXPECT_EQ(gestureCase.finalCount, skin.GetCaptureCount());
    // Being captured has to agree with the count: true for "StillHeld", which ends at 1, and false
    // for the cases that end at 0.
    EXPECT_EQ(gestureCase.finalCount > 0, skin.IsCaptured());
}

// Notifications come only when the count leaves zero or returns to it. "Overlapping" counts 1, 2,
// 1, 0 and so gives one begin and one end, while "OneAfterTheOther" counts 1, 0, 1, 0 and gives
// two pairs. In "EndWithoutBegin" an end at zero leaves the count at zero and notifies nobody. The
// skin's own hold counts like a control's: "B" and "b0" reach 2, and only the final "E" ends the
// gesture.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkinDataGestures,
    ::testing::Values(SGestureCase{"Overlapping", {"b0", "b1", "e0", "e1"}, {"begin", "end"}, 0},
                      SGestureCase{"Nested", {"b0", "b1", "e1", "e0"}, {"begin", "end"}, 0},
                      SGestureCase{"OneAfterTheOther", {"b0", "e0", "b1", "e1"}, {"begin", "end", "begin", "end"}, 0},
                      SGestureCase{"StillHeld", {"b0", "b1", "e1"}, {"begin"}, 1},
                      SGestureCase{"EndWithoutBegin", {"E", "e0"}, {}, 0},
                      SGestureCase{"OwnHoldOverAControl", {"B", "b0", "e0", "E"}, {"begin", "end"}, 0}),
    [](const ::testing::TestParamInfo<SGestureCase>& info) { return std::string(info.param.name); });

// A skin data can itself be added as a control, so the knob's gesture travels through two levels:
// it raises the item's count from 0 to 1, and the item's begin then raises the enclosing skin's
// count to 1.
TEST(SkinData, AnItemSkinRegisteredAsAControlCountsForTheEnclosingSkin)
{
    CCapture knob;
    CGUISkinData enclosing(nullptr, nullptr, nullptr);
    CGUISkinData item(nullptr, nullptr, nullptr);
    item.AddControl(&knob);
    enclosing.AddControl(&item);
    CCaptureJournal journal(enclosing);

    knob.BeginCapture();
    EXPECT_TRUE(enclosing.IsCaptured());
    EXPECT_EQ(1, enclosing.GetCaptureCount());
    knob.EndCapture();
    EXPECT_EQ((Journal{"begin", "end"}), journal.m_Journal);
    EXPECT_FALSE(enclosing.IsCaptured());
    // The item was declared last and is destroyed first, so it leaves the enclosing skin's list
    // while both still exist.
    enclosing.RemoveControl(&item);
}

// The two gestures bring the count to 2, removing the held control takes it to 1, and the end of
// the other one brings it to 0, which gives the single end notification.
TEST(SkinData, RemovingACapturedControlCountsItsEnd)
{
    CCapture held;
    CCapture other;
    CGUISkinData skin(nullptr, nullptr, nullptr);
    skin.AddControl(&held);
    skin.AddControl(&other);
    CCaptureJournal journal(skin);

    held.BeginCapture();
    other.BeginCapture();
    // After its removal the held control can no longer report its end to the skin, so the removal
    // has to count that end itself; otherwise the count would stay above zero for good.
    skin.RemoveControl(&held);
    EXPECT_EQ(1, skin.GetCaptureCount()) << "the removed control's gesture no longer counts";
    other.EndCapture();
    EXPECT_EQ((Journal{"begin", "end"}), journal.m_Journal) << "the host gets the end of the skin's gesture";
    held.EndCapture();
    EXPECT_EQ((Journal{"begin", "end"}), journal.m_Journal) << "a removed control is not followed any more";
    EXPECT_EQ((std::vector<Zolva::Core::ICapture*>{&other}), skin.GetControls());
}

TEST(SkinData, RemovingAControlRemovesEveryEntryAndAnIdleOneLeavesTheCount)
{
    CCapture control;
    CCapture unknown;
    CGUISkinData skin(nullptr, nullptr, nullptr);
    // The same control is added twice on purpose: one removal has to take out both entries.
    skin.AddControl(&control);
    skin.AddControl(&control);
    // The skin's own hold puts the count at 1, so an end counted by mistake would show up as 0.
    skin.BeginCapture();
    skin.RemoveControl(&control);
    // This control is in a gesture but was never added, so removing it must not be taken for the
    // end of a gesture the skin had counted.
    unknown.BeginCapture();
    skin.RemoveControl(&unknown);
    EXPECT_TRUE(skin.GetControls().empty());
    EXPECT_EQ(1, skin.GetCaptureCount()) << "neither an idle control nor one never added counts an end";
    // If the skin still followed one of the two removed entries, this begin would raise the count
    // to 2.
    control.BeginCapture();
    EXPECT_EQ(1, skin.GetCaptureCount());
}

// Clear differs from RemoveControl here: it sets the count from 1 to 0 without the end
// notification, so a listener that has heard a begin gets no matching end.
TEST(SkinData, ClearDuringAGestureDropsTheCountWithoutAnEnd)
{
    CCapture control;
    CGUISkinData skin(nullptr, nullptr, nullptr);
    skin.AddControl(&control);
    CCaptureJournal journal(skin);
    control.BeginCapture();
    skin.Clear();
    EXPECT_EQ(0, skin.GetCaptureCount());
    EXPECT_TRUE(skin.GetControls().empty());
    control.EndCapture();
    // A new gesture after the clear would add a second "begin" to the journal if the control were
    // still followed.
    control.BeginCapture();
    EXPECT_EQ((Journal{"begin"}), journal.m_Journal);
}

// Two of each kind of registered object, in the journal's order of registration.
class SkinDataTeardown : public ::testing::Test
{
protected:
    // Registers two objects of each kind, so that the tests can tell first-to-last order from
    // last-to-first.
    SkinDataTeardown() : m_Skin(m_Journal), m_Model("model"), m_Parent(m_Journal, "parent widget")
    {
        m_Skin.GetSkinModel().AddConnection(&m_Model, false);
        // This cell belongs to the parent cell and is never registered with the skin, so its name
        // must not appear in the expected journals.
        m_ParentCell.AddCell(new CRecordingCell(m_Journal, "unused"), Zolva::Layout::CLayoutOptions(),
                             Zolva::Layout::IGroupLayoutCell::kOwned);
        // The parent cell gets these without the owned flag and the skin registers them as root
        // cells; it is the skin's Clear that deletes them.
        for (const char* name : {"cell 1", "cell 2"})
        {
            CRecordingCell* cell = new CRecordingCell(m_Journal, name);
            m_ParentCell.AddCell(cell, Zolva::Layout::CLayoutOptions(), 0);
            m_Skin.AddRootCell(cell);
        }
        for (const char* name : {"light 1", "light 2"})
        {
            CRecordingLightWidget* widget = new CRecordingLightWidget(m_Journal, name);
            widget->SetParent(&m_Parent, false);
            m_Skin.AddLightWidget(widget);
        }
        for (const char* name : {"system 1", "system 2"})
            m_Skin.AddSystemWidget(new CRecordingSystemWidget(m_Journal, name));
        // A recording row deletes itself in Remove, so the skin must call Remove and must not
        // delete the row as well.
        for (const char* name : {"row 1", "row 2"})
            m_Skin.AddTableRow(new CRecordingTableRow(m_Journal, name));
        m_Skin.AddFontFile("a.ttf");
        m_Skin.AddFontFile("b.ttf");
        m_Skin.AddDisconnectCommand(RecordingCommand(m_Journal, "command 1", &m_DeletedCommands));
        m_Skin.AddDisconnectCommand(RecordingCommand(m_Journal, "command 2", &m_DeletedCommands));
        // Setting up has already written entries such as "parent light 1"; they are dropped so
        // that each test reads only the teardown.
        m_Journal.clear();
    }
    // Clears while the model connection, the parent cell and the parent widget still exist: they
    // are declared after the skin and are destroyed before it. It also lets the fonts go through
    // the overridden UnloadFont, which a call from the base class destructor would no longer
    // reach.
    ~SkinDataTeardown() override { m_Skin.Clear(); }

    // What the model journal holds: the model's connection, disconnected by DisconnectAll.
    Journal m_Journal;
    CFontJournalSkinData m_Skin;
    struct SModelConnection : Zolva::Core::IDisconnect
    {
        explicit SModelConnection(const char* name) : m_pJournal(nullptr), m_Name(name) {}
        void Disconnect() override
        {
            if (m_pJournal)
                m_pJournal->push_back(std::string("disconnect ") + m_Name);
        }
        // Null keeps the connection silent; only the disconnect test points it at the journal.
        Journal* m_pJournal;
        const char* m_Name;
    } m_Model;
    Zolva::Layout::CGroupLayoutCell m_ParentCell{100, 100, 0, 0, 0, Zolva::Layout::LayoutVertical};
    CRecordingLightWidget m_Parent;
    int m_DeletedCommands = 0;
};

// Every cell has its relayout switched off before the first one is detached. Cells and light
// widgets are taken from last to first, the commands from first to last.
TEST_F(SkinDataTeardown, DisconnectCutsTheModelThenCellsThenLightWidgetsThenRunsTheCommandsOnce)
{
    m_Model.m_pJournal = &m_Journal;
    m_Skin.Disconnect();
    EXPECT_EQ((Journal{"disconnect model", "relayout off cell 2", "relayout off cell 1", "detach cell 2",
                       "detach cell 1", "unparent light 2", "unparent light 1", "run command 1", "run command 2"}),
              m_Journal);
    EXPECT_EQ(2, m_DeletedCommands);
    // Disconnecting detaches the cells but keeps them registered, which is why the second call
    // below touches them again.
    EXPECT_EQ(nullptr, m_Skin.GetRootCells()[0]->GetParent());

    m_Journal.clear();
    m_Skin.Disconnect();
    EXPECT_EQ((Journal{"relayout off cell 2", "relayout off cell 1", "detach cell 2", "detach cell 1",
                       "unparent light 2", "unparent light 1"}),
              m_Journal)
        << "a second disconnect runs no command (the model's connections are gone already)";
    m_Model.m_pJournal = nullptr;
}

TEST_F(SkinDataTeardown, ClearDeletesCellsRowsSystemThenLightWidgetsAndUnloadsFontsInOrder)
{
    // Runs the commands beforehand, so the journal of Clear holds no "run" entries. Clear still
    // repeats the disconnection of cells and light widgets before it deletes anything.
    m_Skin.Disconnect();
    m_Journal.clear();
    m_Skin.Clear();
    EXPECT_EQ((Journal{"relayout off cell 2", "relayout off cell 1", "detach cell 2", "detach cell 1",
                       "unparent light 2", "unparent light 1", "delete cell 2", "delete cell 1", "remove row 2",
                       "remove row 1", "delete system 2", "delete system 1", "delete light 2", "delete light 1",
                       "unload a.ttf", "unload b.ttf"}),
              m_Journal);
    EXPECT_TRUE(m_Skin.GetRootCells().empty());
    EXPECT_TRUE(m_Skin.GetTableRows().empty());
    EXPECT_TRUE(m_Skin.GetSystemWidgets().empty());
    EXPECT_TRUE(m_Skin.GetLightWidgets().empty());
    EXPECT_TRUE(m_Skin.GetFontFiles().empty());

    m_Journal.clear();
    m_Skin.Clear();
    EXPECT_TRUE(m_Journal.empty()) << "clearing an empty skin data does nothing visible";
}

TEST_F(SkinDataTeardown, ClearKeepsTheRefreshPriority)
{
    m_Skin.SetRefreshPriority(2);
    m_Skin.Clear();
    EXPECT_EQ(2, m_Skin.GetRefreshPriority());
}

// Uses a real table with three rows, two of them registered: after the clear 3 - 2 = 1 row is
// left. The table is declared before the skin so that it outlives it.
TEST(SkinData, ClearRemovesTheRowsThroughTheirTables)
{
    Zolva::Layout::CTableLayoutCell table(100, 100, 0, 0, 0, 0);
    CGUISkinData skin(nullptr, nullptr, nullptr);
    skin.AddTableRow(table.AddRow(Zolva::Layout::CTableLayoutCell::SRowOptions()));
    skin.AddTableRow(table.AddRow(Zolva::Layout::CTableLayoutCell::SRowOptions()));
    table.AddRow(Zolva::Layout::CTableLayoutCell::SRowOptions());
    ASSERT_EQ(3, table.GetRowCount());
    skin.Clear();
    EXPECT_EQ(1, table.GetRowCount()) << "the table keeps the row the skin did not register";
}

TEST(SkinData, RemoveFromOpenListNamesTheSystemWidgetsInOrder)
{
    Journal journal;
    CGUISkinData skin(nullptr, nullptr, nullptr);
    CRecordingOpenList openList;
    skin.RemoveFromOpenList(openList);
    EXPECT_TRUE(openList.m_Removed.empty());

    CRecordingSystemWidget* first = new CRecordingSystemWidget(journal, "first");
    CRecordingSystemWidget* second = new CRecordingSystemWidget(journal, "second");
    skin.AddSystemWidget(first);
    skin.AddSystemWidget(second);
    // A light widget is registered too, to show that only system widgets are named to the open
    // list.
    skin.AddLightWidget(new CRecordingLightWidget(journal, "light"));
    skin.RemoveFromOpenList(openList);
    EXPECT_EQ((std::vector<Zolva::GUI::IChildCreate*>{first, second}), openList.m_Removed);
}

// The journal and the counter stand outside the inner block because the skin writes to them while
// it is destroyed at the block's end.
TEST(SkinData, DestroyingTheSkinDataClearsIt)
{
    Journal journal;
    int deleted = 0;
    {
        CGUISkinData skin(nullptr, nullptr, nullptr);
        skin.AddRootCell(new CRecordingCell(journal, "root"));
        skin.AddSystemWidget(new CRecordingSystemWidget(journal, "system"));
        skin.AddLightWidget(new CRecordingLightWidget(journal, "light"));
        skin.AddDisconnectCommand(RecordingCommand(journal, "command", &deleted));
    }
    // The root cell and the light widget never had a parent, yet both are still detached, and all
    // disconnecting comes before the first deletion.
    EXPECT_EQ((Journal{"relayout off root", "detach root", "unparent light", "run command", "delete root",
                       "delete system", "delete light"}),
              journal);
    EXPECT_EQ(1, deleted);
}

} // namespace
