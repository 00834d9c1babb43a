/*
 * Checks the objects that a skin model publishes beside a registered one, such as "gain.max"
 * beside "gain". A test registers a source, looks up a derived id in some interface and changes
 * source or derived object to see the effect on the other. Registration publishes the ids, but the
 * wrapper behind one is made at the first fitting look-up, or when the id is stored as persistent
 * or exposed. Wrappers listen to their source, so it must outlive them: sources are declared
 * before the model or handed over to it with a last argument of true.
 */
#include "Zolva/SkinEngine/Model/CSkinModel.h"

#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCustomProperty.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurface.h"
#include "Zolva/SkinEngine/Model/SkinModelTestSupport.h"
#include "Zolva/SkinEngine/Objects/CSkinModelExposure.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace ZolvaTest;
using Zolva::AppEngine::CSkinModelExposure;
using Zolva::CoreUtilities::CMemMessageLog;

// A model parameter named Gain from -40 to +40 dB, default 0.
void SetUpGain(Objects::CCaptureParam& gain)
{
    Objects::CParamInfo& info = gain.GetParamInfo();
    // The name is "Gain" while the tests register the parameter as "gain". The difference in case
    // shows whether a derived name was built from the descriptor or from the id.
    info.SetName("Gain");
    info.SetUnit("dB");
    info.SetMin(-40);
    info.SetMax(40);
    info.SetDefaultValue(0);
}

const Objects::IConstParamInfo& InfoOf(ISkinModel& model, const char* id)
{
    // The read-only interface is asked for because writable and read-only derived parameters both
    // have it. The id must belong to a published parameter, as the descriptor is taken straight
    // from the object found.
    Objects::IConstCaptureParam* param = FindFace<Objects::IConstCaptureParam>(model, id);
    EXPECT_NE(nullptr, param) << id;
    return param->GetInfo();
}

TEST(CSkinModelDerivedObjects, AModelParameterPublishesItsDerivedObjectsInOrder)
{
    Objects::CCaptureParam gain;
    SetUpGain(gain);
    CSkinModel model(nullptr, nullptr, nullptr);
    // The recorder is attached before the parameter is added, so it sees the ids in the order of
    // their publication.
    CAddedIds added(model);
    ASSERT_TRUE(model.AddParam("gain", &gain, nullptr, false));
    // The source comes first and its own change event last. In between, each derived value is
    // followed directly by its change event, while "gain.info" has none.
    const std::vector<std::string> expected = {
        "gain",
        "gain.info",
        "gain.default", "gain.default.value_changed",
        "gain.min", "gain.min.value_changed",
        "gain.max", "gain.max.value_changed",
        "gain.unit", "gain.unit.value_changed",
        "gain.name", "gain.name.value_changed",
        "gain.capturing", "gain.capturing.value_changed",
        "gain.value_changed"};
    EXPECT_EQ(expected, added.Get());

    // Derived names put a word after a prefix. For default, min, max and unit the prefix is the
    // descriptor's name, "Gain"; for capturing it is the id, "gain".
    EXPECT_STREQ("Gain Default", InfoOf(model, "gain.default").GetName());
    EXPECT_STREQ("Gain Min", InfoOf(model, "gain.min").GetName());
    EXPECT_STREQ("Gain Max", InfoOf(model, "gain.max").GetName());
    EXPECT_STREQ("gain Capturing", InfoOf(model, "gain.capturing").GetName());
    EXPECT_STREQ("Gain Unit", FindFace<Objects::IConstCaptureString>(model, "gain.unit")->GetInfo().GetName());
    EXPECT_STREQ("dB", FindFace<Objects::IConstCaptureString>(model, "gain.unit")->GetInfo().GetDefaultValue());
    EXPECT_STREQ("Gain", FindFace<Objects::IConstCaptureString>(model, "gain.name")->GetInfo().GetDefaultValue());
    // The published event is the parameter's own event object, not a relay, so the addresses
    // match.
    EXPECT_EQ(&gain.GetValueChangedEvent(), FindFace<Zolva::Core::IEventProvider>(model, "gain.value_changed"));
    // Derived objects have no derived objects of their own but their change event.
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("gain.max.max"));
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("gain.info.value_changed"));
}

