/*
 * Checks an object that stores members under names and, for each one, either owns or borrows it.
 * Members go in through a Member holder or directly with an ownership flag. An owned object
 * belongs to the container as soon as AddObject is called: a refused one is deleted, so the caller
 * must not touch it after a false result. The leaf class counts its live instances, which turns
 * each deletion or leak into a number the tests can compare.
 */
#include "Zolva/Core/Runtime/CDynamicObject.h"

#include <gtest/gtest.h>

using namespace Zolva::Runtime;

namespace {

class CLeaf : public IDynamicObject
{
public:
    static int s_Alive;
    CLeaf() { ++s_Alive; }
    ~CLeaf() override { --s_Alive; }
    IDynamicObject* GetObject(const char*) override { return nullptr; }
    const IDynamicObject* GetObject(const char*) const override { return nullptr; }
};
int CLeaf::s_Alive = 0;

class CDynamicObjectTest : public ::testing::Test
{
protected:
    void SetUp() override { CLeaf::s_Alive = 0; }
    // Runs after the test body has ended, when its local containers and leaves are already
    // destroyed, so a count above 0 means a leak.
    void TearDown() override { EXPECT_EQ(0, CLeaf::s_Alive); }
};

} // namespace

TEST_F(CDynamicObjectTest, AddGetAndRemoveMembersByName)
{
    CDynamicObject object(4);
    const CDynamicObject& constObject = object;
    EXPECT_EQ(nullptr, object.GetObject("gain")); // empty
    IDynamicObject* gain = new CLeaf;
    EXPECT_TRUE(object.AddObject(new CDynamicObject::Member(gain, true), "gain"));
    // A writable buffer rather than a literal, so the test can change it after the call and see
    // whether the container kept the pointer.
    char name[] = "pan";
    IDynamicObject* pan = new CLeaf;
    EXPECT_TRUE(object.AddObject(new CDynamicObject::Member(pan, true), name));
    name[0] = 'x'; // the name was copied
    EXPECT_EQ(gain, object.GetObject("gain"));
    EXPECT_EQ(pan, constObject.GetObject("pan"));
    EXPECT_EQ(nullptr, object.GetObject("xan"));
    EXPECT_EQ(nullptr, object.GetObject("Gain")); // names compare exactly
    EXPECT_EQ(nullptr, object.GetObject(nullptr));
    EXPECT_EQ(2, object.GetCount());

    object.RemoveObject("gain");
    // Removing "gain" deleted its leaf, since it was owned; the one left is "pan".
    EXPECT_EQ(1, CLeaf::s_Alive);
    EXPECT_EQ(nullptr, object.GetObject("gain"));
    object.RemoveObject("gain"); // absent: no effect
    object.RemoveObject(nullptr);
    EXPECT_EQ(1, object.GetCount());
}

TEST_F(CDynamicObjectTest, DuplicateNameDeletesNewMemberAndKeepsFirst)
{
    CLeaf* borrowed = new CLeaf;
    {
        CDynamicObject object;
        IDynamicObject* first = new CLeaf;
        ASSERT_TRUE(object.AddObject(new CDynamicObject::Member(first, true), "x"));
        // The name is taken, so the holder and its new leaf are both deleted and the live count
        // stays at 2.
        EXPECT_FALSE(object.AddObject(new CDynamicObject::Member(new CLeaf, true), "x"));
        EXPECT_EQ(2, CLeaf::s_Alive); // borrowed + first
        EXPECT_EQ(first, object.GetObject("x"));

        // A null name is refused in the same way, and the owned leaf is deleted with its holder.
        EXPECT_FALSE(object.AddObject(new CDynamicObject::Member(new CLeaf, true), nullptr));
        EXPECT_FALSE(object.AddObject(nullptr, "y"));
        EXPECT_EQ(2, CLeaf::s_Alive);

        // A member that is not owned survives the object; nested objects die with their parent.
        EXPECT_TRUE(object.AddObject(new CDynamicObject::Member(borrowed, false), "borrowed"));
        CDynamicObject* child = new CDynamicObject;
        child->AddObject(new CDynamicObject::Member(new CLeaf, true), "leaf");
        EXPECT_TRUE(object.AddObject(new CDynamicObject::Member(child, true), "child"));
        ASSERT_NE(nullptr, object.GetObject("child"));
        // A nested member is reached one level at a time: look up the child, then ask the child
        // for its own member.
        EXPECT_NE(nullptr, object.GetObject("child")->GetObject("leaf"));
        // The three are the borrowed leaf, "first", and the leaf inside the child.
        EXPECT_EQ(3, CLeaf::s_Alive);
    }
    EXPECT_EQ(1, CLeaf::s_Alive); // only the member that was not owned
    // The container left this leaf alone, so the test must delete it to bring the count to 0 for
    // TearDown.
    delete borrowed;
}

TEST_F(CDynamicObjectTest, AddObjectWithoutHolder_OwnsOrBorrowsAndRefusesLikeTheHolderForm)
{
    // Lives on the stack and is declared before the container, so it outlasts it, and deleting it
    // by mistake would be an error.
    CLeaf borrowed;
    {
        CDynamicObject object(2);
        IDynamicObject* owned = new CLeaf;
        EXPECT_TRUE(object.AddObject(owned, true, "owned"));
        EXPECT_TRUE(object.AddObject(&borrowed, false, "borrowed"));
        // Refusals: a taken or null name deletes an owned object and leaves a borrowed one alone.
        EXPECT_FALSE(object.AddObject(new CLeaf, true, "owned"));
        EXPECT_FALSE(object.AddObject(new CLeaf, true, nullptr));
        EXPECT_FALSE(object.AddObject(&borrowed, false, "owned"));
        // A null object is refused although its name is free, and the name stays unused: the
        // lookup of "none" below finds nothing.
        EXPECT_FALSE(object.AddObject(static_cast<IDynamicObject*>(nullptr), true, "none"));
        EXPECT_EQ(2, CLeaf::s_Alive);
        EXPECT_EQ(owned, object.GetObject("owned"));
        EXPECT_EQ(&borrowed, object.GetObject("borrowed"));
        EXPECT_EQ(nullptr, object.GetObject("none"));
        EXPECT_EQ(2, object.GetCount());

        // Members beyond the expected count, removed from the middle: the others keep their names.
        for (const char* name : {"a", "b", "c", "d"})
            EXPECT_TRUE(object.AddObject(new CLeaf, true, name));
        // Six members are stored by now in a container built for two. Removing "b" and "owned"
        // deletes two leaves, and each remaining name must still lead to a member.
        object.RemoveObject("b");
        object.RemoveObject("owned");
        EXPECT_EQ(4, CLeaf::s_Alive); // borrowed + a, c, d
        for (const char* name : {"a", "c", "d", "borrowed"})
            EXPECT_NE(nullptr, object.GetObject(name)) << name;
        EXPECT_EQ(nullptr, object.GetObject("b"));
        EXPECT_EQ(4, object.GetCount());
    }
    EXPECT_EQ(1, CLeaf::s_Alive); // the borrowed one
}
