/*
 * Exercises the registry that maps a pair of class id and interface id to a factory and creates
 * objects through it. Entries arrive in two ways: from static initialisers that run before the
 * tests, as for CSampleTriangle, and from RegisterType calls inside a test. Since the registry is
 * a single shared instance, an entry left behind by one test would be seen by the next, so the
 * test that adds pairs also removes them. Created objects come back as raw pointers that the
 * caller owns and must cast to the type the factory really made.
 */
#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Runtime/TObjectFactory.h"
#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Core/Runtime/TTypeInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Zolva::Runtime;

namespace {

// Letter case is part of an id: the same id written with 4C98 instead of 4c98 finds nothing.
const char* const kDoubleId = "{78341601-E4A6-4c98-88F4-79B2619C9AE1}";
const char* const kFloatId = "{D7393EC0-18C1-4733-B0B0-26C5E5CBFBE9}";
const char* const kCharId = "{48317915-FFB3-43b3-BE98-21A9441D79C3}";

// The virtual destructor is needed because the tests delete a CSampleTriangle through a pointer to
// this interface.
class ISampleShape
{
public:
    virtual ~ISampleShape() {}
    virtual int Sides() const = 0;
};

// The virtual table pointer and m_Padding give this base a size, so a second base laid out after
// it cannot share its address.
class COtherBase
{
public:
    virtual ~COtherBase() {}
    int m_Padding = 0;
};

// Derives from another base first, so its ISampleShape part lies at an offset: the registry must hand out the
// interface pointer, not the object's address.
class CSampleTriangle : public COtherBase, public ISampleShape
{
public:
    int Sides() const override { return 3; }
};

// A factory that answers every pair with a marker object, to tell which factory the registry used.
class CMarkerFactory : public IObjectFactory
{
public:
    using IObjectFactory::CreateObject;
    // Ignores both ids. The value 42.0 can be told from the 0.0 that the registered factory for
    // double produces, and the caller has to delete the result as a double.
    void* CreateObject(const char*, const char*) override { return new double(42.0); }
};

// Registered from this file's static initialiser, like a class of the framework.
CObjectsFactory* g_RegistryAtStaticInit = &CObjectsFactory::GetInstance();

} // namespace

namespace Zolva {
namespace Runtime {

// These pointers to literals are constant-initialised, so they are set before any dynamic
// initialiser runs. The Register call below can therefore rely on the ids whatever the order of
// the definitions.
template <> const char* TTypeInfo<ISampleShape>::s_pName = "ISampleShape";
template <> const char* TTypeInfo<ISampleShape>::s_pId = "{0A1B2C3D-0000-4000-8000-00000000AA01}";
template <> const char* TTypeInfo<CSampleTriangle>::s_pName = "CSampleTriangle";
template <> const char* TTypeInfo<CSampleTriangle>::s_pId = "{0A1B2C3D-0000-4000-8000-00000000AA02}";
template <> bool TStaticFactory<CSampleTriangle, ISampleShape>::registered =
    TStaticFactory<CSampleTriangle, ISampleShape>::Register();

} // namespace Runtime
} // namespace Zolva

TEST(CObjectsFactory, FrameworkRegistersBasicTypesAsThemselves)
{
    // One id alone asks for the class as its own interface, the same pair as (kDoubleId,
    // kDoubleId).
    std::unique_ptr<double> value(static_cast<double*>(CreateObject(kDoubleId)));
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(0.0, *value);
    std::unique_ptr<double> second(static_cast<double*>(CreateObject(kDoubleId, kDoubleId)));
    ASSERT_NE(nullptr, second);
    EXPECT_NE(value.get(), second.get()); // a new object each time

    std::unique_ptr<float> f(static_cast<float*>(CreateObject(kFloatId)));
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(0.0f, *f);
    std::unique_ptr<char> c(static_cast<char*>(CreateObject(kCharId)));
    ASSERT_NE(nullptr, c);
    EXPECT_EQ('\0', *c);
    std::unique_ptr<double> typed(CreateObject<double>(kDoubleId));
    ASSERT_NE(nullptr, typed);

    EXPECT_TRUE(ImplementsInterface(kDoubleId, kDoubleId));
    EXPECT_FALSE(ImplementsInterface(kDoubleId, kFloatId));
}