TEST(CSkinModelDerivedObjects, OnlyTheRequiredDerivedObjectsAreMade)
{
    CSkinModelExposure required;
    // A list of required ids limits what is made. The source is published though the list does not
    // name it, and "gain.max" does not bring "gain.max.value_changed" along. What is left out is
    // no failure, so AddParam still returns true.
    required.Add("gain.max");
    Objects::CCaptureParam gain;
    SetUpGain(gain);
    CSkinModel model(nullptr, nullptr, nullptr);
    CAddedIds added(model);
    EXPECT_TRUE(model.AddParam("gain", &gain, &required, false));
    // The outer parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<std::string>{"gain", "gain.max"}), added.Get());
}

TEST(CSkinModelDerivedObjects, WritingAWritableDerivedObjectChangesTheParameter)
{
    Objects::CCaptureParam gain;
    SetUpGain(gain);
    CSkinModel model(nullptr, nullptr, nullptr);
    ASSERT_TRUE(model.AddParam("gain", &gain, nullptr, false));
    // One counter is hung on each of the five derived change events, to show how far a single
    // write spreads.
    CNotifications defaultChanged(*FindFace<Zolva::Core::IEventProvider>(model, "gain.default.value_changed"));
    CNotifications minChanged(*FindFace<Zolva::Core::IEventProvider>(model, "gain.min.value_changed"));
    CNotifications maxChanged(*FindFace<Zolva::Core::IEventProvider>(model, "gain.max.value_changed"));
    CNotifications unitChanged(*FindFace<Zolva::Core::IEventProvider>(model, "gain.unit.value_changed"));
    CNotifications nameChanged(*FindFace<Zolva::Core::IEventProvider>(model, "gain.name.value_changed"));

    Objects::ICaptureParam* max = FindFace<Objects::ICaptureParam>(model, "gain.max");
    ASSERT_NE(nullptr, max);
    // The writable range is every double; the default is the value at creation.
    EXPECT_EQ(-std::numeric_limits<double>::max(), max->GetInfo().GetMin());
    EXPECT_EQ(std::numeric_limits<double>::max(), max->GetInfo().GetMax());
    EXPECT_EQ(40.0, max->GetInfo().GetDefaultValue());
    EXPECT_EQ(-40.0, InfoOf(model, "gain.min").GetDefaultValue());

    // The write passes through the wrapper into the parameter's descriptor, whose maximum goes
    // from 40 to 12, and the wrapper then answers the new value.
    max->SetValue(12);
    EXPECT_EQ(12.0, gain.GetInfo().GetMax());
    EXPECT_EQ(12.0, max->GetValue());
    // Only the maximum was written, yet each of the five events fired once. A listener therefore
    // cannot conclude from the event that its own value has changed.
    for (const CNotifications* changed : {&defaultChanged, &minChanged, &maxChanged, &unitChanged, &nameChanged})
        EXPECT_EQ(1, changed->Count());

    Objects::ICaptureString* name = FindFace<Objects::ICaptureString>(model, "gain.name");
    ASSERT_NE(nullptr, name);
    name->SetValue("Level");
    EXPECT_STREQ("Level", gain.GetInfo().GetName());
    // Renaming changes the descriptor's name only. The object stays under the id "gain", and no
    // object appears under "Level".
    EXPECT_NE(nullptr, model.GetAllObjects().Find("gain"));
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("Level"));
    // The name object's own descriptor was made from the old name.
    EXPECT_STREQ("Gain Name", name->GetInfo().GetName());

    FindFace<Objects::ICaptureString>(model, "gain.unit")->SetValue("%");
    EXPECT_STREQ("%", gain.GetInfo().GetUnit());
    FindFace<Objects::ICaptureParam>(model, "gain.default")->SetValue(-6);
    EXPECT_EQ(-6.0, gain.GetInfo().GetDefaultValue());
    // Unclamped: the wrapper's own range does not limit what reaches the descriptor.
    FindFace<Objects::ICaptureParam>(model, "gain.min")->SetValue(-1000);
    EXPECT_EQ(-1000.0, gain.GetInfo().GetMin());
}

