/*
 * Checks value holders whose GetValue makes a new copy for the caller on each call: a char array
 * for text, a clone for an object, and simply the value for an int. Change notices differ by type
 * as well: text notifies when its content changes, an object on each set.
 */
#include "Zolva/Core/Core/Values/TValueFactory.h"

#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <memory>

using Zolva::Core::TIValueFactory;
using Zolva::Core::TValueFactory;
using ZolvaTest::CFunctionCommand;

namespace {

class CCurve
{
public:
    explicit CCurve(double gain) : m_Gain(gain) {}
    virtual ~CCurve() {}
    virtual CCurve* Clone() const { return new CCurve(*this); }

    double m_Gain;
};

} // namespace

TEST(TValueFactory, Text_EveryGetValueIsANewCopy)
{
    TValueFactory<const char*> factory("abc");
    TIValueFactory<const char*>& face = factory;
    // The caller owns each returned text, which is an array and so needs the array form of
    // unique_ptr to be freed with delete[].
    std::unique_ptr<char[]> first(face.GetValue()), second(face.GetValue());
    EXPECT_STREQ("abc", first.get());
    EXPECT_STREQ("abc", second.get());
    EXPECT_NE(first.get(), second.get());

    int runs = 0;
    CFunctionCommand listener([&] { ++runs; });
    face.GetValueChangedEvent().AddListener(listener);
    // Equal content gives no notice, the first null is a change and the second null is not, which
    // leaves one run for three sets.
    face.SetValue("abc");
    face.SetValue(nullptr);
    face.SetValue(nullptr);
    EXPECT_EQ(1, runs);
    EXPECT_EQ(nullptr, face.GetValue());
}

TEST(TValueFactory, Object_EveryGetValueIsANewClone)
{
    TValueFactory<const CCurve&> factory;
    TIValueFactory<const CCurve&>& face = factory;
    EXPECT_EQ(nullptr, face.GetValue()); // no object yet

    int runs = 0;
    CFunctionCommand listener([&] { ++runs; });
    face.GetValueChangedEvent().AddListener(listener);
    CCurve curve(0.5);
    face.SetValue(curve);
    face.SetValue(curve);
    // Objects are not compared, so setting the same curve twice counts as two changes.
    EXPECT_EQ(2, runs);
    std::unique_ptr<CCurve> first(face.GetValue()), second(face.GetValue());
    // A null clone has to stop the test here, because the last check dereferences the first one.
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(&curve, first.get());
    EXPECT_EQ(0.5, first->m_Gain);
}

TEST(TValueFactory, PlainValue_CopyIsTheValue)
{
    TValueFactory<int> factory(4);
    EXPECT_EQ(4, factory.GetValue());
    factory.SetValue(9);
    EXPECT_EQ(9, factory.GetValue());
}