TEST(CObjectsFactory, UnknownPairsAndIdsInOtherCaseGiveNull)
{
    // Each row misses a registered pair for one reason: a real class under the wrong interface, a
    // change of letter case, missing braces, empty ids, or null for one or both. Null ids must be
    // answered with null rather than dereferenced.
    struct Case
    {
        const char* classId;
        const char* interfaceId;
    } cases[] = {
        {kDoubleId, kFloatId},
        {"{78341601-E4A6-4C98-88F4-79B2619C9AE1}", "{78341601-E4A6-4C98-88F4-79B2619C9AE1}"},
        {"{78341601-e4a6-4c98-88f4-79b2619c9ae1}", kDoubleId},
        {"78341601-E4A6-4c98-88F4-79B2619C9AE1", "78341601-E4A6-4c98-88F4-79B2619C9AE1"},
        {"", ""},
        {nullptr, nullptr},
        {kDoubleId, nullptr},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(nullptr, CreateObject(c.classId, c.interfaceId))
            << (c.classId ? c.classId : "null") << " / " << (c.interfaceId ? c.interfaceId : "null");
        EXPECT_FALSE(ImplementsInterface(c.classId, c.interfaceId));
    }
    EXPECT_EQ(nullptr, CreateObject(nullptr));

    // The factory itself compares both ids exactly.
    TObjectFactory<double, double> factory;
    EXPECT_EQ(nullptr, factory.CreateObject("{78341601-E4A6-4C98-88F4-79B2619C9AE1}"));
    EXPECT_EQ(nullptr, factory.CreateObject(kDoubleId, kFloatId));
    std::unique_ptr<double> made(static_cast<double*>(factory.CreateObject(kDoubleId)));
    EXPECT_NE(nullptr, made);
}

TEST(CObjectsFactory, DuplicateRegistrationKeepsTheFirst)
{
    CMarkerFactory marker;
    EXPECT_FALSE(RegisterType(kDoubleId, kDoubleId, &marker));
    std::unique_ptr<double> value(static_cast<double*>(CreateObject(kDoubleId)));
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(0.0, *value);

    const char* classId = "{0A1B2C3D-0000-4000-8000-00000000BB01}";
    const char* interfaceId = "{0A1B2C3D-0000-4000-8000-00000000BB02}";
    TObjectFactory<double, double> other;
    // Both factories are locals, so each pair registered with them is removed before the test
    // ends; otherwise the shared registry would keep a pointer to a dead object. The second call
    // is refused, and the 42.0 below proves that marker still answers, since other would have
    // refused these ids.
    EXPECT_TRUE(RegisterType(classId, interfaceId, &marker));
    EXPECT_FALSE(RegisterType(classId, interfaceId, &other));
    // The interface id is new, so the refusal comes from the null factory and not from a
    // duplicate.
    EXPECT_FALSE(RegisterType(classId, "{0A1B2C3D-0000-4000-8000-00000000BB03}", nullptr));
    std::unique_ptr<double> marked(static_cast<double*>(CreateObject(classId, interfaceId)));
    ASSERT_NE(nullptr, marked);
    EXPECT_EQ(42.0, *marked);

    UnregisterType(classId, interfaceId);
    EXPECT_FALSE(ImplementsInterface(classId, interfaceId));
    EXPECT_EQ(nullptr, CreateObject(classId, interfaceId));
    UnregisterType(classId, interfaceId); // absent: no effect
    EXPECT_TRUE(RegisterType(classId, interfaceId, &other));
    EXPECT_EQ(nullptr, CreateObject(classId, interfaceId)); // TObjectFactory<double> refuses other ids
    UnregisterType(classId, interfaceId);
}

TEST(CObjectsFactory, StaticRegistrationUsesTheOneRegistryAndHandsOutTheInterface)
{
    // The pointer was taken during static initialisation. If it differed from the instance seen
    // now, registrations made that early would sit in a registry that nobody asks.
    EXPECT_EQ(&CObjectsFactory::GetInstance(), g_RegistryAtStaticInit);
    // The extra parentheses keep the macro from splitting its argument at the comma between the
    // template arguments.
    EXPECT_TRUE((TStaticFactory<CSampleTriangle, ISampleShape>::registered));
    EXPECT_TRUE((TStaticFactory<double, double>::registered));

    // Calling Sides through the result works only if the factory converted to ISampleShape before
    // the pointer became void*. The address of the whole object would point at the COtherBase part
    // instead.
    std::unique_ptr<ISampleShape> shape(CreateObject<ISampleShape>(TTypeInfo<CSampleTriangle>::GetInstance().GetId()));
    ASSERT_NE(nullptr, shape);
    EXPECT_EQ(3, shape->Sides());
    EXPECT_NE(nullptr, dynamic_cast<CSampleTriangle*>(shape.get()));
    // Asked as itself the class is not registered.
    EXPECT_EQ(nullptr, CreateObject(TTypeInfo<CSampleTriangle>::GetInstance().GetId()));
}

TEST(CObjectsFactory, MakeKeyJoinsIdsWithHyphen)
{
    Zolva::Core::CCharString key;
    // The class id comes first, then the interface id, and both keep their braces, giving
    // "{D7393EC0-...}-{78341601-...}".
    CObjectsFactory::MakeKey(key, kFloatId, kDoubleId);
    EXPECT_EQ(std::string(kFloatId) + "-" + kDoubleId, key.GetString());
}
