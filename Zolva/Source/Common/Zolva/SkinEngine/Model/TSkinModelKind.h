#pragma once

#include "Zolva/Core/Runtime/CDynamicObject.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/SkinEngine/Model/TSkinModelValueKind.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"

#include <type_traits>

namespace Zolva {
namespace AppEngine {

// How the skin model registers one kind of object, keyed by the kind's read-only interface I (the interface whose
// id and word TModelObjectKind gives): Publish makes the dynamic object answering the kind's interfaces, AddFirst
// asks for the derived objects that must exist before an owned object is adopted (the descriptors), AddOthers for
// the rest, and Prefetch warms the dictionary for them. Every add operation of the model is one registration over
// one of these kinds and a list entry (see CSkinModel::Register).
template <class I>
struct TSkinModelKind;

// Parameters: ".info" first; then the writable descriptor fields for a plain CCaptureParam registered by
// AddParam, read-only ones otherwise, ".capturing" and ".value_changed".
template <>
struct TSkinModelKind<DataModel::Objects::IConstCaptureParam>
    : TSkinModelValueKind<DataModel::Objects::IConstCaptureParam, DataModel::Objects::ICaptureParam>
{
    template <class O>
    static bool AddFirst(CDerivedObjectsPublisher& derived, O& param, const char* id, ISkinModelExposure* required)
    {
        return derived.AddParamInfoObject(param, id, required);
    }
    template <class O>
    static bool AddOthers(CDerivedObjectsPublisher& derived, O& param, const char* id, ISkinModelExposure* required,
                          bool writableSet)
    {
        DataModel::Objects::CCaptureParam* own =
            writableSet ? dynamic_cast<DataModel::Objects::CCaptureParam*>(&param) : nullptr;
        bool result = own ? derived.AddParamDerivedObjects(id, *own, required)
                          : derived.AddConstParamDerivedObjects(id, param, required);
        return derived.AddValueChangedEvent(id, param, required) && result;
    }
    static void Prefetch(const CDerivedObjectsPublisher& derived, const char* id)
    {
        derived.PrefetchRegistration(id, true);
    }
};

// Curves: ".x_info" and ".y_info" first, then ".value_changed".
template <>
struct TSkinModelKind<DataModel::Objects::IConstCaptureCurve>
    : TSkinModelValueKind<DataModel::Objects::IConstCaptureCurve, DataModel::Objects::ICaptureCurve>
{
    template <class O>
    static bool AddFirst(CDerivedObjectsPublisher& derived, O& curve, const char* id, ISkinModelExposure* required)
    {
        return derived.AddCurveInfoObjects(curve, id, required);
    }
};

// Surfaces: ".x_info", ".y_info" and ".z_info" first, then ".value_changed".
template <>
struct TSkinModelKind<DataModel::Objects::IConstCaptureSurface>
    : TSkinModelValueKind<DataModel::Objects::IConstCaptureSurface, DataModel::Objects::ICaptureSurface>
{
    template <class O>
    static bool AddFirst(CDerivedObjectsPublisher& derived, O& surface, const char* id, ISkinModelExposure* required)
    {
        return derived.AddSurfaceInfoObjects(surface, id, required);
    }
};

// Strings: ".length" and ".capturing", then ".value_changed".
template <>
struct TSkinModelKind<DataModel::Objects::IConstCaptureString>
    : TSkinModelValueKind<DataModel::Objects::IConstCaptureString, DataModel::Objects::ICaptureString>
{
    template <class O>
    static bool AddOthers(CDerivedObjectsPublisher& derived, O& string, const char* id, ISkinModelExposure* required,
                          bool)
    {
        bool result = derived.AddStringLengthObject(id, string, required);
        return derived.AddValueChangedEvent(id, string, required) && result;
    }
    static void Prefetch(const CDerivedObjectsPublisher& derived, const char* id)
    {
        derived.PrefetchRegistration(id, false);
    }
};

// Custom properties and objects groups: ".value_changed" only.
template <>
struct TSkinModelKind<DataModel::Objects::IConstCaptureCustomProperty>
    : TSkinModelValueKind<DataModel::Objects::IConstCaptureCustomProperty,
                          DataModel::Objects::ICaptureCustomProperty>
{
};

template <>
struct TSkinModelKind<DataModel::IConstObjectsGroup>
    : TSkinModelValueKind<DataModel::IConstObjectsGroup, DataModel::IObjectsGroup>
{
};

// Actions: published under the action face alone, with ".running".
template <>
struct TSkinModelKind<DataModel::Objects::IConstAction>
    : TSkinModelValueKind<DataModel::Objects::IConstAction, DataModel::Objects::IConstAction>
{
    template <class O>
    static Runtime::IDynamicObject* Publish(O* action)
    {
        typedef DataModel::Objects::IConstAction Action;
        Runtime::CDynamicObject* published = new Runtime::CDynamicObject(1);
        Runtime::TDynamicInterface<Action>::AddTo(*published, TModelObjectKind<Action>::GetId(),
                                                  static_cast<Action*>(action), false);
        return published;
    }
    template <class O>
    static bool AddOthers(CDerivedObjectsPublisher& derived, O& action, const char* id, ISkinModelExposure* required,
                          bool)
    {
        return derived.AddRunningObject(id, action, required);
    }
};

// Collections: published under the read-only face, and the writable one when the object is given as one; no
// derived objects.
template <>
struct TSkinModelKind<DataModel::IConstCollection>
    : TSkinModelValueKind<DataModel::IConstCollection, DataModel::ICollection>
{
    template <class O>
    static Runtime::IDynamicObject* Publish(O* collection)
    {
        constexpr bool writable = std::is_convertible<O*, DataModel::ICollection*>::value;
        Runtime::CDynamicObject* published = new Runtime::CDynamicObject(writable ? 2 : 1);
        Runtime::TDynamicInterface<DataModel::IConstCollection>::AddTo(
            *published, TModelObjectKind<DataModel::IConstCollection>::GetId(),
            static_cast<DataModel::IConstCollection*>(collection), false);
        if constexpr (writable)
            Runtime::TDynamicInterface<DataModel::ICollection>::AddTo(
                *published, TModelObjectKind<DataModel::ICollection>::GetId(),
                static_cast<DataModel::ICollection*>(collection), false);
        return published;
    }
    template <class O>
    static bool AddOthers(CDerivedObjectsPublisher&, O&, const char*, ISkinModelExposure*, bool)
    {
        return true;
    }
};

} // namespace AppEngine
} // namespace Zolva