TEST(CSkinModelDerivedObjects, ReadOnlyDerivedObjectsShowTheBoundsAsOnePointRanges)
{
    Objects::CCaptureParam gain;
    SetUpGain(gain);
    CSkinModel model(nullptr, nullptr, nullptr);
    // The source is a writable CCaptureParam, but adding it through AddConstParam gives its
    // derived objects no writable interface.
    ASSERT_TRUE(model.AddConstParam("gain", &gain, nullptr, false));
    struct Case
    {
        const char* id;
        // The bounds are shown with a range of one point: "gain.min" has value, minimum, maximum
        // and default all at -40. "gain.default" instead keeps the source's range, so it shows 0
        // within -40 to 40.
        double value, min, max, defaultValue;
    } cases[] = {{"gain.min", -40, -40, -40, -40}, {"gain.max", 40, 40, 40, 40}, {"gain.default", 0, -40, 40, 0}};
    for (const Case& c : cases)
    {
        Objects::IConstCaptureParam* param = FindFace<Objects::IConstCaptureParam>(model, c.id);
        ASSERT_NE(nullptr, param) << c.id;
        EXPECT_EQ(c.value, param->GetValue()) << c.id;
        EXPECT_EQ(c.min, param->GetInfo().GetMin()) << c.id;
        EXPECT_EQ(c.max, param->GetInfo().GetMax()) << c.id;
        EXPECT_EQ(c.defaultValue, param->GetInfo().GetDefaultValue()) << c.id;
        EXPECT_EQ(nullptr, FindFace<Objects::ICaptureParam>(model, c.id)) << c.id;
    }
    for (const char* id : {"gain.unit", "gain.name"})
    {
        EXPECT_NE(nullptr, FindFace<Objects::IConstCaptureString>(model, id)) << id;
        EXPECT_EQ(nullptr, FindFace<Objects::ICaptureString>(model, id)) << id;
    }
    // Read-only values follow the descriptor.
    gain.GetParamInfo().SetMax(20);
    EXPECT_EQ(20.0, FindFace<Objects::IConstCaptureParam>(model, "gain.max")->GetValue());
}

TEST(CSkinModelDerivedObjects, OnlyAddParamOfAModelParameterAsksForTheWritableSet)
{
    CTestConnectedParam connected;
    CTestParamProxy proxy;
    CSkinModel model(nullptr, nullptr, nullptr);
    ASSERT_TRUE(model.AddConnectedParam("connected", &connected, nullptr, false));
    ASSERT_TRUE(model.AddParamMTProxy("proxy", &proxy, nullptr, false));
    // These two sources are not added as const, and still their maximum is found only through the
    // read-only interface.
    for (const char* id : {"connected.max", "proxy.max"})
    {
        EXPECT_NE(nullptr, FindFace<Objects::IConstCaptureParam>(model, id)) << id;
        EXPECT_EQ(nullptr, FindFace<Objects::ICaptureParam>(model, id)) << id;
    }
}

TEST(CSkinModelDerivedObjects, AnObjectUnderAFutureDerivedIdKeepsIt)
{
    CMemMessageLog log;
    Objects::CCaptureParam other, gain;
    CSkinModel model(nullptr, nullptr, &log);
    // An unrelated parameter takes the id "gain.max" before "gain" is registered.
    ASSERT_TRUE(model.AddConstParam("gain.max", &other, nullptr, false));
    SetUpGain(gain);
    // False here means incomplete, not refused: the source and its other derived objects are
    // published, and the earlier owner of "gain.max" keeps the id. A caller must not take the
    // result to mean that "gain" is absent.
    EXPECT_FALSE(model.AddParam("gain", &gain, nullptr, false));
    EXPECT_EQ(&other, FindFace<Objects::IConstCaptureParam>(model, "gain.max"));
    for (const char* id : {"gain", "gain.info", "gain.min", "gain.default", "gain.unit", "gain.name", "gain.capturing",
                           "gain.value_changed"})
        EXPECT_NE(nullptr, model.GetAllObjects().Find(id)) << id;
    EXPECT_EQ(1, log.GetMessageCount());
    // Clearing deletes the refused wrapper's neighbours only once (checked by the sanitiser build).
    model.Clear();
}

TEST(CSkinModelDerivedObjects, ATakenSourceIdMakesNoDerivedObject)
{
    Objects::CCaptureParam first, second;
    CSkinModel model(nullptr, nullptr, nullptr);
    ASSERT_TRUE(model.AddConstParam("a", &first, nullptr, false));
    // Frees one derived id of the first source. If the refused second registration went on to
    // derived objects, "a.min" would have room and would show up in the recorded ids.
    model.RemoveObject("a.min");
    CAddedIds added(model);
    // A taken source id stops the registration before anything is published, unlike a taken
    // derived id, which costs only that one object of a parameter.
    EXPECT_FALSE(model.AddConstParam("a", &second, nullptr, false));
    EXPECT_TRUE(added.Get().empty());
}

