/*
 * Checks the MIDI CC settings from creation to use: a controller builds one default setting per
 * input and output, a learner copies number and channel from received messages into a setting, and
 * two mapping functions turn a normalized position into a parameter value and back. The mapping
 * tests feed a setting's minimum, maximum and curve together with a parameter description into
 * both directions, so a change in one direction that the other does not follow fails here.
 */
#include "Zolva/Audio/Plugin/MIDIControl/CMIDIController.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDILearner.h"
#include "Zolva/Audio/Plugin/MIDIControl/MIDIValueMapping.h"

#include "Zolva/DataModel/DataModelTestSupport.h"
#include "Zolva/DataModel/Objects/Mappers/CLogPositionMapper.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"

#include <gtest/gtest.h>

#include <cmath>

using Zolva::Audio::Plugin::CMIDICCMessage;
using Zolva::Audio::Plugin::CMIDICCSetting;
using Zolva::Audio::Plugin::CMIDIController;
using Zolva::Audio::Plugin::CMIDILearner;
using Zolva::Audio::Plugin::IMIDICCSetting;
using Zolva::Audio::Plugin::NormalizedPositionToValue;
using Zolva::Audio::Plugin::ValueToNormalizedPosition;
using Zolva::DataModel::Objects::CParamInfo;
using namespace ZolvaTest;

