/*
 * Checks a value that tells its listeners when it is set. What counts as a change depends on the
 * type: plain values are compared directly, text by content with null as a value of its own, and
 * objects not at all, so that each set notifies. SCounters hooks two listeners to a value and
 * counts their runs, which most tests compare with a running total. Text and objects are held as
 * private copies unless a text is passed with the no-copy flag. The last test reads on one thread
 * while another writes, using the multithreaded event provider.
 */
#include "Zolva/Core/Core/Values/TValue.h"
#include "Zolva/Core/System/CMTEventProvider.h"

#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

using Zolva::Core::CEventProvider;
using Zolva::Core::TIValue;
using Zolva::Core::TValue;
using Zolva::System::CMTEventProvider;
using ZolvaTest::CFunctionCommand;

namespace {

enum EState
{
    kNormal,
    kHover,
    kPressed
};

// Counts the notifications of two listeners of one value.
struct SCounters
{
    // The lambdas keep this, so the object has to stay where it was built; a copy would go on
    // counting into the original.
    explicit SCounters(Zolva::Core::IValueChangedEventProvider& value)
        : m_First([this] { ++m_FirstRuns; }), m_Second([this] { ++m_SecondRuns; })
    {
        value.GetValueChangedEvent().AddListener(m_First);
        value.GetValueChangedEvent().AddListener(m_Second);
    }

    // Both listeners ran n times.
    ::testing::AssertionResult Ran(int n) const
    {
        // The counts run from construction and are not reset between checks, so n is the total so
        // far.
        if (m_FirstRuns == n && m_SecondRuns == n)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "runs " << m_FirstRuns << " and " << m_SecondRuns << ", expected "
                                             << n;
    }

    int m_FirstRuns = 0, m_SecondRuns = 0;
    CFunctionCommand m_First, m_Second;
};

// The two arguments must differ. With 0 and 7 the sets are 0, 7, 7, 0 and the running total goes
// 0, 1, 1, 2: a set to the current value is silent, and going back to the first value is a change
// like any other.
template <class T, class P>
void CheckNotifiesOnlyOnChange(T initial, T other)
{
    TValue<T, P> value(initial);
    TIValue<T>& face = value;
    SCounters counters(value);
    face.SetValue(initial);
    EXPECT_TRUE(counters.Ran(0));
    face.SetValue(other);
    EXPECT_TRUE(counters.Ran(1));
    EXPECT_EQ(other, face.GetValue());
    face.SetValue(other);
    EXPECT_TRUE(counters.Ran(1));
    face.SetValue(initial);
    EXPECT_TRUE(counters.Ran(2));
}

// An object that clones itself, as functions and custom property values do.
class CShape
{
public:
    // Both constructors add to s_Live and the destructor takes one off, so a clone that is leaked
    // or deleted twice leaves the count off zero.
    explicit CShape(int size) : m_Size(size) { ++s_Live; }
    CShape(const CShape& other) : m_Size(other.m_Size) { ++s_Live; }
    virtual ~CShape() { --s_Live; }
    virtual CShape* Clone() const { return new CShape(*this); }

    int m_Size;
    static int s_Live;
};
int CShape::s_Live = 0;

} // namespace

TEST(TValue, PlainValues_NotifyEachListenerOncePerChange)
{
    CheckNotifiesOnlyOnChange<int, CEventProvider>(0, 7);
    CheckNotifiesOnlyOnChange<bool, CEventProvider>(false, true);
    CheckNotifiesOnlyOnChange<double, CEventProvider>(0.5, -2.25);
    CheckNotifiesOnlyOnChange<EState, CEventProvider>(kNormal, kPressed);
    CheckNotifiesOnlyOnChange<int, CMTEventProvider>(3, 4);
    CheckNotifiesOnlyOnChange<bool, CMTEventProvider>(true, false);
    CheckNotifiesOnlyOnChange<double, CMTEventProvider>(1.0, 2.0);
}

TEST(TValue, Text_ComparesByContentAndNull)
{
    // Each row makes a single set. Null and "" are different values, so going from one to the
    // other notifies in both directions.
    const struct
    {
        const char* initial;
        const char* set;
        int notifications;
    } cases[] = {
        {nullptr, nullptr, 0}, {nullptr, "a", 1}, {"a", nullptr, 1}, {"abc", "abc", 0},
        {"abc", "abd", 1},     {"", nullptr, 1},  {nullptr, "", 1},  {"", "", 0},
    };
    for (const auto& c : cases)
    {
        // The value gets its initial text before the counters are attached, so only the set below
        // is counted.
        TValue<const char*> value(c.initial);
        SCounters counters(value);
        value.SetValue(c.set);
        EXPECT_TRUE(counters.Ran(c.notifications)) << (c.initial ? c.initial : "null") << " -> "
                                                    << (c.set ? c.set : "null");
        // Null has to come back as null and not as an empty text.
        if (c.set)
            EXPECT_STREQ(c.set, value.GetValue());
        else
            EXPECT_EQ(nullptr, value.GetValue());
    }
}

