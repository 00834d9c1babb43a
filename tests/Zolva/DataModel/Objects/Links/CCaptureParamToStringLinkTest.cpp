/*
 * Checks a link that writes a numeric parameter into a string as text with its unit. The link
 * listens to the source's value, to its descriptor and to its own text converter, and a change of
 * any of them renews the text. Constructing the link writes nothing; enabling it does.
 */
#include "Zolva/DataModel/Objects/Links/CCaptureParamToStringLink.h"

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/LinkTestSupport.h"
#include "Zolva/DataModel/ProxyTestSupport.h"
#include "Zolva/DataModel/Objects/CCaptureString.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zolva::DataModel::Objects;
using namespace ZolvaTest;

TEST(CCaptureParamToStringLink, WritesTheValueTextAndUnit_AndFollowsTheDescriptor)
{
    auto source = MakeParam(-40, 40, 2.5);
    source->GetParamInfo().SetUnit("dB");
    CCaptureString target;
    CCaptureParamToStringLink link(source.get(), &target);
    EXPECT_STREQ("", target.GetValue());
    link.SetEnabled(true);
    EXPECT_STREQ("2.50 dB", target.GetValue());

    source->SetValue(-3);
    EXPECT_STREQ("-3.00 dB", target.GetValue());
    source->GetParamInfo().SetUnit("Hz");
    EXPECT_STREQ("-3.00 Hz", target.GetValue());
    // The template leaves out the unit, and changing it rewrites the target at once without a
    // change of the source.
    link.m_ValueToText.SetTextTemplate("{value}");
    EXPECT_STREQ("-3.0", target.GetValue());
}

TEST(CCaptureParamToStringLink, ConverterChanges_WriteEvenWhenDisabled_NotWithTriggerOnModify)
{
    auto source = MakeParam(0, 10, 4);
    CCaptureString target;
    CCaptureParamToStringLink link;
    link.SetTarget(&target);
    link.SetSource(source.get());
    // The link was never enabled, yet setting the source writes. The space at the end stands
    // before an empty unit.
    EXPECT_STREQ("4.00 ", target.GetValue());
    link.m_TriggerOnModify = true;
    link.m_ValueToText.SetTextTemplate("{value}");
    EXPECT_STREQ("4.00 ", target.GetValue());

    link.Disconnect();
    // Cleared so that only the disconnection can explain why the unit change below leaves the
    // target alone.
    link.m_TriggerOnModify = false;
    target.SetValue("kept");
    source->GetParamInfo().SetUnit("dB");
    EXPECT_STREQ("kept", target.GetValue());
}

TEST(CCaptureParamToStringLink, SourceGivenToTheConstructor_IsFollowed_AndForgottenWithTheLink)
{
    auto source = MakeParam(0, 10, 1);
    source->GetParamInfo().SetUnit("ms");
    // Declared outside the block, like the source, so that both can still be used after the link
    // is destroyed.
    CCaptureString target;
    {
        CCaptureParamToStringLink link(source.get(), &target);
        EXPECT_STREQ("", target.GetValue());
        link.SetEnabled(true);
        EXPECT_STREQ("1.00 ms", target.GetValue());
    }
    // A listener left on the source's descriptor would run on a destroyed link here.
    source->GetParamInfo().SetUnit("s");
    EXPECT_STREQ("1.00 ms", target.GetValue());
}
