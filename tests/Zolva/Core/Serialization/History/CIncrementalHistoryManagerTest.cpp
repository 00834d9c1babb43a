/*
 * Drives an undo history over a small document and checks what the document is handed on each undo
 * and redo. SaveState takes the document's serialized form as a state, and undo and redo make the
 * document read again. The document notes the keys it received, the stream's mode, the context and
 * whether the history said it was restoring. Incremental histories hand over only what differs
 * between two states, complete ones hand over everything. Counters on the three events check that
 * listeners hear of real changes only.
 */
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Serialization/History/CIncrementalHistoryManager.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/ISerializable.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

using namespace Zolva::Serialization;

namespace {

// Counts the notifications of an event.
class CCounter : public Zolva::Core::ICommand
{
public:
    void Execute() override { ++m_Count; }
    int m_Count = 0;
};

// The object under the history: two members, a nested member with two fields and an optional member. Its
// reader follows the framework's pattern (absent keys reset on complete streams, kept on incremental ones)
// and records what it was given.
class CDocument : public virtual ISerializable
{
public:
    // The two pointers lead into the owning document, whose constructor sets them. DeSerialize
    // follows them unchecked, so a child must not read before that, and a copied document would
    // still record into the one it was copied from.
    struct SChild : public virtual ISerializable
    {
        int x = 0;
        int y = 0;
        std::set<std::string>* seen = nullptr;
        bool* incremental = nullptr;

        bool Serialize(IWriteDataStream& stream) const override
        {
            return stream.WriteInt("x", x) && stream.WriteInt("y", y);
        }
        bool DeSerialize(const IReadDataStream& stream) override
        {
            *incremental = stream.IsIncremental();
            // Both are read, whatever the first gives.
            const bool readX = Read(stream, "x", x, *seen, "child.");
            const bool readY = Read(stream, "y", y, *seen, "child.");
            return readX && readY;
        }
    };

    int a = 0;
    std::string title;
    SChild child;
    // Decides whether the "extra" key is written at all, so a state can differ from another by a
    // missing key and not just by a value.
    bool hasExtra = true;
    int extra = 0;

    // What the last DeSerialize received.
    std::set<std::string> seen;
    bool incremental = false;
    bool childIncremental = false;
    bool restoringDuringRead = false;
    std::string context;
    // Not owned. While it is null, restoringDuringRead is recorded as false.
    const IHistoryManager* history = nullptr;
    // Counts over the document's whole life and is not reset by a read, unlike seen.
    int reads = 0;

    CDocument()
    {
        // Without these two lines the first read of the child would follow null pointers.
        child.seen = &seen;
        child.incremental = &childIncremental;
    }

    bool Serialize(IWriteDataStream& stream) const override
    {
        bool result = stream.WriteInt("a", a) && stream.WriteString("title", title.c_str()) &&
                      stream.WriteObject("child", child);
        // WriteInt stands before result in the condition, so the extra value is written even when
        // an earlier write failed.
        if (hasExtra)
            result = stream.WriteInt("extra", extra) && result;
        return result;
    }

    bool DeSerialize(const IReadDataStream& stream) override
    {
        ++reads;
        seen.clear();
        // Reset here because an incremental stream may hold no child; the flag would then still
        // show the previous read.
        childIncremental = false;
        incremental = stream.IsIncremental();
        restoringDuringRead = history && history->IsRestoring();
        const Zolva::Containers::IConstNamedAttributes* attributes = stream.GetContext();
        const char* value = attributes ? attributes->GetValue("ApplicativeContext") : nullptr;
        context = value ? value : "<none>";

        // Only "a" decides the result. A missing title, child or extra is handled in the branches
        // below and does not make the read fail.
        bool result = Read(stream, "a", a, seen, "");
        std::unique_ptr<char[]> text;
        if (stream.ReadString("title", text))
        {
            title = text ? text.get() : "";
            seen.insert("title");
        }
        else if (!stream.IsIncremental())
            title.clear();
        // A child that holds only "y" still reads successfully from an incremental stream, because
        // Read answers true for the absent "x".
        if (stream.ReadObject("child", child))
            seen.insert("child");
        else if (!stream.IsIncremental())
            child.x = child.y = 0;
        if (stream.ReadInt("extra", extra))
        {
            seen.insert("extra");
            hasExtra = true;
        }
        else if (!stream.IsIncremental())
        {
            extra = 0;
            hasExtra = false;
        }
        return result;
    }