TEST(TValue, Text_SetToNullTwiceNotifiesOnce)
{
    TValue<const char*> value("text");
    SCounters counters(value);
    value.SetValue(nullptr);
    // This set compares null with null, which must work without reading either as a string.
    value.SetValue(nullptr);
    EXPECT_TRUE(counters.Ran(1));
    EXPECT_EQ(nullptr, value.GetValue());
}

TEST(TValue, Text_HoldsItsOwnCopy)
{
    char buffer[] = "first";
    TValue<const char*> value(buffer);
    EXPECT_NE(buffer, value.GetValue());
    SCounters counters(value);
    char equal[] = "first"; // an equal text held elsewhere
    value.SetValue(equal);
    EXPECT_TRUE(counters.Ran(0));

    value.SetValue(buffer + 1); // "irst"
    // Writing to the caller's buffer after the set must not show in the held text.
    buffer[1] = 'X';
    EXPECT_STREQ("irst", value.GetValue());
    // The argument points into the text that this set replaces, so the new copy has to be made
    // before the old one is freed.
    value.SetValue(value.GetValue() + 1); // a text inside the held one
    EXPECT_STREQ("rst", value.GetValue());
    // The two changes are "first" to "irst" and "irst" to "rst"; the equal text set earlier did
    // not count.
    EXPECT_TRUE(counters.Ran(2));

    // CreateCopy returns a new array that the caller has to free with delete[].
    std::unique_ptr<char[]> copy(value.CreateCopy());
    EXPECT_STREQ("rst", copy.get());
    EXPECT_NE(value.GetValue(), copy.get());
}

TEST(TValue, Text_HeldWithoutCopyIsNotFreed)
{
    static const char kStatic[] = "static text";
    {
        // With false the value keeps the given pointer itself, so the same address comes back and
        // the destructor must leave the text alone.
        TValue<const char*> value(kStatic, false);
        EXPECT_EQ(kStatic, value.GetValue());
    } // freeing the static text here would be caught
    TValue<const char*> value(kStatic, false);
    // Replacing a borrowed text must not free it either.
    value.SetValue("other");
    EXPECT_STREQ("other", value.GetValue());
    EXPECT_STREQ("static text", kStatic);
}

TEST(TValue, Object_NotifiesOnEverySetAndOwnsAClone)
{
    {
        CShape source(3);
        TValue<const CShape&> value(source);
        EXPECT_NE(&source, &value.GetValue());
        EXPECT_EQ(3, value.GetValue().m_Size);
        SCounters counters(value);
        value.SetValue(source); // equal: notifies all the same
        EXPECT_TRUE(counters.Ran(1));
        {
            CShape other(5);
            value.SetValue(other);
        } // the held clone survives its source
        EXPECT_EQ(5, value.GetValue().m_Size);
        // The argument refers to the very clone that is being replaced, so it has to be cloned
        // again before it is deleted. This is also the third notice, after the sets from source
        // and other.
        value.SetValue(value.GetValue()); // its own object
        EXPECT_EQ(5, value.GetValue().m_Size);
        EXPECT_TRUE(counters.Ran(3));
        EXPECT_EQ(2, CShape::s_Live); // the source and one clone
        std::unique_ptr<CShape> copy(value.CreateCopy());
        EXPECT_EQ(5, copy->m_Size);
    }
    // The value, the extra copy and the source all ended with the block above, so no shape may be
    // left.
    EXPECT_EQ(0, CShape::s_Live);

    // GetValue returns a reference and cannot express that there is no object, so HasValue is the
    // way to ask; CreateCopy answers with null.
    TValue<const CShape&> empty;
    EXPECT_FALSE(empty.HasValue());
    EXPECT_EQ(nullptr, empty.CreateCopy());
}

TEST(TValue, OverMTProvider_ReadWhileAnotherThreadWrites)
{
    TValue<int, CMTEventProvider> value(0);
    std::atomic<int> notified(0);
    CFunctionCommand listener([&] { ++notified; });
    value.GetValueChangedEvent().AddListener(listener);
    const int kWrites = 2000;
    std::atomic<bool> done(false);
    // The reader may miss values between two reads, but it must not see one lower than before.
    std::thread reader([&] {
        int last = 0;
        while (!done.load())
        {
            const int seen = value.GetValue();
            EXPECT_GE(seen, last); // the writer only counts up
            last = seen;
        }
    });
    // Counting starts at 1 because the value already holds 0, and setting 0 again would give no
    // notice. Each of the 2000 sets is then a change.
    for (int i = 1; i <= kWrites; ++i)
        value.SetValue(i);
    // The flag lets the reader leave its loop; without it join would wait for ever. The join must
    // come before the locals that the thread refers to are destroyed.
    done = true;
    reader.join();
    EXPECT_EQ(kWrites, notified.load());
    EXPECT_EQ(kWrites, value.GetValue());
}
