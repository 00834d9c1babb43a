/*
 * Exposes the connections record of a running plug-in instance to a skin model and checks the
 * objects found there. Objects are looked up by id and then asked for one interface; reads and
 * writes go straight through them, with no timer ever firing. Values written on the skin side are
 * then read back from the instance itself.
 */
#include "Zolva/Audio/Plugin/SkinObjects/ExposePluginObjects.h"

#include "Zolva/Audio/Plugin/InstanceFixture.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"
#include "Zolva/DataModel/ProxyTestSupport.h"
#include "Zolva/SkinEngine/Model/CSkinModel.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zolva;

namespace {

// Gives null both when the model has no object with this id and when the object does not offer the
// interface I.
template <class I>
I* InstanceObjectFace(AppEngine::ISkinModel& model, const char* id)
{
    Runtime::IDynamicObject* object = model.GetAllObjects().Find(id);
    if (!object)
        return nullptr;
    return Runtime::TDynamicInterface<I>::Find(*object, AppEngine::TModelObjectKind<I>::GetId());
}

// A timer provider whose timers the test never runs: the proxies are read and written directly.
class CIdleTimers : public System::ITimerProvider
{
public:
    void AddTimer(int, Core::ICommand*) override {}
    // The destroy flag passes ownership of the command to the provider, which then has to delete
    // it even though AddTimer kept no record of it.
    void RemoveTimer(Core::ICommand* command, bool destroy) override
    {
        if (destroy)
            delete command;
    }
};

// The record that a running instance fills at AttachHost, exposed whole; the model goes before the instance.
TEST(ExposeInstanceObjects, AnAttachedInstancesRecordGivesEveryObjectAndTakesWritesBack)
{
    ZolvaTest::SInstanceFilterOptions options;
    options.inputObjects = true;
    options.outputString = true;
    ZolvaTest::CInstance instance(options);
    CIdleTimers timers;
    // Declared after the instance and the timers, so the model is destroyed before them even when
    // an ASSERT leaves the test early.
    std::unique_ptr<AppEngine::CSkinModel> model(new AppEngine::CSkinModel(&timers, nullptr, nullptr));
    Audio::Plugin::ExposePluginObjects(&instance->GetConnections(), model.get(), nullptr, nullptr, nullptr, nullptr,
                                       nullptr, false);

    for (const char* id : {"dsp.sample_rate", "dsp.max_block_size", "dsp.connected_inputs_count",
                           "dsp.input_busses_count", "dsp.input0", "dsp.input1", "dsp.input2", "dsp.input2.paused",
                           "dsp.output0", "dsp.private_output0", "dsp.input_curve0", "dsp.input_property0",
                           "dsp.output_string0", "midi.last_message", "midi.input2.max", "midi.output0.enabled"})
        EXPECT_NE(nullptr, model->GetAllObjects().Find(id)) << id;
    // The instance has three input parameters, 0 to 2, so index 3 must exist neither as a value
    // nor as a mapping.
    EXPECT_EQ(nullptr, model->GetAllObjects().Find("dsp.input3"));
    EXPECT_EQ(nullptr, model->GetAllObjects().Find("midi.input3.cc"));

    // dsp.input0 is the bypass switch; the filter's parameters follow.
    EXPECT_STREQ("Bypass Enabled",
                 InstanceObjectFace<DataModel::Objects::IConstCaptureParam>(*model, "midi.input0.enabled")
                     ->GetInfo()
                     .GetName());
    auto* gain = InstanceObjectFace<DataModel::Objects::ICaptureParam>(*model, "dsp.input1");
    ASSERT_NE(nullptr, gain);
    EXPECT_STREQ("gain", gain->GetInfo().GetName());
    EXPECT_STREQ("gain max", InstanceObjectFace<DataModel::Objects::IConstCaptureParam>(*model, "midi.input1.max")
                                 ->GetInfo()
                                 .GetName());
    // The write must arrive in the instance at once, since no tick will carry it there.
    gain->SetValue(4.0);
    EXPECT_EQ(4.0, instance.Inputs().GetItem(1).GetValue());

    auto* curve = InstanceObjectFace<DataModel::Objects::ICaptureCurve>(*model, "dsp.input_curve0");
    ASSERT_NE(nullptr, curve);
    EXPECT_EQ(7.0, curve->GetValue().GetValue(1.0)) << "the descriptor's default curve";
    // The temporary function ends with this statement, yet the value is read afterwards, so the
    // object may not depend on it. A slope of 3 gives 3.0 at 1.0, distinct from the default's 7.0.
    curve->SetValue(ZolvaTest::CLinearFunction(3));
    EXPECT_EQ(3.0, curve->GetValue().GetValue(1.0));
    // This GetValue returns a function that the caller owns, hence the delete below; the one read
    // through curve is not deleted here.
    Math::IFunction* stored = instance->GetConnections().GetInputCurves()->GetItem(0).GetValue();
    ASSERT_NE(nullptr, stored);
    EXPECT_EQ(3.0, stored->GetValue(1.0));
    delete stored;

    model.reset();
}

} // namespace