    // Returns true when the key was read, or when it is absent from an incremental stream, where
    // the member keeps its value. Absent from a complete stream, the member becomes 0 and the
    // result is false. Only keys really read enter seen, so for an incremental child with just "y"
    // the set gains "child.y" and not "child.x".
    static bool Read(const IReadDataStream& stream, const char* key, int& member, std::set<std::string>& seen,
                     const std::string& prefix)
    {
        if (stream.ReadInt(key, member))
        {
            seen.insert(prefix + key);
            return true;
        }
        if (!stream.IsIncremental())
            member = 0;
        return stream.IsIncremental();
    }
};

// A history over a document, with counters on its three events.
struct SFixture
{
    // Declared before the history, which holds a pointer to it: members are destroyed in reverse
    // order, so the document outlives the history.
    CDocument document;
    CIncrementalHistoryManager history;
    CCounter historyChanged;
    CCounter canUndoChanged;
    CCounter canRedoChanged;

    explicit SFixture(bool incremental = true) : history(&document)
    {
        document.history = &history;
        history.SetIncremental(incremental);
        history.GetHistoryChangedEvent().AddListener(historyChanged);
        history.GetCanUndoChangedEvent().AddListener(canUndoChanged);
        history.GetCanRedoChangedEvent().AddListener(canRedoChanged);
    }
    ~SFixture()
    {
        // The counters are declared after the history and so are destroyed before it. Removing
        // them here, while all members still exist, keeps the events from holding dead listeners.
        history.GetHistoryChangedEvent().RemoveListener(&historyChanged);
        history.GetCanUndoChangedEvent().RemoveListener(&canUndoChanged);
        history.GetCanRedoChangedEvent().RemoveListener(&canRedoChanged);
    }

    // Saves count states, the document's a being 0, 1, ... in them.
    void SaveStates(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            document.a = i;
            history.SaveState();
        }
    }

    // Saves the document with the title, saves again after child.y became 5, then changes the title without
    // saving (not part of any restore) and undoes the child's change.
    void UndoChildChangeAfterUnsavedTitle(const char* savedTitle)
    {
        document.title = savedTitle;
        history.SaveState();
        document.child.y = 5;
        history.SaveState();
        document.title = "local";
        history.Undo();
    }
};

} // namespace

TEST(CIncrementalHistoryManager, SaveStateWithoutChange_RecordsOneStateAndNotifiesOnce)
{
    SFixture f;
    EXPECT_FALSE(f.history.CanUndo());
    EXPECT_FALSE(f.history.CanRedo());
    f.history.SaveState();
    f.history.SaveState();
    EXPECT_EQ(1, f.history.GetCount());
    // The second save finds the same content and neither adds a state nor notifies.
    EXPECT_EQ(1, f.historyChanged.m_Count);
    EXPECT_FALSE(f.history.CanUndo());

    f.document.a = 1;
    f.history.SaveState();
    f.history.SaveState();
    EXPECT_EQ(2, f.history.GetCount());
    EXPECT_EQ(2, f.historyChanged.m_Count);
    EXPECT_TRUE(f.history.CanUndo());
    // A single state has nothing before it to go back to, so CanUndo turns true only with the
    // second one, and this is its first change.
    EXPECT_EQ(1, f.canUndoChanged.m_Count);
    EXPECT_EQ(0, f.canRedoChanged.m_Count);
}

