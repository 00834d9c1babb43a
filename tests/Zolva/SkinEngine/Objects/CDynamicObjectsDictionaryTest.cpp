/*
 * Exercises a dictionary that maps string ids to dynamic objects, each entry either owned or
 * merely referenced. The tests add, find, remove, detach, clear and iterate, then compare three
 * traces: a deletion counter fed by the tracked objects' destructors, a text record fed by the
 * added and removed events, and the message log. Several tests also hang an action on a recorder,
 * so that the dictionary is read or changed from inside its own notification. Ownership is the
 * main rule checked: an owned object is deleted once, on removal, refusal or destruction, unless
 * Detach hands it over.
 */
#include "Zolva/SkinEngine/Objects/CDynamicObjectsDictionary.h"

#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"
#include "Zolva/SkinEngine/Objects/ModelObjectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using Zolva::AppEngine::CDynamicObjectsDictionary;
using Zolva::AppEngine::ISkinDynamicObjectsDictionary;
using Zolva::CoreUtilities::CMemMessageLog;
using Zolva::Runtime::IDynamicObject;

namespace {

// A dynamic object that says when it is deleted and answers its own marker id with itself.
class CTrackedModelObject : public virtual IDynamicObject
{
public:
    static constexpr const char* MarkerId = "{DD000000-0000-4000-8000-000000000001}";

    explicit CTrackedModelObject(int* deletions = nullptr) : m_pDeletions(deletions) {}
    ~CTrackedModelObject() override
    {
        if (m_pDeletions)
            ++*m_pDeletions;
    }
    // Answering with its own address lets a listener compare the reply with the entry's object and
    // so prove that the object still works during a notification.
    IDynamicObject* GetObject(const char* id) override { return IsMarker(id) ? this : nullptr; }
    const IDynamicObject* GetObject(const char* id) const override { return IsMarker(id) ? this : nullptr; }

private:
    static bool IsMarker(const char* id) { return id && std::string(id) == MarkerId; }
    int* m_pDeletions;
};

// Records every notification of one event as "<kind> <id>" and runs an optional action inside it.
class CDictionaryEntryRecorder
{
public:
    // The record is held by reference, so it must outlive the recorder; two recorders may share
    // one record, which then shows the order of their events.
    CDictionaryEntryRecorder(std::vector<std::string>& record, const char* kind)
        : m_Record(record), m_Kind(kind), m_Command(this, &CDictionaryEntryRecorder::On)
    {
    }

    Zolva::Core::TIArgCommand<ISkinDynamicObjectsDictionary::Entry&>& Command() { return m_Command; }
    std::function<void(ISkinDynamicObjectsDictionary::Entry&)> action;

private:
    void On(ISkinDynamicObjectsDictionary::Entry& entry)
    {
        // The line is written before the action runs, since the action may itself remove entries
        // or cause further notifications.
        m_Record.push_back(m_Kind + " " + entry.id);
        if (action)
            action(entry);
    }

    std::vector<std::string>& m_Record;
    std::string m_Kind;
    Zolva::Core::TArgCommand<CDictionaryEntryRecorder, ISkinDynamicObjectsDictionary::Entry&> m_Command;
};

class CDynamicObjectsDictionaryTest : public ::testing::Test
{
protected:
    CDynamicObjectsDictionaryTest() : added(record, "added"), removed(record, "removed")
    {
        // The events call back into these recorders and nothing unregisters them, so the recorders
        // have to live as long as the dictionary does.
        dictionary.GetObjectAddedEvent().AddListener(added.Command());
        dictionary.GetObjectRemovedEvent().AddListener(removed.Command());
    }