TEST(CSkinModelDerivedObjects, InfoObjectsAreTheLiveDescriptors)
{
    Objects::CCaptureParam gain;
    Objects::CCaptureCurve curve;
    Objects::CCaptureSurface surface;
    CSkinModel model(nullptr, nullptr, nullptr);
    ASSERT_TRUE(model.AddParam("gain", &gain, nullptr, false));
    ASSERT_TRUE(model.AddCurve("curve", &curve, nullptr, false));
    ASSERT_TRUE(model.AddConstSurface("surface", &surface, nullptr, false));

    // The addresses are compared because the info id must give the source's own descriptor and not
    // a copy. That is why the maximum of 7 set on the parameter shows through it at once.
    EXPECT_EQ(&gain.GetInfo(), FindFace<Objects::IConstParamInfo>(model, "gain.info"));
    gain.GetParamInfo().SetMax(7);
    EXPECT_EQ(7.0, FindFace<Objects::IConstParamInfo>(model, "gain.info")->GetMax());
    // A curve publishes one descriptor for each axis, again the live ones; a surface has "z_info"
    // as well.
    EXPECT_EQ(&curve.GetInfo().GetXInfo(), FindFace<Objects::IConstParamInfo>(model, "curve.x_info"));
    EXPECT_EQ(&curve.GetInfo().GetYInfo(), FindFace<Objects::IConstParamInfo>(model, "curve.y_info"));
    EXPECT_EQ(&surface.GetInfo().GetZInfo(), FindFace<Objects::IConstParamInfo>(model, "surface.z_info"));
    EXPECT_NE(nullptr, model.GetAllObjects().Find("curve.value_changed"));
    EXPECT_NE(nullptr, model.GetAllObjects().Find("surface.value_changed"));
}

TEST(CSkinModelDerivedObjects, AFailedXInfoStopsTheCurveButAnUnrequiredOneDoesNot)
{
    Zolva::Core::CEventProvider taken;
    Objects::CCaptureCurve curve, other;
    CSkinModel model(nullptr, nullptr, nullptr);
    // The id is taken by an event, an object of another kind altogether. Ids are shared by the
    // kinds, so this still blocks the curve's descriptor.
    ASSERT_TRUE(model.AddEvent("curve.x_info", &taken, nullptr, false));
    // The curve itself stays published, but the registration ends at the failed "x_info", so the
    // later "y_info" and "value_changed" are missing. A parameter, by contrast, goes on past a
    // derived id that is taken.
    EXPECT_FALSE(model.AddCurve("curve", &curve, nullptr, false));
    EXPECT_NE(nullptr, model.GetAllObjects().Find("curve"));
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("curve.y_info"));
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("curve.value_changed"));

    CSkinModelExposure required;
    // Only "y_info" is required, so "x_info" is passed over. Being left out does not count as
    // failing and does not stop what follows it.
    required.Add("other.y_info");
    EXPECT_TRUE(model.AddCurve("other", &other, &required, false));
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("other.x_info"));
    EXPECT_NE(nullptr, model.GetAllObjects().Find("other.y_info"));
}

TEST(CSkinModelDerivedObjects, CapturingFollowsTheSourcesGesture)
{
    Objects::CCaptureParam gain;
    Objects::CCaptureString text;
    CSkinModel model(nullptr, nullptr, nullptr);
    ASSERT_TRUE(model.AddParam("gain", &gain, nullptr, false));
    ASSERT_TRUE(model.AddString("text", &text, nullptr, false));
    Objects::IConstCaptureParam* capturing = FindFace<Objects::IConstCaptureParam>(model, "gain.capturing");
    ASSERT_NE(nullptr, capturing);
    EXPECT_EQ(0, capturing->GetInfo().GetType());
    EXPECT_EQ(1.0, capturing->GetInfo().GetMax());
    CNotifications changed(capturing->GetValueChangedEvent());
    EXPECT_EQ(0.0, capturing->GetValue());
    // The value follows the gesture from 0 to 1 and back to 0, with one notification at the start
    // and one at the end.
    gain.BeginCapture();
    EXPECT_EQ(1.0, capturing->GetValue());
    gain.EndCapture();
    EXPECT_EQ(0.0, capturing->GetValue());
    EXPECT_EQ(2, changed.Count());

    Objects::IConstCaptureParam* textCapturing = FindFace<Objects::IConstCaptureParam>(model, "text.capturing");
    ASSERT_NE(nullptr, textCapturing);
    text.BeginCapture();
    EXPECT_EQ(1.0, textCapturing->GetValue());
    // Each source has a capturing object of its own, so a gesture on the text leaves the
    // parameter's at 0.
    EXPECT_EQ(0.0, capturing->GetValue());
    text.EndCapture();
}

