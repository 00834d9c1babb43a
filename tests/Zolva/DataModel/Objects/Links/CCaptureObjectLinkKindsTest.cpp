// The plain links of curves, surfaces, strings and custom properties, one body over the four kinds.

#include "Zolva/DataModel/Objects/Links/CCaptureCurveLink.h"
#include "Zolva/DataModel/Objects/Links/CCaptureCustomPropertyLink.h"
#include "Zolva/DataModel/Objects/Links/CCaptureStringLink.h"
#include "Zolva/DataModel/Objects/Links/CCaptureSurfaceLink.h"

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/TimerProxyKinds.h"

#include <gtest/gtest.h>

using namespace Zolva::DataModel::Objects;
using namespace ZolvaTest;

namespace {

// Joins a kind, which supplies Source, Set and Read, with the link class for it, so that the typed
// test gets everything it needs from TypeParam.
template <class Kind, class Link>
struct SLinkKind : Kind
{
    typedef Link LinkClass;
};

template <class K>
class CaptureObjectLinkKindsTest : public ::testing::Test
{
};

typedef ::testing::Types<SLinkKind<SCurveKind, CCaptureCurveLink>, SLinkKind<SSurfaceKind, CCaptureSurfaceLink>,
                         SLinkKind<SStringKind, CCaptureStringLink>,
                         SLinkKind<SPropertyKind, CCaptureCustomPropertyLink>>
    LinkKinds;
// Instantiates each TYPED_TEST of this suite once per entry in LinkKinds; another kind needs only
// a new entry there.
TYPED_TEST_SUITE(CaptureObjectLinkKindsTest, LinkKinds);

} // namespace

TYPED_TEST(CaptureObjectLinkKindsTest, Target_TakesTheSourceValueAndItsGestures)
{
    typename TypeParam::Source source;
    typename TypeParam::Source target;
    TypeParam::Set(source, 4);
    TypeParam::Set(target, 1);
    CEventLog log;
    log.Watch(target.GetBeginCaptureEvent(), "begin");
    log.Watch(target.GetValueChangedEvent(), "write");
    log.Watch(target.GetEndCaptureEvent(), "end");

    typename TypeParam::LinkClass link(&source, &target);
    // Constructing the link transfers nothing. The target keeps its 1 until the link is enabled,
    // which then writes the source's 4.
    EXPECT_EQ(1, TypeParam::Read(target.GetValue()));
    link.SetEnabled(true);
    EXPECT_EQ(4, TypeParam::Read(target.GetValue()));

    source.BeginCapture();
    TypeParam::Set(source, 7);
    source.EndCapture();
    // The first "write" comes from enabling the link; the rest is the source's gesture, in its
    // order, around the write of 7.
    EXPECT_EQ("write begin write end ", log.Take());
    // The target holds its own value: changing it leaves the source alone.
    TypeParam::Set(target, 2);
    EXPECT_EQ(7, TypeParam::Read(source.GetValue()));

    link.Disconnect();
    // After Disconnect the 9 goes nowhere, and the target keeps the 2 set on it directly.
    TypeParam::Set(source, 9);
    EXPECT_EQ(2, TypeParam::Read(target.GetValue()));
}
