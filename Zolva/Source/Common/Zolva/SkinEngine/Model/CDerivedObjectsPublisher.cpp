#include "Zolva/SkinEngine/Model/CDerivedObjectsPublisher.h"

#include "Zolva/Core/CoreUtilities/TDestroyAdapter.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/Descriptors/CStringInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IParamInfo.h"
#include "Zolva/DataModel/TCaptureValueWrapper.h"
#include "Zolva/DataModel/TConstCaptureValueWrapper.h"
#include "Zolva/SkinEngine/Model/CDeferredDerivedObject.h"
#include "Zolva/SkinEngine/Model/CEventProvidersMux.h"
#include "Zolva/SkinEngine/Model/CJoinedText.h"
#include "Zolva/SkinEngine/Model/CStringLength.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"
#include "Zolva/SkinEngine/Objects/TSingleFaceObject.h"

#include <cstring>
#include <limits>

namespace Zolva {
namespace AppEngine {

using DataModel::IConstObjectInfo;
using DataModel::IObjectInfo;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::CStringInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IConstStringInfo;
using DataModel::Objects::IParamInfo;

namespace {

// The read-only and writable wrappers of the derived objects. Their events are the sources' own providers.
typedef DataModel::TConstCaptureValueWrapper<IConstParamInfo, IConstParamInfo, CParamInfo, double,
                                             Core::IEventProvider>
    CDerivedConstRangeValue;
// The getter goes through the const interface and the setter through IParamInfo, so writing to
// such a derived object changes the source parameter's descriptor itself.
typedef DataModel::TCaptureValueWrapper<IParamInfo, IConstParamInfo, CParamInfo, double, double, Core::IEventProvider>
    CDerivedRangeValue;
typedef DataModel::TConstCaptureValueWrapper<IConstParamInfo, IConstStringInfo, CStringInfo, const char*,
                                             Core::IEventProvider>
    CDerivedConstUnitText;
typedef DataModel::TCaptureValueWrapper<IParamInfo, IConstStringInfo, CStringInfo, const char*, const char*,
                                        Core::IEventProvider>
    CDerivedUnitText;
// The name is read through IConstObjectInfo, where the unit text above is read through
// IConstParamInfo, so the source pointer is cast to a different base when this wrapper is made.
typedef DataModel::TConstCaptureValueWrapper<IConstObjectInfo, IConstStringInfo, CStringInfo, const char*,
                                             Core::IEventProvider>
    CDerivedConstNameText;
typedef DataModel::TCaptureValueWrapper<IObjectInfo, IConstStringInfo, CStringInfo, const char*, const char*,
                                        Core::IEventProvider>
    CDerivedNameText;
// A bool getter published with a parameter descriptor, so that a live state can be looked up and
// listened to like any other parameter.
typedef DataModel::TConstCaptureValueWrapper<Core::IConstCapture, IConstParamInfo, CParamInfo, bool,
                                             Core::IEventProvider>
    CDerivedCapturingState;
typedef DataModel::TConstCaptureValueWrapper<DataModel::Objects::IConstAction, IConstParamInfo, CParamInfo, bool,
                                             Core::IEventProvider>
    CDerivedRunningState;
// The wrapper reads a CStringLength helper and not the string itself, so the helper has to live as
// long as the wrapper does.
typedef DataModel::TConstCaptureValueWrapper<CStringLength, IConstParamInfo, CParamInfo, int, Core::IEventProvider>
    CDerivedStringLength;

// The range of the writable ".default", ".min" and ".max": every double.
const double kDerivedValueLowest = -std::numeric_limits<double>::max();
// numeric_limits<double>::min() is the smallest positive normal value, not the most negative one,
// which is why the lowest bound is the negated maximum.
const double kDerivedValueHighest = std::numeric_limits<double>::max();

// Adds one interface of the object to the dynamic object, under the id that TModelObjectKind gives
// for that interface.
template <class I, class O>
void AddDerivedObjectFace(Runtime::CDynamicObject& published, O* object)
{
    Runtime::TDynamicInterface<I>::AddTo(published, TModelObjectKind<I>::GetId(), static_cast<I*>(object), false);
}

// A derived parameter: its value-changed face and read-only face, and the writable one when it has it.
template <class W>
Runtime::CDynamicObject* PublishDerivedParam(W* wrapper)
{
    // A read-only wrapper adds two faces and a writable one three, so three is the most that is
    // added here.
    Runtime::CDynamicObject* published = new Runtime::CDynamicObject(3);
    AddDerivedObjectFace<Core::IValueChangedEventProvider>(*published, wrapper);
    AddDerivedObjectFace<DataModel::Objects::IConstCaptureParam>(*published, wrapper);
    // Decided at compile time: for a read-only wrapper the branch is discarded, so the cast to
    // ICaptureParam is not instantiated and cannot fail to compile.
    if constexpr (std::is_convertible<W*, DataModel::Objects::ICaptureParam*>::value)
        AddDerivedObjectFace<DataModel::Objects::ICaptureParam>(*published, wrapper);
    return published;
}

template <class W>
Runtime::CDynamicObject* PublishDerivedString(W* wrapper)
{
    Runtime::CDynamicObject* published = new Runtime::CDynamicObject(3);
    AddDerivedObjectFace<Core::IValueChangedEventProvider>(*published, wrapper);
    AddDerivedObjectFace<DataModel::Objects::IConstCaptureString>(*published, wrapper);
    if constexpr (std::is_convertible<W*, DataModel::Objects::ICaptureString*>::value)
        AddDerivedObjectFace<DataModel::Objects::ICaptureString>(*published, wrapper);
    return published;
}

// A derived id: the source's id followed by a suffix.
typedef CJoinedText CSkinModelDerivedId;

// The null test comes first, so Contains is not reached without a set. The full derived id is
// looked up, so "gain.min" can be required while "gain.default" is left out.
bool IsDerivedIdRequired(const CSkinModelDerivedId& derivedId, ISkinModelExposure* required)
{
    return !required || required->Contains(derivedId.GetString());
}

// `text` followed by `suffix`, built in one allocation.
Core::CCharString WithSuffix(const char* text, const char* suffix)
{
    // Both arguments must be non-null, as strlen reads them directly. For "Gain" and " Min" the
    // lengths are 4 and 4, so 8 characters are reserved before either part is appended.
    const int textLength = static_cast<int>(std::strlen(text));
    const int suffixLength = static_cast<int>(std::strlen(suffix));
    Core::CCharString joined;
    joined.Reserve(textLength + suffixLength);
    joined.AppendChars(text, textLength, false);
    joined.AppendChars(suffix, suffixLength, false);
    return joined;
}

// Accepts a null name, which WithSuffix does not: the result is then the suffix alone, such as "
// Unit" with its leading space.
Core::CCharString DerivedName(const char* name, const char* suffix)
{
    return WithSuffix(name ? name : "", suffix);
}

// The descriptor of a ".unit" or ".name" object.
void SetDerivedTextInfo(CStringInfo& info, const char* name, const char* suffix, const char* text)
{
    info.SetName(DerivedName(name, suffix).GetString());
    info.SetComment("");
    info.SetDefaultValue(text);
}

// The interfaces under which the derived objects answer (see PublishDerivedParam, PublishDerivedString).
const char* const* DeferredParamFaces()
{
    // The list ends with a null pointer, which marks its end for a reader that gets no count. It
    // is static, so the returned pointer stays valid after the call.
    static const char* const faces[] = {TModelObjectKind<Core::IValueChangedEventProvider>::GetId(),
                                        TModelObjectKind<DataModel::Objects::IConstCaptureParam>::GetId(),
                                        TModelObjectKind<DataModel::Objects::ICaptureParam>::GetId(), nullptr};
    return faces;
}

// For derived objects without a setter, here ".length" and ".capturing". Leaving out ICaptureParam
// matches PublishDerivedParam, which adds no writable face for their wrappers.
const char* const* DeferredConstParamFaces()
{
    static const char* const faces[] = {TModelObjectKind<Core::IValueChangedEventProvider>::GetId(),
                                        TModelObjectKind<DataModel::Objects::IConstCaptureParam>::GetId(), nullptr};
    return faces;
}

// Used for ".unit" and ".name" of a writable parameter, whose wrappers do have a setter.
const char* const* DeferredStringFaces()
{
    static const char* const faces[] = {TModelObjectKind<Core::IValueChangedEventProvider>::GetId(),
                                        TModelObjectKind<DataModel::Objects::IConstCaptureString>::GetId(),
                                        TModelObjectKind<DataModel::Objects::ICaptureString>::GetId(), nullptr};
    return faces;
}

const char* const* DeferredEventFaces()
{
    static const char* const faces[] = {TModelObjectKind<Core::IEventProvider>::GetId(), nullptr};
    return faces;
}

// The writable ".default", ".min" and ".max" of a parameter, by field.
struct SDeferredRangeField
{
    const char* suffix;
    const char* nameSuffix;
    double (IConstParamInfo::*getter)() const;
    void (IParamInfo::*setter)(double);
};

// Indexed by the distance from kDefaultField, so the rows must keep the order of kDefaultField,
// kMinField and kMaxField, and those enumerators must be consecutive. Reordering one side alone
// would bind ".min" to the wrong getter and setter.
const SDeferredRangeField kDeferredRangeFields[] = {
    {".default", " Default", &IConstParamInfo::GetDefaultValue, &IParamInfo::SetDefaultValue},
    {".min", " Min", &IConstParamInfo::GetMin, &IParamInfo::SetMin},
    {".max", " Max", &IConstParamInfo::GetMax, &IParamInfo::SetMax}};

// Fills the result for one field. The event pointer refers into the wrapper, so it is valid only
// while the wrapper lives. The destroy adapter lets wrappers of different types be held through
// the one IDestroy interface.
template <class W>
void SetDeferredMade(CDeferredDerivedObjects::SMade& made, W* wrapper, Runtime::CDynamicObject* published,
                     Core::IDestroy* auxiliary)
{
    made.published = published;
    made.valueChanged = &wrapper->GetValueChangedEvent();
    made.wrapper = new CoreUtilities::TDestroyAdapter<W>(wrapper);
    made.auxiliary = auxiliary;
}

// Makes a derived object exactly as the registration made it, from the sources and the descriptor kept then.
void MakeDeferredDerivedObject(CDeferredDerivedObjects& objects, CDeferredDerivedObjects::EField field,
                               CDeferredDerivedObjects::SMade& made)
{
    switch (field)
    {
    case CDeferredDerivedObjects::kDefaultField:
    case CDeferredDerivedObjects::kMinField:
    case CDeferredDerivedObjects::kMaxField:
    {
        // Two views of the same parameter are used: the wrapper reads and writes the live
        // descriptor, while the texts and defaults below come from the snapshot. A minimum changed
        // after registration therefore shows in the value but not in the derived descriptor's
        // default.
        CParamInfo& info = objects.GetParam()->GetParamInfo();
        const CParamInfo& registered = objects.GetParamSnapshot();
        // For kMinField the index is 1, which selects the ".min" row with GetMin, SetMin and "
        // Min".
        const SDeferredRangeField& range = kDeferredRangeFields[field - CDeferredDerivedObjects::kDefaultField];
        CDerivedRangeValue* wrapper = new CDerivedRangeValue(static_cast<IParamInfo*>(&info), range.getter,
                                                             range.setter, nullptr, nullptr, &info.GetEventProvider());
        CParamInfo& descriptor = wrapper->GetDescriptor();
        // The copy must come first, since it would overwrite the name, default and bounds set
        // after it.
        descriptor.CopyFrom(registered);
        descriptor.SetName(DerivedName(registered.GetName(), range.nameSuffix).GetString());
        // The default is the registered value of the very field that is wrapped. For a parameter
        // with range 0 to 100 and default 50, ".default" gets 50, ".min" gets 0 and ".max" gets
        // 100.
        descriptor.SetDefaultValue((registered.*range.getter)());
        // The bounds copied from the source are replaced, because the derived value is itself a
        // bound or default and may be set outside the source's registered range.
        descriptor.SetMin(kDerivedValueLowest);
        descriptor.SetMax(kDerivedValueHighest);
        SetDeferredMade(made, wrapper, PublishDerivedParam(wrapper), nullptr);
        break;
    }
    case CDeferredDerivedObjects::kUnitField:
    {
        CParamInfo& info = objects.GetParam()->GetParamInfo();
        const CParamInfo& registered = objects.GetParamSnapshot();
        CDerivedUnitText* wrapper = new CDerivedUnitText(static_cast<IParamInfo*>(&info), &IConstParamInfo::GetUnit,
                                                         &IParamInfo::SetUnit, nullptr, nullptr,
                                                         &info.GetEventProvider());
        // A parameter named "Gain" with unit "dB" gives a descriptor named "Gain Unit" whose
        // default text is "dB".
        SetDerivedTextInfo(wrapper->GetDescriptor(), registered.GetName(), " Unit", registered.GetUnit());
        SetDeferredMade(made, wrapper, PublishDerivedString(wrapper), nullptr);
        break;
    }
    case CDeferredDerivedObjects::kNameField:
    {
        CParamInfo& info = objects.GetParam()->GetParamInfo();
        const CParamInfo& registered = objects.GetParamSnapshot();
        CDerivedNameText* wrapper = new CDerivedNameText(static_cast<IObjectInfo*>(&info), &IConstObjectInfo::GetName,
                                                         &IObjectInfo::SetName, nullptr, nullptr,
                                                         &info.GetEventProvider());
        // The registered name serves twice: "Gain" gives the descriptor name "Gain Name" and the
        // default text "Gain".
        SetDerivedTextInfo(wrapper->GetDescriptor(), registered.GetName(), " Name", registered.GetName());
        SetDeferredMade(made, wrapper, PublishDerivedString(wrapper), nullptr);
        break;
    }
    case CDeferredDerivedObjects::kCapturingField:
    {
        Core::IConstCapture& source = *objects.GetCapture();
        // The captured state changes at both the begin and the end of a capture, but the wrapper
        // takes a single event provider, so the two events are merged first.
        CEventProvidersMux* mux = new CEventProvidersMux(source.GetBeginCaptureEvent(), source.GetEndCaptureEvent());
        CDerivedCapturingState* wrapper = new CDerivedCapturingState(&source, &Core::IConstCapture::IsCaptured, mux);
        // The name is built from the id, as a capture source offers no descriptor here: "gain"
        // becomes "gain Capturing".
        wrapper->GetDescriptor().CopyFrom(
            CParamInfo(0, 0, 1, 0, DerivedName(objects.GetId(), " Capturing").GetString(), "", ""));
        // The mux is handed over as the auxiliary object because the wrapper uses it as its event
        // provider, and so it must be deleted after the wrapper.
        SetDeferredMade(made, wrapper, PublishDerivedParam(wrapper),
                        new CoreUtilities::TDestroyAdapter<CEventProvidersMux>(mux));
        break;
    }
    case CDeferredDerivedObjects::kLengthField:
    {
        DataModel::Objects::IConstCaptureString& string = *objects.GetString();
        CStringLength* length = new CStringLength(string);
        // The value comes from the helper but the event from the string, so listeners are notified
        // on a change of text even when the new text has the same length.
        CDerivedStringLength* wrapper =
            new CDerivedStringLength(length, &CStringLength::GetLength, &string.GetValueChangedEvent());
        wrapper->GetDescriptor().CopyFrom(
            CParamInfo(2, 0, 1e16, 0, DerivedName(objects.GetStringName(), " Length").GetString(), "", ""));
        // The helper is the auxiliary here, with the same rule as the mux: the wrapper reads it
        // and has to be deleted first.
        SetDeferredMade(made, wrapper, PublishDerivedParam(wrapper),
                        new CoreUtilities::TDestroyAdapter<CStringLength>(length));
        break;
    }
    // Not a real field, so nothing is made and the result is left as it was. With no default
    // label, a compiler that checks enum switches can report a newly added field.
    case CDeferredDerivedObjects::kFieldCount:
        break;
    }
}

} // namespace

// The suffix lists mirror what the registration methods add. For "gain" as a parameter, 15 ids are
// prefetched, from "gain" itself to "gain.value_changed"; a string has 6. The required set is not
// consulted. A suffix added to the registration should be added here too, though omitting it costs
// only the prefetch.
void CDerivedObjectsPublisher::PrefetchRegistration(const char* id, bool parameter) const
{
    if (!id)
        return;
    static const char* const parameterSuffixes[] = {
        "", ".info", ".default", ".default.value_changed", ".min", ".min.value_changed", ".max",
        ".max.value_changed", ".unit", ".unit.value_changed", ".name", ".name.value_changed", ".capturing",
        ".capturing.value_changed", ".value_changed"};
    static const char* const stringSuffixes[] = {"", ".length", ".length.value_changed", ".capturing",
                                                 ".capturing.value_changed", ".value_changed"};
    if (parameter)
        for (const char* suffix : parameterSuffixes)
            m_AllObjects.Prefetch(CSkinModelDerivedId(id, suffix).GetString());
    else
        for (const char* suffix : stringSuffixes)
            m_AllObjects.Prefetch(CSkinModelDerivedId(id, suffix).GetString());
}

// The model adopts the record before anything is published through it, so callers have nothing to
// delete when a later step fails. They must still set the source that each published field reads.
CDeferredDerivedObjects* CDerivedObjectsPublisher::NewDeferredDerivedObjects(const char* id)
{
    CDeferredDerivedObjects* objects = new CDeferredDerivedObjects(&MakeDeferredDerivedObject, id);
    m_Model.AdoptObject(objects);
    return objects;
}

bool CDerivedObjectsPublisher::PublishDeferred(const char* derivedId, CDeferredDerivedObjects& objects,
                                               CDeferredDerivedObjects::EField field, const char* const* faces,
                                               ISkinModelExposure* required)
{
    // When the id is taken, the method stops before the event entry, so no ".value_changed" is
    // added for an object that was not published.
    if (!m_AllObjects.Add(derivedId, objects.NewStandIn(field, false, faces), true))
        return false;
    const CSkinModelDerivedId changedId(derivedId, ".value_changed");
    if (!IsDerivedIdRequired(changedId, required))
        return true;
    return m_AllObjects.Add(changedId.GetString(), objects.NewStandIn(field, true, DeferredEventFaces()), true);
}

bool CDerivedObjectsPublisher::PublishDerived(const char* derivedId, Runtime::CDynamicObject* published,
                                              Core::IDestroy* wrapper, Core::IDestroy* auxiliary,
                                              Core::IValueChangedEventProvider& events, ISkinModelExposure* required)
{
    // The id is claimed before the model adopts anything, so on failure the wrapper and auxiliary
    // still belong to this method.
    if (!m_AllObjects.Add(derivedId, published, true))
    {
        // The wrapper goes before what it reads.
        delete wrapper;
        delete auxiliary;
        return false;
    }
    // Callers without an auxiliary object pass null, so AdoptObject has to accept null.
    m_Model.AdoptObject(auxiliary);
    m_Model.AdoptObject(wrapper);
    // A failure here is reported as false, but the derived object remains published and adopted.
    return AddValueChangedEvent(derivedId, events, required);
}

bool CDerivedObjectsPublisher::PublishInfo(const char* id, const char* suffix, const IConstParamInfo& info,
                                           ISkinModelExposure* required)
{
    const CSkinModelDerivedId derivedId(id, suffix);
    if (!IsDerivedIdRequired(derivedId, required))
        return true;
    // The entry refers to the source's own descriptor rather than a copy. The const_cast only
    // satisfies the pointer type; the face is still IConstParamInfo, the read-only interface.
    return m_AllObjects.Add(derivedId.GetString(),
                          new TSingleFaceObject<IConstParamInfo>(const_cast<IConstParamInfo*>(&info), false), true);
}

bool CDerivedObjectsPublisher::AddParamInfoObject(ISkinModel::ConstParam& param, const char* id,
                                                  ISkinModelExposure* required)
{
    return PublishInfo(id, ".info", param.GetInfo(), required);
}

// An axis that is not required counts as success in PublishInfo, so leaving out ".x_info" does not
// keep ".y_info" from being added.
bool CDerivedObjectsPublisher::AddCurveInfoObjects(ISkinModel::ConstCurve& curve, const char* id,
                                                   ISkinModelExposure* required)
{
    const DataModel::Objects::IConstCurveInfo& info = curve.GetInfo();
    return PublishInfo(id, ".x_info", info.GetXInfo(), required) &&
           PublishInfo(id, ".y_info", info.GetYInfo(), required);
}

// Axes added before a failure stay published: if ".y_info" is taken, ".x_info" remains and
// ".z_info" is not tried.
bool CDerivedObjectsPublisher::AddSurfaceInfoObjects(ISkinModel::ConstSurface& surface, const char* id,
                                                     ISkinModelExposure* required)
{
    const DataModel::Objects::IConstSurfaceInfo& info = surface.GetInfo();
    return PublishInfo(id, ".x_info", info.GetXInfo(), required) &&
           PublishInfo(id, ".y_info", info.GetYInfo(), required) &&
           PublishInfo(id, ".z_info", info.GetZInfo(), required);
}

bool CDerivedObjectsPublisher::AddConstParamDerivedObjects(const char* id, ISkinModel::ConstParam& param,
                                                           ISkinModelExposure* required)
{
    // The descriptor is reached as const, but its event provider is asked for through a non-const
    // reference. The wrappers below get only const getters and no setters.
    IConstParamInfo& info = const_cast<IConstParamInfo&>(param.GetInfo());
    // One provider serves the five wrappers made here, so a change to the descriptor notifies
    // listeners of each of them, whichever field changed.
    Core::IEventProvider* changed = &info.GetEventProvider();
    const char* name = info.GetName();
    bool result = true;

    struct SRangeField
    {
        const char* suffix;
        const char* nameSuffix;
        double (IConstParamInfo::*getter)() const;
    };
    const SRangeField fields[] = {{".default", " Default", &IConstParamInfo::GetDefaultValue},
                                  {".min", " Min", &IConstParamInfo::GetMin},
                                  {".max", " Max", &IConstParamInfo::GetMax}};
    for (const SRangeField& field : fields)
    {
        const CSkinModelDerivedId derivedId(id, field.suffix);
        if (!IsDerivedIdRequired(derivedId, required))
            continue;
        // Unlike the writable case in AddParamDerivedObjects, the wrapper is made right here and
        // its descriptor is filled from the current values.
        CDerivedConstRangeValue* wrapper = new CDerivedConstRangeValue(&info, field.getter, changed);
        CParamInfo& descriptor = wrapper->GetDescriptor();
        descriptor.CopyFrom(info);
        descriptor.SetName(DerivedName(name, field.nameSuffix).GetString());
        // The bounds read back as one-point ranges: [min, min] and [max, max].
        if (field.getter == &IConstParamInfo::GetMin)
        {
            // For a source range of 0 to 100, the copied minimum 0 is kept and the maximum and
            // default become 0. The ".max" branch does the reverse and ends with 100 in all three.
            // ".default" enters neither branch and keeps the source's range.
            descriptor.SetMax(info.GetMin());
            descriptor.SetDefaultValue(info.GetMin());
        }
        else if (field.getter == &IConstParamInfo::GetMax)
        {
            descriptor.SetMin(info.GetMax());
            descriptor.SetDefaultValue(info.GetMax());
        }
        // The call stands to the left of the && so that it runs even after an earlier failure.
        // With the operands swapped, a taken ".default" would keep ".min" and ".max" from being
        // published.
        result = PublishDerived(derivedId.GetString(), PublishDerivedParam(wrapper),
                                new CoreUtilities::TDestroyAdapter<CDerivedConstRangeValue>(wrapper), nullptr,
                                *wrapper, required) &&
                 result;
    }

    const CSkinModelDerivedId unitId(id, ".unit");
    if (IsDerivedIdRequired(unitId, required))
    {
        CDerivedConstUnitText* wrapper = new CDerivedConstUnitText(&info, &IConstParamInfo::GetUnit, changed);
        SetDerivedTextInfo(wrapper->GetDescriptor(), name, " Unit", info.GetUnit());
        result = PublishDerived(unitId.GetString(), PublishDerivedString(wrapper),
                                new CoreUtilities::TDestroyAdapter<CDerivedConstUnitText>(wrapper), nullptr, *wrapper,
                                required) &&
                 result;
    }

    const CSkinModelDerivedId nameId(id, ".name");
    if (IsDerivedIdRequired(nameId, required))
    {
        // The cast is to the interface that declares the name getter, matching the source type of
        // CDerivedConstNameText.
        CDerivedConstNameText* wrapper =
            new CDerivedConstNameText(static_cast<IConstObjectInfo*>(&info), &IConstObjectInfo::GetName, changed);
        SetDerivedTextInfo(wrapper->GetDescriptor(), name, " Name", name);
        result = PublishDerived(nameId.GetString(), PublishDerivedString(wrapper),
                                new CoreUtilities::TDestroyAdapter<CDerivedConstNameText>(wrapper), nullptr, *wrapper,
                                required) &&
                 result;
    }

    // Capturing is also attempted when a field above failed, and the failure is still kept in the
    // result.
    return AddCapturingObject(id, param, required) && result;
}

bool CDerivedObjectsPublisher::AddParamDerivedObjects(const char* id, DataModel::Objects::CCaptureParam& param,
                                                      ISkinModelExposure* required)
{
    // The wrappers are made on first use, from the descriptor as it is now (see CDeferredDerivedObjects).
    CDeferredDerivedObjects* deferred = nullptr;
    bool result = true;
    struct SField
    {
        const char* suffix;
        CDeferredDerivedObjects::EField field;
        const char* const* faces;
    };
    // Each field is paired with the faces its wrapper will have: the three numeric ones answer as
    // parameters, the unit and name as strings.
    const SField fields[] = {{".default", CDeferredDerivedObjects::kDefaultField, DeferredParamFaces()},
                             {".min", CDeferredDerivedObjects::kMinField, DeferredParamFaces()},
                             {".max", CDeferredDerivedObjects::kMaxField, DeferredParamFaces()},
                             {".unit", CDeferredDerivedObjects::kUnitField, DeferredStringFaces()},
                             {".name", CDeferredDerivedObjects::kNameField, DeferredStringFaces()}};
    for (const SField& field : fields)
    {
        const CSkinModelDerivedId derivedId(id, field.suffix);
        if (!IsDerivedIdRequired(derivedId, required))
            continue;
        if (!deferred)
        {
            deferred = NewDeferredDerivedObjects(id);
            deferred->SetParam(param);
        }
        result = PublishDeferred(derivedId.GetString(), *deferred, field.field, field.faces, required) && result;
    }
    // The record is passed on so that ".capturing" joins it. If it is still null,
    // AddCapturingObject makes one when that id is required.
    return AddCapturingObject(id, param, required, deferred) && result;
}

bool CDerivedObjectsPublisher::AddStringLengthObject(const char* id, ISkinModel::ConstString& string,
                                                     ISkinModelExposure* required)
{
    CDeferredDerivedObjects* deferred = nullptr;
    bool result = true;
    const CSkinModelDerivedId derivedId(id, ".length");
    if (IsDerivedIdRequired(derivedId, required))
    {
        deferred = NewDeferredDerivedObjects(id);
        // The string's name is passed along with the string, since the descriptor made later is
        // named from it: "Title" becomes "Title Length".
        deferred->SetString(string, string.GetInfo().GetName());
        result = PublishDeferred(derivedId.GetString(), *deferred, CDeferredDerivedObjects::kLengthField,
                                 DeferredConstParamFaces(), required);
    }
    return AddCapturingObject(id, string, required, deferred) && result;
}

bool CDerivedObjectsPublisher::AddCapturingObject(const char* id, Core::IConstCapture& source,
                                                  ISkinModelExposure* required)
{
    // A named null pointer is needed because the other overload takes a reference and may store a
    // new record in it. That record then serves ".capturing" alone.
    CDeferredDerivedObjects* deferred = nullptr;
    return AddCapturingObject(id, source, required, deferred);
}

bool CDerivedObjectsPublisher::AddCapturingObject(const char* id, Core::IConstCapture& source,
                                                  ISkinModelExposure* required,
                                                  CDeferredDerivedObjects*& deferred)
{
    const CSkinModelDerivedId derivedId(id, ".capturing");
    if (!IsDerivedIdRequired(derivedId, required))
        return true;
    if (!deferred)
        deferred = NewDeferredDerivedObjects(id);
    deferred->SetCapture(source);
    return PublishDeferred(derivedId.GetString(), *deferred, CDeferredDerivedObjects::kCapturingField,
                           DeferredConstParamFaces(), required);
}

bool CDerivedObjectsPublisher::AddRunningObject(const char* id, ISkinModel::Action& action,
                                                ISkinModelExposure* required)
{
    const CSkinModelDerivedId derivedId(id, ".running");
    if (!IsDerivedIdRequired(derivedId, required))
        return true;
    // The action offers one event for its running state, so this wrapper needs no mux and passes
    // no auxiliary object. It is made at once rather than through a deferred record.
    CDerivedRunningState* wrapper = new CDerivedRunningState(&action, &DataModel::Objects::IConstAction::IsRunning,
                                                             &action.GetRunningChangedEvent());
    wrapper->GetDescriptor().CopyFrom(CParamInfo(0, 0, 1, 0, DerivedName(id, " Running").GetString(), "", ""));
    return PublishDerived(derivedId.GetString(), PublishDerivedParam(wrapper),
                          new CoreUtilities::TDestroyAdapter<CDerivedRunningState>(wrapper), nullptr, *wrapper,
                          required);
}

// Also called by PublishDerived with a derived id, which yields stacked suffixes: "play.running"
// leads to "play.running.value_changed".
bool CDerivedObjectsPublisher::AddValueChangedEvent(const char* id, Core::IValueChangedEventProvider& source,
                                                    ISkinModelExposure* required)
{
    const CSkinModelDerivedId derivedId(id, ".value_changed");
    if (!IsDerivedIdRequired(derivedId, required))
        return true;
    return m_Model.AddEvent(derivedId.GetString(), &source.GetValueChangedEvent(), required, false);
}

} // namespace AppEngine
} // namespace Zolva