TEST(CSkinModelDerivedObjects, LengthCountsBytes)
{
    Objects::CCaptureString text;
    text.GetStringInfo().SetName("Title");
    CSkinModel model(nullptr, nullptr, nullptr);
    ASSERT_TRUE(model.AddString("text", &text, nullptr, false));
    Objects::IConstCaptureParam* length = FindFace<Objects::IConstCaptureParam>(model, "text.length");
    ASSERT_NE(nullptr, length);
    EXPECT_STREQ("Title Length", length->GetInfo().GetName());
    EXPECT_EQ(1e16, length->GetInfo().GetMax());
    CNotifications changed(length->GetValueChangedEvent());
    struct Case
    {
        const char* text;
        // The bytes C3 A9 are one accented letter in UTF-8 and count 2, so "caf" plus that letter
        // gives 3 + 2 = 5. A null text counts 0.
        double length;
    } cases[] = {{"", 0}, {"abc", 3}, {"\xC3\xA9", 2}, {"caf\xC3\xA9", 5}, {nullptr, 0}};
    for (const Case& c : cases)
    {
        text.SetValue(c.text);
        EXPECT_EQ(c.length, length->GetValue()) << (c.text ? c.text : "null");
    }
    // The lengths run 0, 3, 2, 5, 0. Only a lower bound is checked, so the exact number of
    // notifications is left open.
    EXPECT_GE(changed.Count(), 3);
}

TEST(CSkinModelDerivedObjects, RunningNotifiesWhenTheOutermostRunStartsAndEnds)
{
    Objects::CAction action;
    CSkinModel model(nullptr, nullptr, nullptr);
    ASSERT_TRUE(model.AddAction("save", &action, nullptr, false));
    Objects::IConstCaptureParam* running = FindFace<Objects::IConstCaptureParam>(model, "save.running");
    ASSERT_NE(nullptr, running);
    EXPECT_STREQ("save Running", running->GetInfo().GetName());
    EXPECT_NE(nullptr, model.GetAllObjects().Find("save.running.value_changed"));
    CNotifications changed(running->GetValueChangedEvent());

    std::vector<double> seen;
    int depth = 0;
    // The command runs its own action again until it is three deep, noting the running value at
    // each level.
    CFunctionCommand body([&] {
        seen.push_back(running->GetValue());
        if (++depth < 3)
            action.Execute();
    });
    action.SetCommand(&body, false);
    action.Execute();
    // The value is a flag and not a depth: it reads 1 at each of the three levels, and the inner
    // runs neither raise it further nor reset it on their way out.
    EXPECT_EQ((std::vector<double>{1, 1, 1}), seen);
    EXPECT_EQ(0.0, running->GetValue());
    // Three nested runs give two notifications, one as the outermost starts and one as it ends.
    EXPECT_EQ(2, changed.Count());

    // Disabled: nothing runs, nothing changes.
    action.SetEnabled(false);
    action.Execute();
    EXPECT_EQ(2, changed.Count());
    // The command is declared after the action and is destroyed before it, so it is taken off
    // first.
    action.SetCommand(nullptr, false);
}

TEST(CSkinModelDerivedObjects, ClearDeletesDerivedWrappersBeforeTheirSource)
{
    // Reports from its destructor whether anything still listens to it. The body of a derived
    // destructor runs before the base class is torn down, so the events still exist when they are
    // asked.
    struct CWatchedString : Objects::CCaptureString
    {
        bool* m_pListenedAtDeletion;
        ~CWatchedString() override
        {
            *m_pListenedAtDeletion =
                dynamic_cast<Zolva::Core::CEventProvider&>(GetValueChangedEvent()).HasListeners() ||
                dynamic_cast<Zolva::Core::CEventProvider&>(GetBeginCaptureEvent()).HasListeners();
        }
    };
    // Starts as true, so the test also fails if the string is never deleted.
    bool listened = true;
    CWatchedString* text = new CWatchedString;
    text->m_pListenedAtDeletion = &listened;
    {
        CSkinModel model(nullptr, nullptr, nullptr);
        ASSERT_TRUE(model.AddString("text", text, nullptr, true));
        // The look-ups matter beyond their null checks: they make the wrappers. Without them
        // nothing would listen to the string, and the order of deletion would not be tested.
        ASSERT_NE(nullptr, FindFace<Objects::IConstCaptureParam>(model, "text.length"));
        ASSERT_NE(nullptr, FindFace<Objects::IConstCaptureParam>(model, "text.capturing"));
        model.Clear();
    }
    EXPECT_FALSE(listened);
}