namespace {

TEST(CMIDIController, BuiltWithDefaultSettingsPerParameter)
{
    // The two counts differ, so inputs and outputs that were swapped would show up at once.
    CMIDIController controller(13, 2);
    ASSERT_EQ(13, controller.GetInputCCSettings().GetCount());
    ASSERT_EQ(2, controller.GetOutputCCSettings().GetCount());
    const CMIDIController& constant = controller;
    EXPECT_EQ(13, constant.GetInputCCSettings().GetCount());
    for (int kind = 0; kind < 2; ++kind)
    {
        const auto& settings = kind == 0 ? constant.GetInputCCSettings() : constant.GetOutputCCSettings();
        for (int i = 0; i < settings.GetCount(); ++i)
        {
            const IMIDICCSetting& setting = settings.GetItem(i);
            // Input settings start with automation enabled and output settings without it; the
            // other defaults are the same for both kinds.
            EXPECT_EQ(kind == 0, setting.IsAutomationEnabled());
            EXPECT_FALSE(setting.IsMIDIEnabled());
            EXPECT_EQ(0, setting.GetChannel());
            EXPECT_EQ(0, setting.GetNumber());
            EXPECT_EQ(6, setting.GetCurve());
            EXPECT_EQ(0, setting.GetType());
            EXPECT_EQ(0.0, setting.GetMin());
            EXPECT_EQ(0.0, setting.GetMax());
        }
    }
    EXPECT_EQ(0, controller.GetLastCCMessage().GetValue());
    // The write goes through the non-const access and is read back through the const one, so both
    // have to reach the same stored setting.
    controller.GetInputCCSettings().GetItem(4).SetNumber(9);
    EXPECT_EQ(9, constant.GetInputCCSettings().GetItem(4).GetNumber());
}

TEST(CMIDILearner, LearnsNumberThenChannelOnlyWhileEnabled)
{
    CMIDICCMessage message;
    CMIDICCSetting setting;
    std::vector<std::string> order;
    // The callback records number and channel as they stand at the moment of each notification,
    // which makes the order of the learner's writes visible.
    CCountingListener changes(setting.GetChangeEvent(), [&] {
        order.push_back("number " + std::to_string(setting.GetNumber()) + " channel " +
                        std::to_string(setting.GetChannel()));
    });
    CMIDILearner learner(message, setting, false);
    CCountingListener enabledChanges(learner.GetEnabledChangedEvent());

    message.SetNumber(20);
    EXPECT_EQ(0, changes.Count());

    // The learner was built disabled, so disabling it again is no change and raises no event.
    learner.SetEnabled(false);
    EXPECT_EQ(0, enabledChanges.Count());
    learner.SetEnabled(true);
    EXPECT_EQ(1, enabledChanges.Count());

    CMIDICCMessage received;
    received.SetChannel(4);
    received.SetNumber(21);
    received.SetValue(100);
    message.Set(received, true);
    // The number is written first and notifies while the channel is still 0; the channel follows
    // with a notification of its own.
    EXPECT_EQ(std::vector<std::string>({"number 21 channel 0", "number 21 channel 4"}), order);
    EXPECT_FALSE(setting.IsMIDIEnabled());

    // Only the value differs from the last message, so number and channel are already learned and
    // the count stays at 2.
    received.SetValue(3);
    message.Set(received, true);
    EXPECT_EQ(2, changes.Count());
}

TEST(MIDIValueMapping, Table)
{
    struct Case
    {
        double min;
        double max;
        int curve;
        double position;
        double value;
    };
    // Expected share of the range for curve 10 at the middle: (sqrt(11) - 1) / 10, about 0.2317,
    // which gives about 2.317 in a range of 0 to 10.
    const double exp1Half = (std::exp(0.5 * std::log(11.0)) - 1.0) / 10.0;
    // A reversed range runs downwards: 10 to 0 at 0.25 gives 10 - 0.25 * 10 = 7.5. Curve 8 squares
    // the position, so 0.5 gives 0.25 * 10 = 2.5. The curve number 99 behaves like the linear
    // curve 6.
    const Case cases[] = {
        {0, 10, 6, 0.5, 5.0},  {0, 10, 6, 0.0, 0.0},  {0, 10, 6, 1.0, 10.0}, {10, 0, 6, 0.0, 10.0},
        {10, 0, 6, 1.0, 0.0},  {10, 0, 6, 0.25, 7.5}, {0, 10, 10, 0.5, 10.0 * exp1Half},
        {0, 10, 8, 0.5, 2.5},  {0, 10, 99, 0.3, 3.0}, {0, 10, 6, 127.0 / 127.0, 10.0},
    };
    // The parameter's own range is far wider than the ranges in the table, so the expected values
    // hold only if the setting's minimum and maximum bound the result.
    CParamInfo info(2, -100.0, 100.0);
    for (const Case& c : cases)
    {
        CMIDICCSetting setting;
        setting.SetMin(c.min);
        setting.SetMax(c.max);
        setting.SetCurve(c.curve);
        EXPECT_NEAR(c.value, NormalizedPositionToValue(info, setting, c.position), 1e-9)
            << c.min << ".." << c.max << " curve " << c.curve << " at " << c.position;
        EXPECT_NEAR(c.position, ValueToNormalizedPosition(info, setting, c.value), 1e-9)
            << c.min << ".." << c.max << " curve " << c.curve << " of " << c.value;
    }
}

TEST(MIDIValueMapping, ValuesOutsideTheRangeAndAnEmptyRange)
{
    CParamInfo info(2, -100.0, 100.0);
    CMIDICCSetting setting;
    setting.SetMax(10.0);
    // Values beyond an end clamp to the position of that end, and NaN comes out as 1 rather than
    // spreading into the result.
    EXPECT_EQ(1.0, ValueToNormalizedPosition(info, setting, 20.0));
    EXPECT_EQ(0.0, ValueToNormalizedPosition(info, setting, -3.0));
    EXPECT_EQ(1.0, ValueToNormalizedPosition(info, setting, std::nan("")));

    // min == max: every position gives it; a value gives the clamped, undivided position difference.
    CMIDICCSetting empty;
    empty.SetMin(4.0);
    empty.SetMax(4.0);
    for (double position : {0.0, 0.4, 1.0})
        EXPECT_DOUBLE_EQ(4.0, NormalizedPositionToValue(info, empty, position));
    // In the parameter's range of -100 to 100 the value 24 lies at 124 / 200 = 0.62 and the
    // minimum 4 at 104 / 200 = 0.52.
    EXPECT_NEAR(0.1, ValueToNormalizedPosition(info, empty, 24.0), 1e-12); // 0.62 - 0.52
    // Here the difference is 0.5 - 0.52 = -0.02, which clamps to 0.
    EXPECT_EQ(0.0, ValueToNormalizedPosition(info, empty, 0.0));

    // A fresh setting maps every position to 0.
    CMIDICCSetting fresh;
    EXPECT_EQ(0.0, NormalizedPositionToValue(info, fresh, 0.7));
}

TEST(MIDIValueMapping, ThroughTheParameterPositionMapper)
{
    CParamInfo info(2, 1.0, 1000.0, 1.0, "f", "", "", nullptr,
                    new Zolva::DataModel::Objects::CLogPositionMapper(2, 1.0, 1000.0));
    CMIDICCSetting setting;
    setting.SetMin(1.0);
    setting.SetMax(1000.0);
    // With the logarithmic mapper the middle of 1 to 1000 is the geometric mean, about 31.6; a
    // linear mapping would give 500.5.
    EXPECT_NEAR(std::sqrt(1000.0), NormalizedPositionToValue(info, setting, 0.5), 1e-9);
    EXPECT_NEAR(0.5, ValueToNormalizedPosition(info, setting, std::sqrt(1000.0)), 1e-9);
}

} // namespace
