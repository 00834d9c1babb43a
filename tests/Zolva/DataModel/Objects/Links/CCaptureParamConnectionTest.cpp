/*
 * Checks a connection that keeps two parameters in step in both directions. A change of the first
 * is mapped onto the second, optionally across both ranges, through a response curve or mirrored,
 * and a change of the second goes back through the inverse mapping. Enabling, resuming or changing
 * the mapping sets the second from the first, so the first leads whenever the two disagree.
 * Gestures are mirrored as well, and the connection must end those it began when it is disabled or
 * destroyed.
 */
#include "Zolva/DataModel/Objects/Links/CCaptureParamConnection.h"

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/LinkTestSupport.h"
#include "Zolva/DataModel/ProxyTestSupport.h"
#include "Zolva/DataModel/ResponseCurves.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zolva::DataModel;
using namespace Zolva::DataModel::Objects;
using ZolvaTest::CEventLog;
using ZolvaTest::HasListeners;
using ZolvaTest::MakeParam;

namespace {

class CCaptureParamConnectionTest : public ::testing::Test
{
protected:
    // The ranges differ by a factor of ten, so a plainly copied value (0.5) and a normalized one
    // (5) can be told apart.
    CCaptureParamConnectionTest() : m_pFirst(MakeParam(0.0, 1.0, 0.5)), m_pSecond(MakeParam(0.0, 10.0, 0.0)) {}

    std::unique_ptr<CCaptureParamConnection> Connect()
    {
        // The constructor takes the second parameter before the first; swapping them would reverse
        // which one leads.
        std::unique_ptr<CCaptureParamConnection> connection(
            new CCaptureParamConnection(m_pSecond.get(), m_pFirst.get()));
        connection->SetEnabled(true);
        return connection;
    }

    // Owned by the fixture and so still alive when a connection local to a test is destroyed and
    // removes its listeners.
    std::unique_ptr<CCaptureParam> m_pFirst;
    std::unique_ptr<CCaptureParam> m_pSecond;
};

} // namespace

TEST_F(CCaptureParamConnectionTest, Defaults_EnablingCopiesTheFirstIntoTheSecond)
{
    auto connection = Connect();
    // Without normalization the number itself is copied, not its position in the range.
    EXPECT_EQ(0.5, m_pSecond->GetValue());
    m_pSecond->SetValue(0.75);
    EXPECT_EQ(0.75, m_pFirst->GetValue());
}

TEST_F(CCaptureParamConnectionTest, Normalized_MapsOverBothRanges_ReversedMirrors)
{
    auto connection = Connect();
    connection->SetNormalized(true);
    EXPECT_EQ(5.0, m_pSecond->GetValue());
    CEventLog log;
    log.Watch(connection->GetReverseChangedEvent(), "reverse");
    connection->SetReverse(true);
    connection->SetReverse(true);
    EXPECT_EQ("reverse ", log.Take());
    // The midpoint is its own mirror image, so reversing shows no change here. Only the next value
    // tells: 0.2 is mirrored to 0.8, which is 8 on the range from 0 to 10.
    EXPECT_EQ(5.0, m_pSecond->GetValue());
    m_pFirst->SetValue(0.2);
    EXPECT_EQ(8.0, m_pSecond->GetValue());
    // And back: the second at 2 puts the first at 0.8.
    m_pSecond->SetValue(2.0);
    EXPECT_DOUBLE_EQ(0.8, m_pFirst->GetValue());
}

TEST_F(CCaptureParamConnectionTest, SecondToFirst_UsesTheInverseOfTheCurve_SoValuesNeverDrift)
{
    auto connection = Connect();
    connection->SetNormalized(true);
    struct SCase
    {
        int kind;
        bool normalized;
        bool reverse;
    };
    const SCase cases[] = {{ResponseCurveLinear, true, false}, {ResponseCurveSquare, true, false},
                           {ResponseCurveSquare, true, true},  {ResponseCurveLog, true, false},
                           {ResponseCurveExp2, true, true},    {ResponseCurveLinear, false, true}};
    for (const SCase& c : cases)
    {
        connection->SetNormalized(c.normalized);
        connection->SetReverse(c.reverse);
        connection->SetResponseCurve(c.kind);
        // The inputs go through the curve and its inverse, so they are compared within a tolerance
        // and not for equality.
        for (double x : {0.1, 0.35, 0.9})
            EXPECT_NEAR(x, connection->MapSecondToFirst(connection->MapFirstToSecond(x)), 1e-9)
                << c.kind << " " << c.normalized << " " << c.reverse << " " << x;
    }
    // Live: with a curve, moving the second puts the first where it maps back onto the second's value.
    connection->SetNormalized(true);
    connection->SetReverse(false);
    connection->SetResponseCurve(ResponseCurveSquare);
    connection->SetConstraint(true);
    m_pSecond->SetValue(4.0);
    EXPECT_NEAR(4.0, connection->MapFirstToSecond(m_pFirst->GetValue()), 1e-9);
    // Exact, unlike the line before: the rounding of the inverse mapping must not travel back and
    // shift the value just set on the second.
    EXPECT_EQ(4.0, m_pSecond->GetValue());
}

