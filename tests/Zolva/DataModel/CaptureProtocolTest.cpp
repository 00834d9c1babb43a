// The capture protocol, the same for every capture object: a flag, not a count, changed before its event.

#include "Zolva/Core/Core/Capture/CCapture.h"
#include "Zolva/DataModel/CCaptureText.h"
#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCustomProperty.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurface.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CMTCaptureParam.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zolva::DataModel::Objects;
using ZolvaTest::CEventLog;

// Carries no state, since each test builds its own TypeParam object.
template <class T>
class CaptureProtocolTest : public ::testing::Test
{
};

// A type listed here must be default constructible and convert to ICapture, because the test
// creates it without arguments and then works through that interface.
typedef ::testing::Types<Zolva::Core::CCapture, CCaptureParam, CMTCaptureParam, CCaptureString, CCaptureCurve,
                         CCaptureSurface, CCaptureCustomProperty, Zolva::DataModel::CCaptureText>
    CaptureObjects;
TYPED_TEST_SUITE(CaptureProtocolTest, CaptureObjects);

TYPED_TEST(CaptureProtocolTest, BeginAndEnd_AreAFlagThatChangesBeforeItsEvent)
{
    TypeParam object;
    Zolva::Core::ICapture& capture = object;
    std::string flags;
    CEventLog log;
    // The probes run inside the notification, so they record the flag as a listener sees it, not
    // as it stands after the call has returned.
    log.Watch(capture.GetBeginCaptureEvent(), "begin", [&] { flags += capture.IsCaptured() ? '1' : '0'; });
    log.Watch(capture.GetEndCaptureEvent(), "end", [&] { flags += capture.IsCaptured() ? '1' : '0'; });

    EXPECT_FALSE(capture.IsCaptured());
    capture.EndCapture(); // no gesture: ignored
    capture.BeginCapture();
    capture.BeginCapture(); // already captured: ignored
    EXPECT_TRUE(capture.IsCaptured());
    capture.EndCapture(); // one end closes the gesture
    // Two begins came before this single end. A counter would still stand at 1 here and report a
    // capture.
    EXPECT_FALSE(capture.IsCaptured());
    capture.EndCapture();
    capture.BeginCapture();
    capture.EndCapture();
    EXPECT_EQ("begin end begin end ", log.Take());
    // One digit per notification: 1 inside a begin and 0 inside an end, for two gestures. If the
    // flag changed after its event, the string would read 0101.
    EXPECT_EQ("1010", flags);
}