// Whether anything listens to an event (a derived object's wrapper listens to its source from the time it is made).
bool IsListened(Zolva::Core::IEventProvider& event)
{
    // The event must be a CEventProvider, as the sources' events here are; the cast of a reference
    // throws std::bad_cast for another type.
    return dynamic_cast<Zolva::Core::CEventProvider&>(event).HasListeners();
}

TEST(CSkinModelDerivedObjects, DerivedObjectsAreMadeOnFirstLookUpOfOneOfTheirInterfaces)
{
    Objects::CCaptureParam gain;
    SetUpGain(gain);
    Objects::CCaptureString text;
    CSkinModel model(nullptr, nullptr, nullptr);
    ASSERT_TRUE(model.AddParam("gain", &gain, nullptr, false));
    ASSERT_TRUE(model.AddString("text", &text, nullptr, false));
    // The ids are already published, but no wrapper exists yet, so the sources have no listeners.
    EXPECT_FALSE(IsListened(gain.GetBeginCaptureEvent()));
    EXPECT_FALSE(IsListened(text.GetValueChangedEvent()));

    // Interfaces that a derived object does not have answer null and make nothing, as a walk over every object
    // looking for one kind (refresh times, collections) does.
    for (const char* id : {"gain.max", "gain.unit", "gain.capturing", "gain.max.value_changed", "text.length"})
    {
        Zolva::Runtime::IDynamicObject* object = model.GetAllObjects().Find(id);
        ASSERT_NE(nullptr, object) << id;
        EXPECT_EQ(nullptr, object->GetObject(Zolva::AppEngine::TModelObjectKind<Zolva::Core::IRefreshTime>::GetId()));
        EXPECT_EQ(nullptr, object->GetObject("no such interface"));
        EXPECT_EQ(nullptr, object->GetObject(nullptr));
    }
    EXPECT_EQ(nullptr, FindFace<Objects::ICaptureParam>(model, "gain.capturing"));
    EXPECT_FALSE(IsListened(gain.GetBeginCaptureEvent()));
    EXPECT_FALSE(IsListened(text.GetValueChangedEvent()));

    // The change event of a derived id makes its object; a second look-up answers the same one.
    Zolva::Core::IEventProvider* maxChanged = FindFace<Zolva::Core::IEventProvider>(model, "gain.max.value_changed");
    ASSERT_NE(nullptr, maxChanged);
    Objects::ICaptureParam* max = FindFace<Objects::ICaptureParam>(model, "gain.max");
    ASSERT_NE(nullptr, max);
    // The event was asked for first and the parameter second. Matching addresses show that both
    // ids lead to one wrapper, whichever is looked up first.
    EXPECT_EQ(&max->GetValueChangedEvent(), maxChanged);
    // Pointers to two interfaces of one object may differ in address, so the writable one is
    // converted to the read-only type before the comparison.
    EXPECT_EQ(static_cast<Objects::IConstCaptureParam*>(max), FindFace<Objects::IConstCaptureParam>(model, "gain.max"));
    EXPECT_EQ(max, FindFace<Objects::ICaptureParam>(model, "gain.max"));

    Zolva::Core::IEventProvider* capturingChanged =
        FindFace<Zolva::Core::IEventProvider>(model, "gain.capturing.value_changed");
    ASSERT_NE(nullptr, capturingChanged);
    EXPECT_TRUE(IsListened(gain.GetBeginCaptureEvent()));
    EXPECT_EQ(&FindFace<Objects::IConstCaptureParam>(model, "gain.capturing")->GetValueChangedEvent(), capturingChanged);
    EXPECT_NE(nullptr, FindFace<Objects::IConstCaptureParam>(model, "text.length"));
    EXPECT_TRUE(IsListened(text.GetValueChangedEvent()));
    // Looking up "text.length" made that wrapper alone, which listens to value changes.
    // "text.capturing" has not been made, so the gesture event is still without a listener.
    EXPECT_FALSE(IsListened(text.GetBeginCaptureEvent()));
}

