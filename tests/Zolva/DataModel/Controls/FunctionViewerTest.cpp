// The behaviour the curve and surface viewers share, one body over both.

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/Controls/FunctionViewerKinds.h"
#include "Zolva/DataModel/DataModelTestSupport.h"

#include <gtest/gtest.h>

using namespace ZolvaTest;

namespace {

// K is one of the viewer kinds: it names the object and viewer types and reaches their axes by
// index, so that a test body can loop over two or three axes without knowing which viewer it has.
template <class K>
class FunctionViewerTest : public ::testing::Test
{
protected:
    // The two objects get different maxima, 10 and 100, so a test can tell whose descriptor an
    // axis is showing.
    FunctionViewerTest()
    {
        for (int axis = 0; axis < K::AxesCount; ++axis)
        {
            K::Axis(object, axis).SetMax(10);
            K::Axis(other, axis).SetMax(100);
        }
    }

    // The log lives inside the test body, after the viewer it watches.
    static void Watch(CEventLog& log, typename K::Viewer& viewer)
    {
        // All events share one log, so the string it returns also proves the order in which they
        // were raised.
        log.Watch(viewer.GetChangeEvent(), "change");
        log.Watch(viewer.GetConfigChangedEvent(), "config");
        log.Watch(viewer.GetZoomChangedEvent(), "zoom");
        log.Watch(viewer.GetBeginCaptureEvent(), "begin");
        log.Watch(viewer.GetEndCaptureEvent(), "end");
    }

    // Both objects are fixture members and so outlive the viewer that each test creates in its
    // body.
    typename K::Object object;
    typename K::Object other;
};

typedef ::testing::Types<SCurveViewerKind, SSurfaceViewerKind> ViewerKinds;
TYPED_TEST_SUITE(FunctionViewerTest, ViewerKinds);

} // namespace

TYPED_TEST(FunctionViewerTest, AxesFollowTheDescriptors_AndEveryCauseNotifiesInOrder)
{
    typename TypeParam::Viewer viewer(this->object);
    CEventLog log;
    this->Watch(log, viewer);
    for (int axis = 0; axis < TypeParam::AxesCount; ++axis)
        EXPECT_EQ(&TypeParam::Axis(this->object, axis), TypeParam::Config(viewer, axis).GetParamInfo()) << axis;

    TypeParam::SetValue(this->object, 3);
    EXPECT_EQ("change ", log.Take());
    this->object.BeginCapture();
    EXPECT_TRUE(viewer.IsCaptured());
    this->object.EndCapture();
    EXPECT_FALSE(viewer.IsCaptured());
    EXPECT_EQ("begin end ", log.Take());

    for (int axis = 0; axis < TypeParam::AxesCount; ++axis)
    {
        TypeParam::Axis(this->object, axis).SetMax(20);
        // A descriptor change reaches the axis configuration first and the viewer's own change
        // event last, so a listener to "change" finds the configuration already updated.
        EXPECT_EQ("config change ", log.Take()) << axis;
        TypeParam::Config(viewer, axis).SetZoom(2);
        EXPECT_EQ("zoom config change ", log.Take()) << axis;
        TypeParam::Config(viewer, axis).SetReverse(true);
        EXPECT_EQ("config change ", log.Take()) << axis;
    }
    // How many events this raises is not checked; the log is just emptied.
    viewer.ResetPositionsCounts();
    log.Take();
}

TYPED_TEST(FunctionViewerTest, Connect_MovesToTheNewObjectAndItsAxes)
{
    typename TypeParam::Viewer viewer(this->object);
    CEventLog log;
    this->Watch(log, viewer);
    viewer.Connect(this->other);
    std::string expected;
    for (int axis = 0; axis < TypeParam::AxesCount; ++axis)
    {
        // Each axis moves to its new descriptor in turn and notifies separately. A curve gives
        // "config change config change change ", a surface three pairs and nothing more.
        expected += "config change ";
        EXPECT_EQ(100, TypeParam::Config(viewer, axis).GetParamInfo()->GetMax());
    }
    // Only the curve viewer adds a change of its own.
    if (TypeParam::AxesCount == 2)
        expected += "change ";
    EXPECT_EQ(expected, log.Take());

    TypeParam::SetValue(this->object, 5);
    // The gesture begins on the object the viewer has left, so neither "begin" nor any other event
    // may arrive.
    this->object.BeginCapture();
    TypeParam::Axis(this->object, 0).SetMax(30);
    EXPECT_EQ("", log.Take());
    TypeParam::SetValue(this->other, 5);
    EXPECT_EQ("change ", log.Take());
    this->object.EndCapture();
}

TYPED_TEST(FunctionViewerTest, DestroyedViewer_LeavesNoListenerBehind)
{
    {
        typename TypeParam::Viewer viewer(this->object);
        // Going away and coming back registers the viewer on the first object twice, so a removal
        // missed by either Connect or the destructor would show below.
        viewer.Connect(this->other);
        viewer.Connect(this->object);
    }
    // A listener left on the object, its descriptors or the configurations would run on a destroyed viewer here.
    TypeParam::SetValue(this->object, 2);
    this->object.BeginCapture();
    this->object.EndCapture();
    for (int axis = 0; axis < TypeParam::AxesCount; ++axis)
        TypeParam::Axis(this->object, axis).SetMax(50);
    // The value event is asked directly; the gesture and descriptor events are tested by raising
    // them above.
    EXPECT_FALSE(HasListeners(this->object.GetValueChangedEvent()));
}

TYPED_TEST(FunctionViewerTest, IsCaptured_IsTheGestureOfTheConnectedObject_TakenAtConnectWithoutEvents)
{
    // The gesture starts before the viewer exists, so the viewer has to read the state when it
    // connects, as it never receives the begin event.
    this->object.BeginCapture();
    typename TypeParam::Viewer viewer(this->object);
    CEventLog log;
    this->Watch(log, viewer);
    EXPECT_TRUE(viewer.IsCaptured());

    viewer.Connect(this->other);
    EXPECT_FALSE(viewer.IsCaptured());
    this->other.BeginCapture();
    EXPECT_TRUE(viewer.IsCaptured());
    // Drops what Connect and the new gesture logged, leaving the end to be checked alone.
    log.Take();
    this->other.EndCapture();
    EXPECT_FALSE(viewer.IsCaptured());
    EXPECT_EQ("end ", log.Take());

    // The first object's gesture is still open, since nothing has ended it while the viewer was
    // away.
    viewer.Connect(this->object);
    EXPECT_TRUE(viewer.IsCaptured());
    // Connect logs axis changes too, so the test looks just for the absence of "begin". Take also
    // empties the log for the check of "end" below.
    EXPECT_EQ(std::string::npos, log.Take().find("begin"));
    this->object.EndCapture();
    EXPECT_FALSE(viewer.IsCaptured());
    EXPECT_EQ("end ", log.Take());
}