TEST(CIncrementalHistoryManager, UndoAndRedo_RestoreStatesAndNotifyAvailabilityChanges)
{
    // Both modes must give the same results here, because no member is changed between saving and
    // undoing.
    for (bool incremental : {true, false})
    {
        SFixture f(incremental);
        for (int i = 0; i < 3; ++i)
        {
            f.document.a = i;
            f.document.title = "t" + std::to_string(i);
            f.history.SaveState();
        }
        f.history.Undo();
        EXPECT_EQ(1, f.document.a);
        EXPECT_EQ("t1", f.document.title);
        EXPECT_TRUE(f.history.CanUndo());
        EXPECT_TRUE(f.history.CanRedo());
        EXPECT_EQ(1, f.canRedoChanged.m_Count);
        f.history.Undo();
        EXPECT_EQ(0, f.document.a);
        EXPECT_FALSE(f.history.CanUndo());
        // The changes so far are true at the second save and false now, on reaching the oldest
        // state.
        EXPECT_EQ(2, f.canUndoChanged.m_Count);
        // An undo at the oldest state leaves the document as it is.
        f.history.Undo();
        EXPECT_EQ(0, f.document.a);
        f.history.Redo();
        f.history.Redo();
        EXPECT_EQ(2, f.document.a);
        EXPECT_EQ("t2", f.document.title);
        EXPECT_FALSE(f.history.CanRedo());
        EXPECT_EQ(2, f.canRedoChanged.m_Count);
        // The third change is the first redo, which leaves the oldest state and makes undo
        // possible again. The second redo reaches the newest state and gives canRedo its second
        // change.
        EXPECT_EQ(3, f.canUndoChanged.m_Count);
        // The last step was a redo, yet the context value is "Undo": it is the same in both
        // directions.
        EXPECT_EQ("Undo", f.document.context);
        f.history.Redo();
        // Two undos and two redos reached the document. The extra undo at the oldest state and the
        // extra redo at the newest caused no read.
        EXPECT_EQ(4, f.document.reads);
    }
}

// A state saved after an undo: without a change it is the state undone to, and the redo states stay; after a
// change it replaces them.
TEST(CIncrementalHistoryManager, SaveStateAfterUndo_KeepsTheRedoStatesUnlessTheObjectChanged)
{
    for (bool change : {false, true})
    {
        SCOPED_TRACE(change ? "changed" : "unchanged");
        SFixture f;
        f.SaveStates(3);
        f.history.Undo();
        EXPECT_EQ(1, f.canRedoChanged.m_Count);
        const int notified = f.historyChanged.m_Count;
        if (change)
            f.document.a = 10;
        f.history.SaveState();
        // The count is 3 either way. Unchanged, the states remain 0, 1, 2; changed, the undone
        // state 2 is dropped and 10 takes its place, giving 0, 1, 10.
        EXPECT_EQ(3, f.history.GetCount());
        if (!change)
        {
            EXPECT_EQ(notified, f.historyChanged.m_Count);
            ASSERT_TRUE(f.history.CanRedo());
            f.history.Redo();
            EXPECT_EQ(2, f.document.a);
            continue;
        }
        EXPECT_FALSE(f.history.CanRedo());
        EXPECT_EQ(2, f.canRedoChanged.m_Count);
        // Undoing from 10 must land on 1, the state that was current when the change was saved.
        f.history.Undo();
        EXPECT_EQ(1, f.document.a);
        f.history.Redo();
        EXPECT_EQ(10, f.document.a);
    }
}

