// The value wrappers over the targets the editor and its settings panes wrap: plain value holders, parameters
// with their own gestures, and wrappers joined by a multi-link.

#include "Zolva/DataModel/TCaptureValueWrapper.h"

#include "Zolva/Core/Core/Values/TValue.h"
#include "Zolva/DataModel/DataModelTestSupport.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/Objects/Links/CMultipleCaptureParamLink.h"

#include <gtest/gtest.h>

#include <limits>

using Zolva::Core::IEventProvider;
using Zolva::Core::TValue;
using Zolva::DataModel::TCaptureValueWrapper;
using Zolva::DataModel::Objects::CCaptureParam;
using Zolva::DataModel::Objects::CMultipleCaptureParamLink;
using Zolva::DataModel::Objects::CParamInfo;
using Zolva::DataModel::Objects::IConstParamInfo;
using ZolvaTest::CCountingListener;

namespace {

typedef TCaptureValueWrapper<TValue<double>, IConstParamInfo, CParamInfo, double> CDoubleHolderWrapper;
typedef TCaptureValueWrapper<TValue<bool>, IConstParamInfo, CParamInfo, bool> CBoolHolderWrapper;
// A parameter wrapped with its begin/end edit (its own gesture) and its three events.
typedef TCaptureValueWrapper<CCaptureParam, IConstParamInfo, CParamInfo, double, double, IEventProvider>
    CParamWrapper;

CParamWrapper* NewParamWrapper(CCaptureParam& param)
{
    return new CParamWrapper(&param, &CCaptureParam::GetValue, &CCaptureParam::SetValue,
                             &Zolva::Core::CCapture::BeginCapture, &Zolva::Core::CCapture::EndCapture,
                             &param.GetValueChangedEvent(), &param.GetBeginCaptureEvent(),
                             &param.GetEndCaptureEvent());
}

// A parameter of range 0..10.
void SetRange(CCaptureParam& param)
{
    param.GetParamInfo().SetMax(10.0);
}

TEST(TCaptureValueWrapperTargetsTest, ValueHolders_WithoutSourceEventsNotifyEveryWrite)
{
    TValue<double> number(0.25);
    CDoubleHolderWrapper numberWrapper(&number, &TValue<double>::GetValue, &TValue<double>::SetValue, nullptr,
                                       nullptr);
    CCountingListener numberChanged(numberWrapper.GetValueChangedEvent());
    EXPECT_EQ(0.25, numberWrapper.GetValue());
    numberWrapper.SetValue(0.75);
    numberWrapper.SetValue(0.75);
    EXPECT_EQ(0.75, number.GetValue());
    EXPECT_EQ(2, numberChanged.Count());

    TValue<bool> flag(false);
    CBoolHolderWrapper flagWrapper(&flag, &TValue<bool>::GetValue, &TValue<bool>::SetValue, nullptr, nullptr);
    CCountingListener flagChanged(flagWrapper.GetValueChangedEvent());
    struct SCase
    {
        double m_Written;
        bool m_Stored;
    };
    const SCase cases[] = {{0.5, true}, {0.0, false}, {-2.0, true}, {std::numeric_limits<double>::quiet_NaN(), false}};
    for (const SCase& c : cases)
    {
        flagWrapper.SetValue(c.m_Written);
        EXPECT_EQ(c.m_Stored, flag.GetValue()) << c.m_Written;
        EXPECT_EQ(c.m_Stored ? 1.0 : 0.0, flagWrapper.GetValue());
    }
    EXPECT_EQ(4, flagChanged.Count());
}

TEST(TCaptureValueWrapperTargetsTest, AParameterWithItsOwnGesture_NotifiesBeginAndEndOncePerGesture)
{
    CCaptureParam param;
    SetRange(param);
    std::unique_ptr<CParamWrapper> wrapper(NewParamWrapper(param));
    CCountingListener begun(wrapper->GetBeginCaptureEvent());
    CCountingListener ended(wrapper->GetEndCaptureEvent());
    CCountingListener changed(wrapper->GetValueChangedEvent());

    for (int gesture = 1; gesture <= 2; ++gesture)
    {
        wrapper->BeginCapture();
        wrapper->BeginCapture();
        EXPECT_TRUE(param.IsCaptured());
        EXPECT_TRUE(wrapper->IsCaptured());
        wrapper->SetValue(2.0 * gesture);
        wrapper->EndCapture();
        wrapper->EndCapture();
        EXPECT_FALSE(param.IsCaptured());
        EXPECT_FALSE(wrapper->IsCaptured());
        EXPECT_EQ(gesture, begun.Count());
        EXPECT_EQ(gesture, ended.Count());
        EXPECT_EQ(gesture, changed.Count());
    }
    // A gesture of the parameter's own reaches the wrapper too.
    param.BeginCapture();
    EXPECT_TRUE(wrapper->IsCaptured());
    param.EndCapture();
    EXPECT_EQ(3, begun.Count());
    EXPECT_EQ(3, ended.Count());
}

// Two rows behind an "All" value: the wrappers are targets of one link, the "All" parameter its source.
TEST(TCaptureValueWrapperTargetsTest, WrappersAsTargetsOfOneMultiLink_ShareGesturesAndValues)
{
    CCaptureParam all, first, second;
    for (CCaptureParam* param : {&all, &first, &second})
        SetRange(*param);
    std::unique_ptr<CParamWrapper> firstWrapper(NewParamWrapper(first));
    std::unique_ptr<CParamWrapper> secondWrapper(NewParamWrapper(second));
    CCountingListener secondBegun(secondWrapper->GetBeginCaptureEvent());
    CCountingListener secondEnded(secondWrapper->GetEndCaptureEvent());
    {
        CMultipleCaptureParamLink link;
        link.AddSource(&all);
        link.AddTarget(firstWrapper.get());
        link.AddTarget(secondWrapper.get());
        link.SetEnabled(true);

        // A gesture begun on one target begins on the other, and its end ends it there.
        firstWrapper->BeginCapture();
        EXPECT_TRUE(second.IsCaptured());
        EXPECT_TRUE(secondWrapper->IsCaptured());
        EXPECT_EQ(1, secondBegun.Count());
        firstWrapper->EndCapture();
        EXPECT_FALSE(second.IsCaptured());
        EXPECT_EQ(1, secondEnded.Count());

        // The source writes both targets; a target's change re-evaluates the link for the others.
        all.SetValue(4.0);
        EXPECT_EQ(4.0, first.GetValue());
        EXPECT_EQ(4.0, second.GetValue());
        second.SetValue(1.0);
        firstWrapper->SetValue(7.0);
        EXPECT_EQ(7.0, first.GetValue());
        EXPECT_EQ(4.0, second.GetValue());

        // Removed targets are no longer heard.
        link.RemoveAllTargets();
        EXPECT_TRUE(link.GetTargets().empty());
        firstWrapper->BeginCapture();
        EXPECT_FALSE(second.IsCaptured());
        firstWrapper->EndCapture();

        link.AddTarget(firstWrapper.get());
        link.AddTarget(secondWrapper.get());
    }
    // The destroyed link left no listener on the wrappers (ASan), and a gesture ended by it is complete.
    firstWrapper->BeginCapture();
    EXPECT_FALSE(second.IsCaptured());
    firstWrapper->EndCapture();
}

TEST(TCaptureValueWrapperTargetsTest, ALinkEndsTheGesturesItBeganWhenTargetsAreRemoved)
{
    CCaptureParam first, second;
    std::unique_ptr<CParamWrapper> firstWrapper(NewParamWrapper(first));
    std::unique_ptr<CParamWrapper> secondWrapper(NewParamWrapper(second));
    CMultipleCaptureParamLink link;
    link.AddTarget(firstWrapper.get());
    link.AddTarget(secondWrapper.get());
    link.SetEnabled(true);
    firstWrapper->BeginCapture();
    ASSERT_TRUE(second.IsCaptured());
    link.RemoveAllTargets();
    EXPECT_FALSE(second.IsCaptured());
    EXPECT_TRUE(first.IsCaptured()); // not the link's
    firstWrapper->EndCapture();

    // Paused or disabled, a target's gesture stays its own.
    link.AddTarget(firstWrapper.get());
    link.AddTarget(secondWrapper.get());
    link.Pause(true);
    firstWrapper->BeginCapture();
    EXPECT_FALSE(second.IsCaptured());
    firstWrapper->EndCapture();
    link.Pause(false);
    link.SetEnabled(false);
    secondWrapper->BeginCapture();
    EXPECT_FALSE(first.IsCaptured());
    secondWrapper->EndCapture();
}

} // namespace
