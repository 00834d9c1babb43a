/*
 * Checks TSingleFaceObject, which publishes one object under one interface id, in two respects.
 * Its answers must match those of a CDynamicObject with the same single member, for matching and
 * non-matching names. Its second constructor argument decides whether it deletes the object, which
 * an event that counts its destructor calls makes visible.
 */
#include "Zolva/SkinEngine/Objects/TSingleFaceObject.h"

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Runtime/CDynamicObject.h"

#include <gtest/gtest.h>

#include <string>

using Zolva::AppEngine::TModelObjectKind;
using Zolva::AppEngine::TSingleFaceObject;
using Zolva::Core::CEventProvider;
using Zolva::Core::IEventProvider;
using Zolva::Runtime::CDynamicObject;
using Zolva::Runtime::IDynamicObject;
using Zolva::Runtime::TDynamicInterface;

namespace {

// An event provider that counts its deletions.
class CCountedEvent : public CEventProvider
{
public:
    explicit CCountedEvent(int& deletions) : m_Deletions(deletions) {}
    ~CCountedEvent() override { ++m_Deletions; }

private:
    // A reference to a counter outside the object, so the count can still be read after deletion.
    // The counter must outlive the event.
    int& m_Deletions;
};

} // namespace

TEST(TSingleFaceObject, AnswersEveryNameAsTheDynamicObjectWithTheSameSingleMember)
{
    CEventProvider event;
    TSingleFaceObject<IEventProvider> single(&event, false);
    CDynamicObject reference(1);
    TDynamicInterface<IEventProvider>::AddTo(reference, TModelObjectKind<IEventProvider>::GetId(), &event, false);
    const TSingleFaceObject<IEventProvider>& constSingle = single;

    // The kind's id (as a copy, so compared by text), other kinds' ids, near misses and null.
    const std::string kindId = TModelObjectKind<IEventProvider>::GetId();
    // The id without its last character, which must not pass for the whole id.
    const std::string nearMiss = kindId.substr(0, kindId.size() - 1);
    const char* names[] = {kindId.c_str(), TModelObjectKind<Zolva::Core::IValueChangedEventProvider>::GetId(),
                           nearMiss.c_str(), "", nullptr};
    for (const char* name : names)
    {
        SCOPED_TRACE(name ? name : "(null)");
        // Compares only whether something was found; the addresses of the two objects' answers may
        // differ.
        EXPECT_EQ(reference.GetObject(name) != nullptr, single.GetObject(name) != nullptr);
        EXPECT_EQ(single.GetObject(name), constSingle.GetObject(name));
        EXPECT_EQ(TDynamicInterface<IEventProvider>::Find(reference, name),
                  TDynamicInterface<IEventProvider>::Find(single, name));
    }
    // Rules out that both sides agree merely by finding nothing.
    EXPECT_EQ(&event, TDynamicInterface<IEventProvider>::Find(single, kindId.c_str()));
}

TEST(TSingleFaceObject, DeletesTheObjectOnlyWhenOwned)
{
    int deletions = 0;
    // A local object, so deleting it through the borrowing publisher would be an error as well as
    // a wrong count.
    CCountedEvent kept(deletions);
    {
        TSingleFaceObject<IEventProvider> borrowed(&kept, false);
        IDynamicObject* owned = new TSingleFaceObject<IEventProvider>(new CCountedEvent(deletions), true);
        // Deletes the heap event along with its publisher, which takes the count from 0 to 1.
        delete owned;
        EXPECT_EQ(1, deletions);
    }
    // The borrowing publisher is gone by now and the count is still 1. The destructor of kept adds
    // its own only after this check.
    EXPECT_EQ(1, deletions);
}