TEST(CSkinModelDerivedObjects, ADerivedObjectMadeLateShowsItsSourceAsItWasWhenRegistered)
{
    Objects::CCaptureParam gain;
    SetUpGain(gain);
    gain.GetParamInfo().SetComment("Output gain");
    Objects::CCaptureString text;
    text.GetStringInfo().SetName("Title");
    CSkinModel model(nullptr, nullptr, nullptr);
    ASSERT_TRUE(model.AddParam("gain", &gain, nullptr, false));
    ASSERT_TRUE(model.AddString("text", &text, nullptr, false));

    // The source is changed after registration but before the first look-up. Each field gets a
    // value other than the registered one, so the checks below show which moment a wrapper reads
    // from.
    Objects::CParamInfo& info = gain.GetParamInfo();
    info.SetName("Level");
    info.SetUnit("%");
    info.SetComment("changed");
    info.SetMin(-10);
    info.SetMax(10);
    info.SetDefaultValue(3);
    text.GetStringInfo().SetName("Other");

    // Descriptors from the registration, values live.
    struct Case
    {
        const char* id;
        const char* name;
        // For "gain.max" the default is 40, the maximum at registration, while the value is 10,
        // the maximum now. Name, unit and comment also come from the registration.
        double defaultValue;
        double value;
    } cases[] = {{"gain.default", "Gain Default", 0, 3}, {"gain.min", "Gain Min", -40, -10},
                 {"gain.max", "Gain Max", 40, 10}};
    for (const Case& c : cases)
    {
        Objects::ICaptureParam* param = FindFace<Objects::ICaptureParam>(model, c.id);
        ASSERT_NE(nullptr, param) << c.id;
        EXPECT_STREQ(c.name, param->GetInfo().GetName()) << c.id;
        EXPECT_STREQ("dB", param->GetInfo().GetUnit()) << c.id;
        EXPECT_STREQ("Output gain", param->GetInfo().GetComment()) << c.id;
        EXPECT_EQ(c.defaultValue, param->GetInfo().GetDefaultValue()) << c.id;
        EXPECT_EQ(-std::numeric_limits<double>::max(), param->GetInfo().GetMin()) << c.id;
        EXPECT_EQ(c.value, param->GetValue()) << c.id;
    }
    Objects::ICaptureString* unit = FindFace<Objects::ICaptureString>(model, "gain.unit");
    ASSERT_NE(nullptr, unit);
    EXPECT_STREQ("Gain Unit", unit->GetInfo().GetName());
    EXPECT_STREQ("dB", unit->GetInfo().GetDefaultValue());
    EXPECT_STREQ("%", unit->GetValue());
    Objects::ICaptureString* name = FindFace<Objects::ICaptureString>(model, "gain.name");
    ASSERT_NE(nullptr, name);
    EXPECT_STREQ("Gain Name", name->GetInfo().GetName());
    EXPECT_STREQ("Gain", name->GetInfo().GetDefaultValue());
    EXPECT_STREQ("Level", name->GetValue());
    EXPECT_STREQ("Title Length", InfoOf(model, "text.length").GetName());
    EXPECT_STREQ("gain Capturing", InfoOf(model, "gain.capturing").GetName());

    // Made late, they follow the source from then on.
    CNotifications maxChanged(FindFace<Objects::ICaptureParam>(model, "gain.max")->GetValueChangedEvent());
    info.SetMax(20);
    EXPECT_EQ(1, maxChanged.Count());
    EXPECT_EQ(20.0, FindFace<Objects::ICaptureParam>(model, "gain.max")->GetValue());
}

