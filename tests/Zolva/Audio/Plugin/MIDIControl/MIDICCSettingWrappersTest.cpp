// The value wrappers that the control setup dialog and the MIDI CC settings pane put over the fields of a MIDI CC
// setting: booleans, integers and the response curve (read as its enumeration, written as an int).

#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCSetting.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/ResponseCurves.h"
#include "Zolva/DataModel/TCaptureValueWrapper.h"

#include "Zolva/DataModel/DataModelTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

using Zolva::Audio::Plugin::CMIDICCSetting;
using Zolva::Audio::Plugin::IMIDICCSetting;
using Zolva::Core::IEventProvider;
using Zolva::DataModel::EResponseCurve;
using Zolva::DataModel::TCaptureValueWrapper;
using Zolva::DataModel::TICaptureObjectWrapper;
using Zolva::DataModel::Objects::CParamInfo;
using Zolva::DataModel::Objects::IConstParamInfo;
using ZolvaTest::CCountingListener;

namespace {

// The common face of the wrappers: whatever the type of the field, its value is read and written
// as a double, which lets one loop test them all.
typedef TICaptureObjectWrapper<double, IConstParamInfo> IWrapper;
typedef TCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo, bool, bool, IEventProvider> CBoolWrapper;
typedef TCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo, int, int, IEventProvider> CIntWrapper;
// The two value types differ here because the getter returns the enumeration while the setter
// takes an int; the bool and int wrappers use one type for both.
typedef TCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo, EResponseCurve, int, IEventProvider>
    CCurveWrapper;

// One row of the table: how to wrap a field, how to read it directly from the setting, and what a
// written double turns into.
struct SField
{
    const char* m_Name;
    // Returns a new wrapper that the caller owns; the loop below puts it into a unique_ptr.
    std::function<IWrapper*(IMIDICCSetting&)> m_NewWrapper;
    // Reads the field past the wrapper, so that a wrapper which merely remembered the written
    // value would not pass.
    std::function<double(const IMIDICCSetting&)> m_Read;
    double m_Written;
    // What the setting holds after m_Written went through the conversion to the field's type, for
    // example 2 for a written 2.9.
    double m_Stored;
};

TEST(MIDICCSettingWrappersTest, EachFieldIsReadAndWrittenThroughTheSettingAndItsChangeEvent)
{
    // NaN compares unequal to 0, so a plain conversion to bool would make it true; the automation
    // row expects false.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The written numbers carry fractions on purpose: integers and the curve drop theirs (64.2
    // becomes 64, 11.7 becomes 11), while for a boolean 0.5 already counts as true.
    const SField fields[] = {
        {"MIDI enabled",
         [](IMIDICCSetting& s) {
             return new CBoolWrapper(&s, &IMIDICCSetting::IsMIDIEnabled, &IMIDICCSetting::SetMIDIEnabled, nullptr,
                                     nullptr, &s.GetChangeEvent());
         },
         [](const IMIDICCSetting& s) { return s.IsMIDIEnabled() ? 1.0 : 0.0; }, 0.5, 1.0},
        {"automation enabled (NaN is false)",
         [](IMIDICCSetting& s) {
             return new CBoolWrapper(&s, &IMIDICCSetting::IsAutomationEnabled, &IMIDICCSetting::SetAutomationEnabled,
                                     nullptr, nullptr, &s.GetChangeEvent());
         },
         [](const IMIDICCSetting& s) { return s.IsAutomationEnabled() ? 1.0 : 0.0; }, nan, 0.0},
        {"channel",
         [](IMIDICCSetting& s) {
             return new CIntWrapper(&s, &IMIDICCSetting::GetChannel, &IMIDICCSetting::SetChannel, nullptr, nullptr,
                                    &s.GetChangeEvent());
         },
         [](const IMIDICCSetting& s) { return static_cast<double>(s.GetChannel()); }, 2.9, 2.0},
        {"controller number",
         [](IMIDICCSetting& s) {
             return new CIntWrapper(&s, &IMIDICCSetting::GetNumber, &IMIDICCSetting::SetNumber, nullptr, nullptr,
                                    &s.GetChangeEvent());
         },
         [](const IMIDICCSetting& s) { return static_cast<double>(s.GetNumber()); }, 64.2, 64.0},
        {"response curve",
         [](IMIDICCSetting& s) {
             return new CCurveWrapper(&s, &IMIDICCSetting::GetCurve, &IMIDICCSetting::SetCurve, nullptr, nullptr,
                                      &s.GetChangeEvent());
         },
         [](const IMIDICCSetting& s) { return static_cast<double>(s.GetCurve()); }, 11.7, 11.0},
    };
    for (const SField& field : fields)
    {
        SCOPED_TRACE(field.m_Name);
        // The setting is declared before the wrapper and the listener, so it is destroyed last and
        // outlives the wrapper that holds its address.
        CMIDICCSetting setting(true);
        std::unique_ptr<IWrapper> wrapper(field.m_NewWrapper(setting));
        CCountingListener changed(wrapper->GetValueChangedEvent());
        // Compared before the first write, so the wrapper has to read the setting's initial value
        // too.
        EXPECT_EQ(field.m_Read(setting), wrapper->GetValue());

        wrapper->SetValue(field.m_Written);
        EXPECT_EQ(field.m_Stored, field.m_Read(setting));
        EXPECT_EQ(field.m_Stored, wrapper->GetValue());
        // The setting notifies a change, and only a change: the same value again notifies nothing.
        const int afterWrite = changed.Count();
        wrapper->SetValue(field.m_Written);
        EXPECT_EQ(afterWrite, changed.Count());
        // At most one notification rather than exactly one, since a row may write the value that
        // the field already has.
        EXPECT_LE(afterWrite, 1);

        wrapper->Disconnect();
        // A disconnected wrapper reads 0 even though the setting keeps its value, such as 64 for
        // the controller number.
        EXPECT_EQ(0.0, wrapper->GetValue());
    }
}

TEST(MIDICCSettingWrappersTest, TheCurveIsReadAsItsEnumerationFromEveryChange)
{
    CMIDICCSetting setting;
    CCurveWrapper wrapper(&setting, &IMIDICCSetting::GetCurve, &IMIDICCSetting::SetCurve, nullptr, nullptr,
                          &setting.GetChangeEvent());
    CCountingListener changed(wrapper.GetValueChangedEvent());
    EXPECT_EQ(static_cast<double>(Zolva::DataModel::ResponseCurveLinear), wrapper.GetValue());
    // The change is made on the setting itself, past the wrapper, which has to pass on the
    // setting's event and read the new curve.
    setting.SetCurve(Zolva::DataModel::ResponseCurveExp3);
    EXPECT_EQ(1, changed.Count());
    EXPECT_EQ(12.0, wrapper.GetValue());
}

} // namespace