TEST(CIncrementalHistoryManager, MaximumStates_DropsTheOldestAndKeepsUndoingToTheNewOldest)
{
    for (bool incremental : {true, false})
    {
        SFixture f(incremental);
        f.history.SetMaxStates(128);
        for (int i = 0; i < 130; ++i)
        {
            f.document.a = i;
            // Changes a nested value along with the top-level one, so dropping old states is
            // checked for both levels.
            f.document.child.x = i % 3;
            f.history.SaveState();
            EXPECT_LE(f.history.GetCount(), 128);
        }
        EXPECT_EQ(128, f.history.GetCount());
        int undos = 0;
        while (f.history.CanUndo())
        {
            f.history.Undo();
            ++undos;
        }
        // Of the states 0 to 129 the two oldest are gone, so 128 remain with 127 steps between
        // them. The oldest is now 2, whose child.x is 2 % 3 = 2.
        EXPECT_EQ(127, undos);
        EXPECT_EQ(2, f.document.a);
        EXPECT_EQ(2, f.document.child.x);
        while (f.history.CanRedo())
            f.history.Redo();
        // Going forward over all the steps again shows that dropping the oldest states left the
        // later ones intact.
        EXPECT_EQ(129, f.document.a);
    }

    SFixture one;
    // With room for one state each changed save replaces the one before, so there is never
    // anything to undo.
    one.history.SetMaxStates(1);
    one.SaveStates(3);
    EXPECT_EQ(1, one.history.GetCount());
    EXPECT_FALSE(one.history.CanUndo());
}

TEST(CIncrementalHistoryManager, HistoryOffOrWithoutObject_RecordsNothing)
{
    SFixture off;
    // A maximum of 0 switches recording off: even a changed document adds no state and raises no
    // event.
    off.history.SetMaxStates(0);
    off.history.SaveState();
    off.document.a = 1;
    off.history.SaveState();
    EXPECT_EQ(0, off.history.GetCount());
    EXPECT_FALSE(off.history.CanUndo());
    EXPECT_FALSE(off.history.CanRedo());
    EXPECT_EQ(0, off.historyChanged.m_Count);

    // Without an object there is nothing to write or read, so each call must return with the
    // history still empty.
    CIncrementalHistoryManager empty;
    empty.SaveState();
    empty.UpdateState();
    empty.Undo();
    empty.Redo();
    EXPECT_EQ(0, empty.GetCount());
}

TEST(CIncrementalHistoryManager, IncrementalUndo_HandsOnlyTheChangedPathAndKeepsOtherMembers)
{
    SFixture f;
    f.document.a = 1;
    // The two saved states differ only in child.y (0 and 5), so the undo hands over that path
    // alone. The title was the same in both states, which is why the unsaved "local" survives.
    f.UndoChildChangeAfterUnsavedTitle("kept");
    EXPECT_EQ((std::set<std::string>{"child", "child.y"}), f.document.seen);
    EXPECT_TRUE(f.document.incremental);
    EXPECT_TRUE(f.document.childIncremental);
    EXPECT_EQ(0, f.document.child.y);
    EXPECT_EQ("local", f.document.title);
    EXPECT_EQ(1, f.document.a);
    EXPECT_EQ("Undo", f.document.context);

    f.history.Redo();
    EXPECT_EQ((std::set<std::string>{"child", "child.y"}), f.document.seen);
    EXPECT_EQ(5, f.document.child.y);
}

TEST(CIncrementalHistoryManager, CompleteUndo_HandsTheWholeState)
{
    SFixture f(false);
    // The same steps as in the incremental case, but now the title is among the keys handed over,
    // so the saved text replaces the unsaved "local".
    f.UndoChildChangeAfterUnsavedTitle("saved");
    EXPECT_EQ((std::set<std::string>{"a", "title", "child", "child.x", "child.y", "extra"}), f.document.seen);
    EXPECT_FALSE(f.document.incremental);
    EXPECT_EQ("saved", f.document.title);
    EXPECT_EQ("Undo", f.document.context);
}

