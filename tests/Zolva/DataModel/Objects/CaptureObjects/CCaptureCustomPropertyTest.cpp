/*
 * Checks the custom property objects: the writable one, which keeps a clone of what it is given,
 * and the read-only one, which holds the object itself and deletes it only when told that it owns
 * it. A value type that counts its live instances makes copies and leaks visible, so the checks
 * compare that count after the steps that create or release a value.
 */
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCustomProperty.h"

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/Objects/Descriptors/CEmptyDynamicPropertyValue.h"
#include "Support/LiveCount.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zolva::DataModel::Objects;
using ZolvaTest::CEventLog;

namespace {

// An empty value that counts its instances.
class CCountedEmpty : public CEmptyDynamicPropertyValue, public ZolvaTest::TLiveCount<CCountedEmpty>
{
public:
    // Overridden so that a clone is counted too and keeps this type, which the dynamic_cast below
    // relies on.
    IDynamicPropertyValue* Clone() const override { return new CCountedEmpty(); }
};

} // namespace

TEST(CCaptureCustomProperty, NewObjects_HoldAnEmptyValue)
{
    CCaptureCustomProperty property;
    EXPECT_NE(nullptr, property.GetValue().GetObject(CEmptyDynamicPropertyValue::ClassId));
    EXPECT_FALSE(property.IsCaptured());
    EXPECT_STREQ("", property.GetInfo().GetName());
    EXPECT_EQ(&property.GetCustomPropertyInfo(), &static_cast<const ICaptureCustomProperty&>(property).GetInfo());

    CConstCaptureCustomProperty constant;
    EXPECT_TRUE(constant.GetValue().IsEqual(CEmptyDynamicPropertyValue()));
}

TEST(CCaptureCustomProperty, ReadOnlyObject_LeavesAnUnownedValueAlive)
{
    // The count is static and shared by the tests, so each test that uses it starts from zero.
    CCountedEmpty::s_Alive = 0;
    {
        CCountedEmpty value;
        {
            CConstCaptureCustomProperty borrowed(&value, false);
            EXPECT_EQ(static_cast<const IDynamicPropertyValue*>(&value), &borrowed.GetValue());
        }
        EXPECT_EQ(1, CCountedEmpty::s_Alive);
        {
            CConstCaptureCustomProperty owning(new CCountedEmpty(), true);
        }
        EXPECT_EQ(1, CCountedEmpty::s_Alive);
    }
    EXPECT_EQ(0, CCountedEmpty::s_Alive);
}

TEST(CCaptureCustomProperty, SetValue_ClonesFirstAndNotifiesEveryTime)
{
    CCountedEmpty::s_Alive = 0;
    {
        CCaptureCustomProperty property;
        CEventLog log;
        log.Watch(property.GetValueChangedEvent(), "changed");

        CCountedEmpty value;
        property.SetValue(value);
        EXPECT_NE(static_cast<const IDynamicPropertyValue*>(&value), &property.GetValue());
        // One is the local value, the other the property's clone; later writes replace the clone,
        // so the total stays 2.
        EXPECT_EQ(2, CCountedEmpty::s_Alive);
        property.SetValue(value); // equal values still notify
        property.SetValue(property.GetValue()); // its own value: cloned before the old one goes
        EXPECT_EQ(2, CCountedEmpty::s_Alive);
        EXPECT_NE(nullptr, dynamic_cast<const CCountedEmpty*>(&property.GetValue()));
        EXPECT_EQ("changed changed changed ", log.Take());
    }
    EXPECT_EQ(0, CCountedEmpty::s_Alive);
}
