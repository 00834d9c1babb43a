#pragma once

// Model objects as a skin model registers them, wrapped by hand: a CDynamicObject that answers the interface ids
// of the object's kind, each interface held without ownership. The data objects live in the test.

#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/Runtime/CDynamicObject.h"
#include "Zolva/Core/Runtime/IDynamicObjectsDictionary.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/DataModel/IObjectsGroup.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCustomProperty.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurface.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CConstantToCaptureParamAdapter.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"

#include <memory>
#include <string>

namespace ZolvaTest {

using Zolva::Runtime::CDynamicObject;
namespace Objects = Zolva::DataModel::Objects;

// Adds one face I of `object` to the wrapper, not owned.
template <class I, class O>
void AddModelFace(CDynamicObject& wrapper, O* object)
{
    Zolva::Runtime::TDynamicInterface<I>::AddTo(wrapper, Zolva::AppEngine::TModelObjectKind<I>::GetId(),
                                                static_cast<I*>(object), false);
}

// A writable object answers its writable and read-only faces, and its value-changed event.
template <class Writable, class ReadOnly, class O>
std::unique_ptr<CDynamicObject> WrapWritable(O& object)
{
    std::unique_ptr<CDynamicObject> wrapper(new CDynamicObject(3));
    AddModelFace<Writable>(*wrapper, &object);
    AddModelFace<ReadOnly>(*wrapper, &object);
    AddModelFace<Zolva::Core::IValueChangedEventProvider>(*wrapper, &object);
    return wrapper;
}

template <class ReadOnly, class O>
std::unique_ptr<CDynamicObject> WrapReadOnly(O& object)
{
    std::unique_ptr<CDynamicObject> wrapper(new CDynamicObject(2));
    AddModelFace<ReadOnly>(*wrapper, &object);
    AddModelFace<Zolva::Core::IValueChangedEventProvider>(*wrapper, &object);
    return wrapper;
}

inline std::unique_ptr<CDynamicObject> WrapParam(Objects::CCaptureParam& param)
{
    std::unique_ptr<CDynamicObject> wrapper = WrapWritable<Objects::ICaptureParam, Objects::IConstCaptureParam>(param);
    AddModelFace<Objects::IConstParamInfo>(*wrapper, const_cast<Objects::IConstParamInfo*>(&param.GetInfo()));
    return wrapper;
}

inline std::unique_ptr<CDynamicObject> WrapConstParam(Objects::IConstCaptureParam& param)
{
    return WrapReadOnly<Objects::IConstCaptureParam>(param);
}

inline std::unique_ptr<CDynamicObject> WrapString(Objects::CCaptureString& string)
{
    return WrapWritable<Objects::ICaptureString, Objects::IConstCaptureString>(string);
}

inline std::unique_ptr<CDynamicObject> WrapCurve(Objects::CCaptureCurve& curve)
{
    return WrapWritable<Objects::ICaptureCurve, Objects::IConstCaptureCurve>(curve);
}

inline std::unique_ptr<CDynamicObject> WrapSurface(Objects::CCaptureSurface& surface)
{
    return WrapWritable<Objects::ICaptureSurface, Objects::IConstCaptureSurface>(surface);
}

inline std::unique_ptr<CDynamicObject> WrapCustomProperty(Objects::CCaptureCustomProperty& property)
{
    return WrapWritable<Objects::ICaptureCustomProperty, Objects::IConstCaptureCustomProperty>(property);
}

inline std::unique_ptr<CDynamicObject> WrapAction(Objects::CAction& action)
{
    std::unique_ptr<CDynamicObject> wrapper(new CDynamicObject(1));
    AddModelFace<Objects::IConstAction>(*wrapper, &action);
    return wrapper;
}

inline std::unique_ptr<CDynamicObject> WrapGroup(Zolva::DataModel::IObjectsGroup& group)
{
    std::unique_ptr<CDynamicObject> wrapper =
        WrapWritable<Zolva::DataModel::IObjectsGroup, Zolva::DataModel::IConstObjectsGroup>(group);
    return wrapper;
}

// The number of entries of a dictionary, counted through its id iterator.
inline int CountEntries(const Zolva::Runtime::IDynamicObjectsDictionary& dictionary)
{
    std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> ids(dictionary.GetIds());
    int count = 0;
    for (ids->MoveToFirst(); !ids->IsAtEnd(); ids->MoveToNext())
        ++count;
    return count;
}

// The texts of a message log's records, one per line, each prefixed with its type word.
inline std::string MessagesOf(const Zolva::CoreUtilities::CMemMessageLog& log)
{
    std::string text;
    for (int i = 0; i < log.GetRecordCount(); ++i)
    {
        const Zolva::CoreUtilities::CMemMessageLog::CRecord& record = log.GetRecord(i);
        text += Zolva::Core::IMessageLog::GetTypeName(record.m_Type);
        text += ": ";
        text += record.m_Text.GetString();
        text += "\n";
    }
    return text;
}

} // namespace ZolvaTest