TEST(CIncrementalHistoryManager, AStateThatOnlyRemovesAKey_IsRecordedAndUndoRestoresTheKey)
{
    for (bool incremental : {true, false})
    {
        SFixture f(incremental);
        f.document.extra = 7;
        f.history.SaveState();
        f.document.hasExtra = false;
        f.history.SaveState();
        EXPECT_EQ(2, f.history.GetCount());
        ASSERT_TRUE(f.history.CanUndo());

        // Set by hand so that the 7 found after the undo can only come from the stored state.
        f.document.extra = 0;
        f.history.Undo();
        EXPECT_TRUE(f.document.hasExtra);
        EXPECT_EQ(7, f.document.extra);

        f.history.Redo();
        // The document clears hasExtra only when it reads a complete stream. Even with an
        // incremental history, a step that removes a key therefore has to arrive as a complete
        // one.
        EXPECT_FALSE(f.document.hasExtra);
        EXPECT_EQ(0, f.document.extra);
        // After the redo the document matches the newest state again: nothing new to record.
        f.history.SaveState();
        EXPECT_EQ(2, f.history.GetCount());
    }
}

TEST(CIncrementalHistoryManager, IsRestoring_IsTrueOnlyWhileTheObjectReads)
{
    SFixture f;
    f.history.SaveState();
    f.document.a = 1;
    f.history.SaveState();
    EXPECT_FALSE(f.history.IsRestoring());
    f.history.Undo();
    // The document samples the flag inside its own DeSerialize, the one moment at which it can be
    // seen as true.
    EXPECT_TRUE(f.document.restoringDuringRead);
    EXPECT_FALSE(f.history.IsRestoring());
    f.history.Redo();
    EXPECT_TRUE(f.document.restoringDuringRead);
    EXPECT_FALSE(f.history.IsRestoring());
}

TEST(CIncrementalHistoryManager, UpdateState_RewritesTheCurrentStateWithoutANewStep)
{
    SFixture f;
    // With no state yet, an update records the first one and notifies, as a save would.
    f.history.UpdateState();
    EXPECT_EQ(1, f.history.GetCount());
    f.document.a = 1;
    f.history.SaveState();
    f.document.a = 2;
    f.history.UpdateState();
    EXPECT_EQ(2, f.history.GetCount());
    // The two notifications come from the first update and the save. Rewriting an existing state
    // adds no step and is not announced.
    EXPECT_EQ(2, f.historyChanged.m_Count);
    // 5 is not saved. The redo below gives 2, the value that the update put in place of the saved
    // 1.
    f.document.a = 5;
    f.history.Undo();
    EXPECT_EQ(0, f.document.a);
    f.history.Redo();
    EXPECT_EQ(2, f.document.a);
}

TEST(CIncrementalHistoryManager, ClearAndSetObject_ForgetEveryState)
{
    SFixture f;
    f.SaveStates(3);
    f.history.Undo();
    f.history.Clear();
    EXPECT_EQ(0, f.history.GetCount());
    EXPECT_FALSE(f.history.CanUndo());
    EXPECT_FALSE(f.history.CanRedo());
    // After three saves and one undo the current state is the middle one, so both directions are
    // available. Clear therefore turns both off, which is the second change of each.
    EXPECT_EQ(2, f.canUndoChanged.m_Count);
    EXPECT_EQ(2, f.canRedoChanged.m_Count);
    f.history.Clear();
    // Clearing an empty history changes no availability, so nothing is announced.
    EXPECT_EQ(2, f.canUndoChanged.m_Count);

    f.history.SaveState();
    f.document.a = 9;
    f.history.SaveState();
    CDocument other;
    // The states describe the former object and mean nothing for another one, so they are dropped;
    // the next save starts again at one state.
    f.history.SetObject(&other);
    EXPECT_EQ(0, f.history.GetCount());
    EXPECT_EQ(&other, f.history.GetObject());
    f.history.SaveState();
    EXPECT_EQ(1, f.history.GetCount());
    // The local document is destroyed before the fixture, so the history must let go of it first.
    f.history.SetObject(nullptr);
}