    CMemMessageLog log;
    // Declared before the recorders because their construction binds a reference to it.
    std::vector<std::string> record;
    CDictionaryEntryRecorder added;
    CDictionaryEntryRecorder removed;
    // Counted by the tracked objects, the dictionary's own among them when it goes: declared before it, so that it
    // outlives it.
    int deletions = 0;
    // As the last member it is destroyed first. Its destructor still notifies the removed
    // recorder, which writes to the record, so both must exist at that point.
    CDynamicObjectsDictionary dictionary{&log};
};

TEST_F(CDynamicObjectsDictionaryTest, Add_TakenId_ReportsOnceDeletesTheNewOwnedObjectAndKeepsTheFirst)
{
    CTrackedModelObject* first = new CTrackedModelObject(&deletions);
    ASSERT_TRUE(dictionary.Add("level", first, true));
    // Passing true gives the new object away even when the call fails: the dictionary deletes it,
    // which accounts for the single deletion while the first object stays.
    EXPECT_FALSE(dictionary.Add("level", new CTrackedModelObject(&deletions), true));

    EXPECT_EQ(1, deletions);
    EXPECT_EQ(first, dictionary.Find("level"));
    EXPECT_EQ(1, dictionary.GetCount());
    EXPECT_EQ("Error: 'level' : this object identifier already exists, use another identifier.\n",
              ZolvaTest::MessagesOf(log));
    EXPECT_EQ(std::vector<std::string>{"added level"}, record);
}

TEST_F(CDynamicObjectsDictionaryTest, Add_TakenIdWithoutLog_RefusesSilently)
{
    // SetMessageLog returns the log it replaces, here the one given by the fixture.
    EXPECT_EQ(&log, dictionary.SetMessageLog(nullptr));
    EXPECT_EQ(nullptr, dictionary.GetMessageLog());
    CTrackedModelObject first;
    CTrackedModelObject second;
    ASSERT_TRUE(dictionary.Add("level", &first, false));
    EXPECT_FALSE(dictionary.Add("level", &second, false));

    EXPECT_EQ(0, log.GetRecordCount());
    EXPECT_EQ(&first, dictionary.Find("level"));
}

TEST_F(CDynamicObjectsDictionaryTest, Add_NullIdOrNullObject_RefusesAndDeletesAnOwnedObject)
{
    EXPECT_FALSE(dictionary.Add(nullptr, new CTrackedModelObject(&deletions), true));
    EXPECT_EQ(1, deletions);
    CTrackedModelObject kept(&deletions);
    // An unowned object stays with the caller after a refusal, so the counter must remain at the 1
    // left by the owned object above.
    EXPECT_FALSE(dictionary.Add(nullptr, &kept, false));
    EXPECT_FALSE(dictionary.Add("nothing", nullptr, true));

    EXPECT_EQ(1, deletions);
    EXPECT_EQ(0, dictionary.GetCount());
    EXPECT_EQ(nullptr, dictionary.Find("nothing"));
    EXPECT_EQ(0, log.GetRecordCount());
    EXPECT_TRUE(record.empty());
}

TEST_F(CDynamicObjectsDictionaryTest, Add_KeepsItsOwnCopyOfTheId)
{
    CTrackedModelObject object;
    std::string id = "gain";
    ASSERT_TRUE(dictionary.Add(id.c_str(), &object, false));
    // The new text has the same length, so the assignment can overwrite the very characters that
    // Add was given. A dictionary that kept only the pointer would no longer find "gain".
    id = "xxxx";
    EXPECT_EQ(&object, dictionary.Find("gain"));
}

TEST_F(CDynamicObjectsDictionaryTest, Find_ComparesIdsByteForByte)
{
    CTrackedModelObject gain;
    CTrackedModelObject upper;
    CTrackedModelObject dotted;
    ASSERT_TRUE(dictionary.Add("gain", &gain, false));
    ASSERT_TRUE(dictionary.Add("Gain", &upper, false));
    ASSERT_TRUE(dictionary.Add("gain.max", &dotted, false));

    EXPECT_EQ(&gain, dictionary.Find("gain"));
    EXPECT_EQ(&upper, dictionary.Find("Gain"));
    EXPECT_EQ(&dotted, dictionary.Find("gain.max"));
    EXPECT_EQ(nullptr, dictionary.Find("GAIN"));
    EXPECT_EQ(nullptr, dictionary.Find("gain "));
    EXPECT_EQ(nullptr, dictionary.Find("gain."));
    EXPECT_EQ(nullptr, dictionary.Find(nullptr));
    // Removing an id must not touch a longer id that begins with it.
    dictionary.Remove("gain");
    EXPECT_EQ(&dotted, dictionary.Find("gain.max"));
}

TEST_F(CDynamicObjectsDictionaryTest, Remove_NotifiesWhileTheObjectStillAnswersThenDeletesItWhenOwned)
{
    ASSERT_TRUE(dictionary.Add("level", new CTrackedModelObject(&deletions), true));
    bool answered = false;
    removed.action = [&](ISkinDynamicObjectsDictionary::Entry& entry) {
        // Three things must hold inside the event: nothing has been deleted yet, the object still
        // answers calls, and the dictionary still finds it under its id.
        answered = deletions == 0 && entry.object->GetObject(CTrackedModelObject::MarkerId) == entry.object &&
                   dictionary.Find("level") == entry.object;
    };
    dictionary.Remove("level");

    EXPECT_TRUE(answered);
    EXPECT_EQ(1, deletions);
    EXPECT_EQ(nullptr, dictionary.Find("level"));
    EXPECT_EQ((std::vector<std::string>{"added level", "removed level"}), record);
}

TEST_F(CDynamicObjectsDictionaryTest, RemoveAndDetach_AbsentOrNullId_DoNothing)
{
    CTrackedModelObject object;
    dictionary.Remove("level");
    bool owned = true;
    EXPECT_EQ(nullptr, dictionary.Detach("level", owned));
    ASSERT_TRUE(dictionary.Add("level", &object, false));
    dictionary.Remove(nullptr);
    dictionary.Remove("Level");
    // Set to true again so that the check below would catch a failed Detach that writes false; the
    // flag is to be left alone when nothing is detached.
    owned = true;
    EXPECT_EQ(nullptr, dictionary.Detach(nullptr, owned));
    EXPECT_EQ(nullptr, dictionary.Detach("levels", owned));

    EXPECT_TRUE(owned);
    EXPECT_EQ(&object, dictionary.Find("level"));
    EXPECT_EQ(std::vector<std::string>{"added level"}, record);
}

TEST_F(CDynamicObjectsDictionaryTest, Detach_OwnedEntry_HandsTheObjectOverUndeleted)
{
    CTrackedModelObject* object = new CTrackedModelObject(&deletions);
    ASSERT_TRUE(dictionary.Add("level", object, true));
    bool owned = false;
    // The caller now owns the object, so the unique_ptr deletes it at the end of the test, after
    // the counter has been checked.
    std::unique_ptr<IDynamicObject> detached(dictionary.Detach("level", owned));

    EXPECT_EQ(object, detached.get());
    EXPECT_TRUE(owned);
    EXPECT_EQ(0, deletions);
    EXPECT_EQ(nullptr, dictionary.Find("level"));
    // The opposite starting value from the absent-id test: together they show that a failed Detach
    // writes neither true nor false.
    owned = false;
    EXPECT_EQ(nullptr, dictionary.Detach("level", owned));
    EXPECT_FALSE(owned);
    EXPECT_EQ((std::vector<std::string>{"added level", "removed level"}), record);
}

TEST_F(CDynamicObjectsDictionaryTest, Detach_UnownedEntry_GivesOwnedFalse)
{
    CTrackedModelObject object;
    ASSERT_TRUE(dictionary.Add("level", &object, false));
    bool owned = true;
    EXPECT_EQ(&object, dictionary.Detach("level", owned));
    EXPECT_FALSE(owned);
}

TEST_F(CDynamicObjectsDictionaryTest, Clear_NotifiesEveryEntryAndDeletesOnlyTheOwnedObjects)
{
    // Shares the counter with the owned objects, so a total of 2 rather than 3 shows that Clear
    // left this one alone.
    CTrackedModelObject unowned(&deletions);
    ASSERT_TRUE(dictionary.Add("a", new CTrackedModelObject(&deletions), true));
    ASSERT_TRUE(dictionary.Add("b", &unowned, false));
    ASSERT_TRUE(dictionary.Add("c", new CTrackedModelObject(&deletions), true));
    record.clear();
    int alive = 0;
    removed.action = [&](ISkinDynamicObjectsDictionary::Entry& entry) {
        // The comparison adds 1 for each object that still answers while it is being removed.
        alive += entry.object->GetObject(CTrackedModelObject::MarkerId) == entry.object;
    };
    dictionary.Clear();

    EXPECT_EQ(3, alive);
    EXPECT_EQ(2, deletions);
    EXPECT_EQ(0, dictionary.GetCount());
    // Sorted because the order in which Clear visits the entries is not part of what is checked.
    std::sort(record.begin(), record.end());
    EXPECT_EQ((std::vector<std::string>{"removed a", "removed b", "removed c"}), record);

    record.clear();
    dictionary.Clear();
    EXPECT_TRUE(record.empty());
}

TEST_F(CDynamicObjectsDictionaryTest, Clear_ListenerThatRemovesOtherEntries_EveryEntryGoesOnce)
{
    for (const char* id : {"a", "b", "c", "d"})
        ASSERT_TRUE(dictionary.Add(id, new CTrackedModelObject(&deletions), true));
    record.clear();
    // Each notification looks the others up and removes one that is still there.
    removed.action = [&](ISkinDynamicObjectsDictionary::Entry& entry) {
        // Skips the entry being notified, and the Find call skips those already gone, so each run
        // removes at most one other entry.
        for (const char* other : {"a", "b", "c", "d"})
            if (std::string(other) != entry.id && dictionary.Find(other))
            {
                dictionary.Remove(other);
                break;
            }
    };
    // Say the walk reaches "a" first: the action removes "b", then "a" goes. At "c" only "d" is
    // left to remove, then "c" goes. That makes four deletions but two recorded lines.
    dictionary.Clear();

    EXPECT_EQ(4, deletions);
    EXPECT_EQ(0, dictionary.GetCount());
    // The removals made inside a notification notify the other listeners, not the running one: two of the four
    // entries went while it ran.
    EXPECT_EQ(2u, record.size());
}

TEST_F(CDynamicObjectsDictionaryTest, Clear_ListenerThatAddsEntries_EmptiesTheDictionaryEvenAfterItGrows)
{
    // The first removals each add new entries, enough for the table to grow while the walk runs; those go too.
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(dictionary.Add(("first" + std::to_string(i)).c_str(), new CTrackedModelObject(&deletions), true));
    record.clear();
    int batches = 0;
    removed.action = [&](ISkinDynamicObjectsDictionary::Entry&) {
        // Without this limit each removal would add 40 more entries and Clear could never finish.
        if (batches >= 3)
            return;
        // The batch number is part of the id, from "added0.0" to "added2.39", so no addition is
        // refused as taken and all 120 objects really enter the dictionary.
        for (int i = 0; i < 40; ++i)
            dictionary.Add(("added" + std::to_string(batches) + "." + std::to_string(i)).c_str(),
                           new CTrackedModelObject(&deletions), true);
        ++batches;
    };
    dictionary.Clear();

    EXPECT_EQ(0, dictionary.GetCount());
    EXPECT_EQ(8 + 3 * 40, deletions);
    // Every entry was notified once as it went.
    std::vector<std::string> removals;
    // The additions made during Clear are recorded too, by the other recorder, so the removals
    // have to be picked out by their prefix.
    for (const std::string& line : record)
        if (line.compare(0, 8, "removed ") == 0)
            removals.push_back(line);
    EXPECT_EQ(8u + 3 * 40, removals.size());
    std::sort(removals.begin(), removals.end());
    // All ids are distinct, so two equal neighbours after sorting would mean that one entry was
    // notified twice.
    EXPECT_TRUE(std::adjacent_find(removals.begin(), removals.end()) == removals.end());
}

TEST_F(CDynamicObjectsDictionaryTest, ManyIds_AddFindRemoveAndTakenIds)
{
    // Thousands of ids with the dots and suffixes of a model: each found at its object, a taken one refused with
    // the message, a removed one gone while the others stay.
    std::vector<std::string> ids;
    // Gives 3 ids for each of 3000 numbers, 9000 in all, many of them prefixes of others, such as
    // "eq.p1" and "eq.p10".
    for (int i = 0; i < 3000; ++i)
        for (const char* suffix : {"", ".min", ".min.value_changed"})
            ids.push_back("eq.p" + std::to_string(i) + suffix);
    std::vector<IDynamicObject*> objects;
    for (const std::string& id : ids)
    {
        objects.push_back(new CTrackedModelObject);
        ASSERT_TRUE(dictionary.Add(id.c_str(), objects.back(), true)) << id;
    }
    EXPECT_EQ(static_cast<int>(ids.size()), dictionary.GetCount());
    EXPECT_FALSE(dictionary.Add("eq.p2999.min", new CTrackedModelObject, true));
    EXPECT_EQ(1, log.GetMessageCount());
    // With three ids per number, a step of two alternates what goes: for "eq.p0" the plain id and
    // the longest one, for "eq.p1" only the ".min" one. 4500 entries remain.
    for (std::size_t i = 0; i < ids.size(); i += 2)
        dictionary.Remove(ids[i].c_str());
    // Pointers at even positions refer to deleted objects, so only the odd ones are read and the
    // even ids are expected to give null.
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(i % 2 ? objects[i] : nullptr, dictionary.Find(ids[i].c_str())) << ids[i];
    EXPECT_EQ(static_cast<int>(ids.size() / 2), dictionary.GetCount());
}

TEST_F(CDynamicObjectsDictionaryTest, Remove_ListenerThatRemovesTheSameEntry_DeletesItOnce)
{
    ASSERT_TRUE(dictionary.Add("level", new CTrackedModelObject(&deletions), true));
    removed.action = [&](ISkinDynamicObjectsDictionary::Entry& entry) { dictionary.Remove(entry.id); };
    bool owned = false;
    // The listener's Remove takes the entry while Detach is still notifying, and the object is
    // deleted there. Detach must then return null and leave the flag false, or the caller would
    // take over a deleted object.
    EXPECT_EQ(nullptr, dictionary.Detach("level", owned));

    EXPECT_EQ(1, deletions);
    EXPECT_FALSE(owned);
    EXPECT_EQ(0, dictionary.GetCount());
}

TEST_F(CDynamicObjectsDictionaryTest, AddedEvent_RunsAfterTheEntryIsIn)
{
    CTrackedModelObject object;
    IDynamicObject* found = nullptr;
    // The lookup is made from inside the event, so it succeeds only if the entry is stored before
    // the listeners are told.
    added.action = [&](ISkinDynamicObjectsDictionary::Entry& entry) { found = dictionary.Find(entry.id); };
    ASSERT_TRUE(dictionary.Add("level", &object, false));
    EXPECT_EQ(&object, found);
}

TEST_F(CDynamicObjectsDictionaryTest, Iterators_StartEndedAndWalkTheSameEntriesInOneOrder)
{
    // The map keeps ownership and the dictionary only refers to the objects; it also gives the
    // expected object for each id met in the walk.
    std::map<std::string, std::unique_ptr<CTrackedModelObject>> objects;
    for (const char* id : {"a", "b.c", "d", "e", "f"})
    {
        objects[id].reset(new CTrackedModelObject);
        ASSERT_TRUE(dictionary.Add(id, objects[id].get(), false));
    }
    std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> ids(dictionary.GetIds());
    std::unique_ptr<Zolva::Containers::IIterator<IDynamicObject>> writable(dictionary.GetObjects());
    std::unique_ptr<Zolva::Containers::IConstIterator<IDynamicObject>> readOnly(dictionary.GetConstObjects());
    // A new iterator stands at its end, so MoveToFirst has to be called before anything is read
    // from it.
    EXPECT_TRUE(ids->IsAtEnd());
    EXPECT_TRUE(writable->IsAtEnd());
    EXPECT_TRUE(readOnly->IsAtEnd());

    std::vector<std::string> seen;
    ids->MoveToFirst();
    writable->MoveToFirst();
    readOnly->MoveToFirst();
    while (!ids->IsAtEnd())
    {
        ASSERT_FALSE(writable->IsAtEnd());
        ASSERT_FALSE(readOnly->IsAtEnd());
        const std::string id = ids->GetCurrent();
        // The three iterators advance in step, so the id from one must name the object that the
        // other two currently show.
        EXPECT_EQ(objects[id].get(), &writable->GetCurrent());
        EXPECT_EQ(objects[id].get(), &readOnly->GetCurrent());
        seen.push_back(id);
        ids->MoveToNext();
        writable->MoveToNext();
        readOnly->MoveToNext();
    }
    EXPECT_TRUE(writable->IsAtEnd());
    EXPECT_TRUE(readOnly->IsAtEnd());
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ((std::vector<std::string>{"a", "b.c", "d", "e", "f"}), seen);

    // Moving on from the end keeps the iterator ended, and MoveToFirst can still restart it.
    ids->MoveToNext();
    EXPECT_TRUE(ids->IsAtEnd());
    ids->MoveToFirst();
    EXPECT_FALSE(ids->IsAtEnd());
    ids->MoveToEnd();
    EXPECT_TRUE(ids->IsAtEnd());
}

TEST_F(CDynamicObjectsDictionaryTest, Iterators_OfAnEmptyDictionary_StayEnded)
{
    std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> ids(dictionary.GetIds());
    std::unique_ptr<Zolva::Containers::IIterator<IDynamicObject>> objects(dictionary.GetObjects());
    // With no entries there is no first one to stand on, so the iterators remain at their end.
    ids->MoveToFirst();
    objects->MoveToFirst();
    EXPECT_TRUE(ids->IsAtEnd());
    EXPECT_TRUE(objects->IsAtEnd());
}

TEST(CDynamicObjectsDictionary, Destructor_NotifiesAndDeletesTheOwnedObjects)
{
    int deletions = 0;
    std::vector<std::string> record;
    // Declared outside the block, with the record and the counter, because the dictionary's
    // destructor still notifies and deletes at the closing brace.
    CDictionaryEntryRecorder removed(record, "removed");
    {
        CDynamicObjectsDictionary dictionary;
        dictionary.GetObjectRemovedEvent().AddListener(removed.Command());
        ASSERT_TRUE(dictionary.Add("a", new CTrackedModelObject(&deletions), true));
        ASSERT_TRUE(dictionary.Add("b", new CTrackedModelObject(&deletions), true));
    }
    EXPECT_EQ(2, deletions);
    EXPECT_EQ(2u, record.size());
}

TEST(CDynamicObjectsDictionary, OneObjectInTwoDictionaries_OnlyTheOwnerDeletesIt)
{
    int deletions = 0;
    CTrackedModelObject* object = new CTrackedModelObject(&deletions);
    CDynamicObjectsDictionary all;
    {
        CDynamicObjectsDictionary exposed;
        ASSERT_TRUE(all.Add("gain", object, true));
        // The same object goes in unowned here, so when this dictionary ends with the block the
        // counter stays at 0 and the owning one can still find the object.
        ASSERT_TRUE(exposed.Add("gain", object, false));
    }
    EXPECT_EQ(0, deletions);
    EXPECT_EQ(object, all.Find("gain"));
    all.Remove("gain");
    EXPECT_EQ(1, deletions);
}

} // namespace
