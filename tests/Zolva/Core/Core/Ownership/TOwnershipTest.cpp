/*
 * Checks who deletes an object held by TOwnership, and what a copy of TOwnershipWithClone holds.
 * Shape keeps a static count of living instances, and the tests read it after a step to see
 * whether that step deleted, kept or cloned something. The fixture sets the count to zero before a
 * test and expects zero after it.
 */
#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/Core/Core/Ownership/TOwnershipWithClone.h"

#include <gtest/gtest.h>

#include <utility>

using namespace Zolva::Core;

namespace {

class Shape
{
public:
    static int s_Alive;
    explicit Shape(int id = 0) : m_Id(id) { ++s_Alive; }
    virtual ~Shape() { --s_Alive; }
    // The clone's id is raised by 100, so a test can tell a clone from its source: a shape with id
    // 1 yields 101.
    virtual Shape* Clone() const { return new Shape(m_Id + 100); }
    int m_Id;
};
int Shape::s_Alive = 0;

class TOwnershipTest : public ::testing::Test
{
protected:
    void SetUp() override { Shape::s_Alive = 0; }
    // The locals of the test body are already destroyed when this runs, so a count above zero
    // means that a shape was leaked.
    void TearDown() override { EXPECT_EQ(0, Shape::s_Alive); }
};

} // namespace

TEST_F(TOwnershipTest, DeletesOnlyWhatItOwns)
{
    Shape borrowed(1);
    {
        TOwnership<Shape> owning(new Shape(2), true);
        TOwnership<Shape> notOwning(&borrowed, false);
        EXPECT_EQ(2, owning.Get()->m_Id);
        EXPECT_EQ(&borrowed, notOwning.Get());
        EXPECT_EQ(static_cast<void*>(&borrowed), notOwning.GetVoid());
        const TOwnership<Shape>& constHolder = owning;
        EXPECT_EQ(owning.Get(), constHolder.Get());
        EXPECT_EQ(static_cast<const void*>(owning.Get()), constHolder.GetVoid());
        EXPECT_EQ(2, Shape::s_Alive);
    }
    EXPECT_EQ(1, Shape::s_Alive);
}

TEST_F(TOwnershipTest, SetReplacesByTheOwnershipRule)
{
    Shape borrowed(1);
    TOwnership<Shape> holder(new Shape(2), true);
    Shape* same = holder.Get();

    holder.Set(same, true); // the object it already owns stays alive
    EXPECT_EQ(same, holder.Get());
    EXPECT_EQ(2, holder.Get()->m_Id);
    EXPECT_EQ(2, Shape::s_Alive);

    holder.Set(&borrowed, false); // the owned one goes
    EXPECT_EQ(1, Shape::s_Alive);
    holder.Set(new Shape(3), true); // a borrowed one is left alone
    EXPECT_EQ(2, Shape::s_Alive);
    EXPECT_TRUE(holder.IsOwned());

    // Moving empties the source, so that only one holder is left to delete the shape. The move
    // back at the assignment relies on the same rule.
    TOwnership<Shape> moved(std::move(holder));
    EXPECT_EQ(nullptr, holder.Get());
    EXPECT_EQ(3, moved.Get()->m_Id);
    holder = std::move(moved);
    EXPECT_EQ(3, holder.Get()->m_Id);

    // Detach gives up ownership without deleting: the count stays at 2, and the caller now has to
    // delete the shape.
    Shape* detached = holder.Detach();
    EXPECT_EQ(nullptr, holder.Get());
    EXPECT_EQ(2, Shape::s_Alive);
    delete detached;
}

TEST_F(TOwnershipTest, DestroyedThroughIVoid)
{
    IVoid* holder = new TOwnership<Shape>(new Shape(4), true);
    EXPECT_EQ(4, static_cast<Shape*>(holder->GetVoid())->m_Id);
    IDestroy* asDestroy = holder;
    // Deleting through the IDestroy base must still run the holder's destructor and with it delete
    // the owned shape; the count in TearDown shows it.
    delete asDestroy;
}

TEST_F(TOwnershipTest, WithClone_CopiesOwnAClone)
{
    Shape borrowed(1);
    TOwnershipWithClone<const Shape> original(&borrowed, false);
    TOwnershipWithClone<const Shape> copy(original);
    EXPECT_NE(original.Get(), copy.Get());
    EXPECT_EQ(101, copy.Get()->m_Id);
    EXPECT_TRUE(copy.IsOwned());

    TOwnershipWithClone<const Shape> empty;
    TOwnershipWithClone<const Shape> emptyCopy(empty);
    EXPECT_EQ(nullptr, emptyCopy.Get());
    EXPECT_TRUE(emptyCopy.IsOwned());

    copy = std::as_const(copy); // self-assignment keeps the object
    EXPECT_EQ(101, copy.Get()->m_Id);
    copy = empty;
    EXPECT_EQ(nullptr, copy.Get());
    copy = original;
    EXPECT_EQ(101, copy.Get()->m_Id);
    // Only the borrowed shape and the clone from the last assignment are alive; the first clone
    // went when the empty holder was assigned.
    EXPECT_EQ(2, Shape::s_Alive);
}