TEST_F(CCaptureParamConnectionTest, Constraint_PushesAClampedValueBack)
{
    std::unique_ptr<CCaptureParam> narrow = MakeParam(0.0, 0.5, 0.0);
    std::unique_ptr<CCaptureParam> first = MakeParam(0.0, 1.0, 0.0);
    CCaptureParamConnection constrained(narrow.get(), first.get());
    constrained.SetConstraint(true);
    constrained.SetEnabled(true);
    // The narrow parameter clamps 0.8 to 0.5, and the constraint writes this 0.5 back to the
    // first.
    first->SetValue(0.8);
    EXPECT_EQ(0.5, narrow->GetValue());
    EXPECT_EQ(0.5, first->GetValue());

    constrained.SetConstraint(false);
    // Without the constraint the two may stay apart: the second at its limit, the first at the
    // value it was given.
    first->SetValue(0.8);
    EXPECT_EQ(0.5, narrow->GetValue());
    EXPECT_EQ(0.8, first->GetValue());
}

TEST_F(CCaptureParamConnectionTest, DiffMode_MovesByTheMappedDifference)
{
    auto connection = Connect();
    connection->SetNormalized(true);
    connection->SetDiffMode(true);
    EXPECT_TRUE(connection->IsDiffMode());
    m_pSecond->SetValue(2.0);
    // Read only now, because setting the second may have moved the first too. From here a step of
    // 0.1, a tenth of the first range, moves the second by a tenth of its own: 2 + 1 = 3.
    const double firstBefore = m_pFirst->GetValue();
    m_pFirst->SetValue(firstBefore + 0.1);
    EXPECT_NEAR(3.0, m_pSecond->GetValue(), 1e-9);
    // Back to normal mode: the second is set from the first.
    connection->SetDiffMode(false);
    EXPECT_NEAR(m_pFirst->GetValue() * 10.0, m_pSecond->GetValue(), 1e-9);
}

TEST_F(CCaptureParamConnectionTest, Paused_MirrorsGesturesButNoValues_ResumingSetsTheSecond)
{
    auto connection = Connect();
    connection->Pause(true);
    m_pFirst->SetValue(0.9);
    EXPECT_EQ(0.5, m_pSecond->GetValue());
    m_pFirst->BeginCapture();
    EXPECT_TRUE(m_pSecond->IsCaptured());
    m_pFirst->EndCapture();
    EXPECT_FALSE(m_pSecond->IsCaptured());
    // Makes up for the change missed during the pause by writing the first's current 0.9.
    connection->Pause(false);
    EXPECT_EQ(0.9, m_pSecond->GetValue());
}

TEST_F(CCaptureParamConnectionTest, Disabling_EndsTheGesturesTheConnectionBegan)
{
    auto connection = Connect();
    m_pFirst->BeginCapture();
    EXPECT_TRUE(m_pSecond->IsCaptured());
    connection->SetEnabled(false);
    EXPECT_FALSE(m_pSecond->IsCaptured());
    // The gesture on the first was begun by the test and not by the connection, so disabling must
    // leave it open.
    EXPECT_TRUE(m_pFirst->IsCaptured());
    // Connecting while the second is held mirrors it on the first.
    m_pFirst->EndCapture();
    m_pSecond->BeginCapture();
    connection->SetEnabled(true);
    EXPECT_TRUE(m_pFirst->IsCaptured());
    // Destroying the connection has to end the mirrored gesture on the first and take its
    // listeners off both parameters.
    connection.reset();
    EXPECT_FALSE(m_pFirst->IsCaptured());
    EXPECT_FALSE(HasListeners(m_pFirst->GetValueChangedEvent()));
    EXPECT_FALSE(HasListeners(m_pSecond->GetEndCaptureEvent()));
}

TEST_F(CCaptureParamConnectionTest, ParametersSetLater_ConnectOnceBothAreThere_DisconnectClearsBoth)
{
    CCaptureParamConnection connection;
    CEventLog log;
    log.Watch(connection.GetEnabledChangedEvent(), "enabled");
    // Only the flag is set, as there is nothing to connect yet; the values move once the second
    // parameter is there as well.
    connection.SetEnabled(true);
    connection.SetFirstParam(m_pFirst.get());
    EXPECT_EQ(0.0, m_pSecond->GetValue());
    connection.SetSecondParam(m_pSecond.get());
    EXPECT_EQ(0.5, m_pSecond->GetValue());
    log.Take();

    connection.Disconnect();
    EXPECT_TRUE(connection.IsEnabled());
    // All four come from Disconnect, as the earlier ones were taken above. The flag changes an
    // even number of times and so ends where it was, enabled.
    EXPECT_EQ("enabled enabled enabled enabled ", log.Take());
    EXPECT_FALSE(HasListeners(m_pFirst->GetValueChangedEvent()));
    EXPECT_FALSE(HasListeners(m_pSecond->GetValueChangedEvent()));
    m_pFirst->SetValue(0.1);
    EXPECT_EQ(0.5, m_pSecond->GetValue());
}