TEST(CSkinModelDerivedObjects, StoringADerivedObjectAsPersistentOrExposedMakesItAtOnce)
{
    Objects::CCaptureParam gain;
    Objects::CCaptureString text;
    CSkinModel model(nullptr, nullptr, nullptr);
    ASSERT_TRUE(model.AddParam("gain", &gain, nullptr, false));
    ASSERT_TRUE(model.AddString("text", &text, nullptr, false));
    // Only the change event is exposed, but it belongs to the capturing wrapper, so that wrapper
    // is made and starts to listen to the gesture. The string's wrappers stay unmade.
    ASSERT_TRUE(model.AddExposed("gain.capturing.value_changed", nullptr));
    EXPECT_TRUE(IsListened(gain.GetBeginCaptureEvent()));
    EXPECT_FALSE(IsListened(text.GetValueChangedEvent()));
    ASSERT_TRUE(model.AddPersistent("text.length", nullptr, false));
    EXPECT_TRUE(IsListened(text.GetValueChangedEvent()));
    ASSERT_TRUE(model.AddExposed("gain.max", nullptr));
    // The stored objects are the published ones.
    EXPECT_EQ(model.GetAllObjects().Find("gain.max"), model.GetExposedObjects().Find("gain.max"));
    EXPECT_EQ(model.GetAllObjects().Find("text.length"), model.GetPersistentObjects().Find("text.length"));

    // A removed object that was never made has no change commands to take off; one that was made has them taken
    // off.
    {
        CNotifications persistentChanged(model.GetPersistentChangedEvent());
        // The persistent object is the length, not the string. The new text changes the length to
        // 3, and that raises the model's persistent event.
        text.SetValue("abc");
        EXPECT_GE(persistentChanged.Count(), 1);
    }
    // "gain.min" has not been looked up or stored, so this removes an object whose wrapper was
    // never made, while "text.length" has one with commands attached.
    model.RemoveObject("gain.min");
    model.RemoveObject("text.length");
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("gain.min"));
    EXPECT_EQ(nullptr, model.GetPersistentObjects().Find("text.length"));
    CNotifications persistentChanged(model.GetPersistentChangedEvent());
    // The length would go from 3 to 4 here, so a command left behind by the removed object would
    // be counted.
    text.SetValue("abcd");
    EXPECT_EQ(0, persistentChanged.Count());
}

TEST(CSkinModelDerivedObjects, ObjectsMadeLateGoAfterWhatWasAdoptedLaterAndBeforeTheirSource)
{
    bool listened = true;
    struct CWatchedParam : Objects::CCaptureParam
    {
        bool* m_pListenedAtDeletion = nullptr;
        ~CWatchedParam() override
        {
            *m_pListenedAtDeletion = IsListened(GetBeginCaptureEvent()) || IsListened(GetEndCaptureEvent());
        }
    };
    // Adopted after the parameter, made before the late wrappers: it reads them when it goes.
    struct CReader : Zolva::Core::IDestroy
    {
        Objects::ICaptureParam* max = nullptr;
        Objects::IConstCaptureParam* capturing = nullptr;
        std::vector<double>* out = nullptr;
        // Reads both wrappers while being destroyed, which works only if they are still alive at
        // that point.
        ~CReader() override { *out = {max->GetValue(), capturing->GetValue()}; }
    };
    std::vector<double> seen;
    CWatchedParam* gain = new CWatchedParam;
    gain->m_pListenedAtDeletion = &listened;
    gain->GetParamInfo().SetMax(4);
    {
        CSkinModel model(nullptr, nullptr, nullptr);
        ASSERT_TRUE(model.AddParam("gain", gain, nullptr, true));
        CReader* reader = new CReader;
        reader->out = &seen;
        // The reader is adopted first and the wrappers are made by the look-ups after it. Deleting
        // simply in reverse order of creation would remove the wrappers before the reader, which
        // would then read deleted objects.
        model.AdoptObject(reader);
        reader->max = FindFace<Objects::ICaptureParam>(model, "gain.max");
        reader->capturing = FindFace<Objects::IConstCaptureParam>(model, "gain.capturing");
        ASSERT_NE(nullptr, reader->max);
        ASSERT_NE(nullptr, reader->capturing);
        ASSERT_NE(nullptr, FindFace<Objects::ICaptureString>(model, "gain.name"));
    }
    // The values 4, the maximum set above, and 0, no gesture, show that the reader went while the
    // wrappers still answered. With the flag below, the order is reader, wrappers, parameter.
    EXPECT_EQ((std::vector<double>{4, 0}), seen);
    EXPECT_FALSE(listened);
}

TEST(CSkinModelDerivedObjects, KindsWithOnlyAChangeEvent)
{
    Objects::CCaptureCustomProperty property;
    CTestCollection list;
    CSkinModel model(nullptr, nullptr, nullptr);
    CAddedIds added(model);
    ASSERT_TRUE(model.AddProperty("look", &property, nullptr, false));
    ASSERT_TRUE(model.AddConstCollection("list", &list, nullptr, false));
    // The property gets nothing but its change event, and the collection no derived object at all.
    EXPECT_EQ((std::vector<std::string>{"look", "look.value_changed", "list"}), added.Get());
    EXPECT_NE(nullptr, FindFace<Objects::ICaptureCustomProperty>(model, "look"));
    // Added as const, the collection is not offered through the writable interface.
    EXPECT_EQ(nullptr, FindFace<Zolva::DataModel::ICollection>(model, "list"));
}

} // namespace
