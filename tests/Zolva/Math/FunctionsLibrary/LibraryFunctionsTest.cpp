// What holds for every class of the function library, of one variable and of two: one shared instance per class,
// registration under its own interface only, and clones that are new objects evaluating the same.

#include "Zolva/Math/FunctionsLibrary/LibraryFunctionKinds.h"

#include "Zolva/Core/Runtime/CObjectsFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

using namespace ZolvaTest;

template <class Kind>
class LibraryFunctionsTest : public ::testing::Test
{
};

typedef ::testing::Types<UnaryLibraryFunctions, BinaryLibraryFunctions> LibraryFunctionKinds;
TYPED_TEST_SUITE(LibraryFunctionsTest, LibraryFunctionKinds);

TYPED_TEST(LibraryFunctionsTest, EachClassHasItsNameIdAndOneSharedInstance)
{
    typedef typename TypeParam::Function Function;
    std::set<std::string> ids;
    for (const auto& c : TypeParam::kClasses)
    {
        SCOPED_TRACE(c.name);
        const Function& shared = c.getShared();
        EXPECT_EQ(&shared, &c.getShared());
        TypeParam::ExpectSameFunction(c, shared);
        EXPECT_STREQ(c.name, c.typeInfo.GetName());
        // The id handed out is the very text the class is registered under.
        EXPECT_EQ(c.typeInfo.GetId(), shared.GetTypeId());
        ids.insert(c.classId);
    }
    EXPECT_EQ(TypeParam::kCount, ids.size());
}

TYPED_TEST(LibraryFunctionsTest, EveryClassIsRegisteredUnderItsOwnInterfaceOnly)
{
    typedef typename TypeParam::Function Function;
    for (const auto& c : TypeParam::kClasses)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Zolva::Runtime::ImplementsInterface(c.classId, TypeParam::kOwnInterfaceId));
        std::unique_ptr<Function> created(Zolva::Runtime::CreateObject<Function>(c.classId));
        ASSERT_NE(nullptr, created);
        EXPECT_NE(&c.getShared(), created.get());
        TypeParam::ExpectSameFunction(c, *created);
        for (const char* other : TypeParam::kOtherInterfaceIds)
            EXPECT_EQ(nullptr, Zolva::Runtime::CreateObject(c.classId, other)) << other;
    }
}

TYPED_TEST(LibraryFunctionsTest, Clone_IsNewIndependentObjectOfTheSameClass)
{
    typedef typename TypeParam::Function Function;
    for (const auto& c : TypeParam::kClasses)
    {
        SCOPED_TRACE(c.name);
        const Function& shared = c.getShared();
        std::unique_ptr<Function> clone(shared.Clone());
        ASSERT_NE(nullptr, clone);
        EXPECT_NE(&shared, clone.get());
        TypeParam::ExpectSameFunction(c, *clone);
        std::unique_ptr<Function> cloneOfClone(clone->Clone());
        clone.reset();
        TypeParam::ExpectSameFunction(c, *cloneOfClone);
        // Deleting copies leaves the shared instance usable.
        cloneOfClone.reset();
        TypeParam::ExpectSameFunction(c, shared);
    }
}
