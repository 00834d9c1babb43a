/*
 * Moves the value of a single model object to or from a named stream entry, choosing the format by
 * the first value interface that the object answers. Numbers and strings are stored directly,
 * curves, surfaces and custom properties as typed objects, and groups through the content
 * serializers, which call back into these functions for each member. Writing and type lookup query
 * the read-only interfaces, reading the writable ones. The three functions test the kinds in the
 * same order, which has to stay so for a stored type and its value to agree.
 */
#include "Zolva/SkinEngine/Objects/ModelObjectValue.h"

#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/Core/Serialization/Typed/CTypeSerializer.h"
#include "Zolva/Core/Serialization/Typed/TRuntimeDeSerializer.h"
#include "Zolva/DataModel/IObjectsGroup.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureCustomProperty.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureSurface.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstCurveInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstCustomPropertyInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstStringInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstSurfaceInfo.h"
#include "Zolva/Math/Functions/IBinaryFunction.h"
#include "Zolva/Math/Functions/IFunction.h"
#include "Zolva/SkinEngine/Objects/CObjectsGroupContentDeSerializer.h"
#include "Zolva/SkinEngine/Objects/CObjectsGroupContentSerializer.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"

#include <memory>

namespace Zolva {
namespace AppEngine {

namespace {

// The value interface I of a model object, or null.
template <class I>
const I* FindConstModelValueInterface(const Runtime::IDynamicObject& object)
{
    // The lookup goes by the id that the skin model's table gives for I, so an interface needs an
    // entry in TModelObjectKind before it can be used here.
    return Runtime::TDynamicInterface<I>::Find(object, TModelObjectKind<I>::GetId());
}

template <class I>
I* FindModelValueInterface(Runtime::IDynamicObject& object)
{
    return Runtime::TDynamicInterface<I>::Find(object, TModelObjectKind<I>::GetId());
}

// A value stored by type under `name`, as a new object; null when absent, stored as null or not creatable.
template <class Value>
std::unique_ptr<Value> ReadModelTypedValue(const Serialization::IReadDataStream& stream, const char* name)
{
    // Starts as null and is set only through the reader, so null is how callers learn that there
    // is nothing to apply.
    Value* value = nullptr;
    Serialization::TRuntimeDeSerializer<Value> reader(&value);
    // The result is not used: the pointer alone tells the outcome. Whatever object the reader left
    // there is owned by the returned unique_ptr.
    stream.ReadObject(name, reader);
    return std::unique_ptr<Value>(value);
}

template <class I>
bool WriteModelTypedValue(Serialization::IWriteDataStream& stream, const char* name, const I& capture)
{
    // The writer is given the address of the capture's own value, not of a copy, so that value
    // must stay in place until WriteObject returns.
    const Serialization::CTypeSerializer writer(&capture.GetValue());
    return stream.WriteObject(name, writer);
}

} // namespace

bool SerializeModelObjectValue(Serialization::IWriteDataStream& stream, const char* name,
                               const Runtime::IDynamicObject& object)
{
    // The first match returns at once, even when the stream reports failure; no later kind is
    // tried. An object answering both the parameter and the string interface is therefore stored
    // as a double.
    if (const DataModel::Objects::IConstCaptureParam* param =
            FindConstModelValueInterface<DataModel::Objects::IConstCaptureParam>(object))
        return stream.WriteDouble(name, param->GetValue());
    if (const DataModel::Objects::IConstCaptureString* text =
            FindConstModelValueInterface<DataModel::Objects::IConstCaptureString>(object))
        return stream.WriteString(name, text->GetValue());
    if (const DataModel::Objects::IConstCaptureCurve* curve =
            FindConstModelValueInterface<DataModel::Objects::IConstCaptureCurve>(object))
        return WriteModelTypedValue(stream, name, *curve);
    if (const DataModel::Objects::IConstCaptureSurface* surface =
            FindConstModelValueInterface<DataModel::Objects::IConstCaptureSurface>(object))
        return WriteModelTypedValue(stream, name, *surface);
    if (const DataModel::Objects::IConstCaptureCustomProperty* property =
            FindConstModelValueInterface<DataModel::Objects::IConstCaptureCustomProperty>(object))
        return WriteModelTypedValue(stream, name, *property);
    if (const DataModel::IConstObjectsGroup* group =
            FindConstModelValueInterface<DataModel::IConstObjectsGroup>(object))
    {
        // A group "g" with members "x" and "y" becomes one entry "g" holding the entries "x" and
        // "y". The content object only refers to the group and is needed just for this call.
        const CObjectsGroupContentSerializer content(*group);
        return stream.WriteObject(name, content);
    }
    // Objects without a value, such as actions, end here, and a group that contains one reports
    // false as well.
    return false;
}

bool DeSerializeModelObjectValue(const Serialization::IReadDataStream& stream, const char* name,
                                 Runtime::IDynamicObject& object)
{
    // Decides what a missing entry means. For a parameter now at 5 whose default is 1, a complete
    // stream without the entry sets 1, while an incremental stream leaves 5.
    const bool keepAbsent = stream.IsIncremental();
    if (DataModel::Objects::ICaptureParam* param = FindModelValueInterface<DataModel::Objects::ICaptureParam>(object))
    {
        // This initial 0.0 never reaches the parameter: it is passed on only after a successful
        // read has replaced it.
        double value = 0.0;
        if (stream.ReadDouble(name, value))
            param->SetValue(value);
        else if (!keepAbsent)
            param->SetValue(param->GetInfo().GetDefaultValue());
        // A missing entry is not a failure, so the result stays true whether the value was read,
        // reset or kept.
        return true;
    }
    if (DataModel::Objects::ICaptureString* string =
            FindModelValueInterface<DataModel::Objects::ICaptureString>(object))
    {
        std::unique_ptr<char[]> text;
        // A read that succeeds without handing back any text still counts as present: the default
        // is not applied, and the fallback keeps a null pointer from reaching SetValue.
        if (stream.ReadString(name, text))
            string->SetValue(text ? text.get() : "");
        else if (!keepAbsent)
            string->SetValue(string->GetInfo().GetDefaultValue());
        return true;
    }
    if (DataModel::Objects::ICaptureCurve* curve = FindModelValueInterface<DataModel::Objects::ICaptureCurve>(object))
    {
        // The function that was read is deleted when this if statement ends, so SetValue has to
        // take what it needs during the call. An entry that yields no function is treated like a
        // missing one.
        if (const std::unique_ptr<Math::IFunction> function = ReadModelTypedValue<Math::IFunction>(stream, name))
            curve->SetValue(*function);
        else if (!keepAbsent)
            curve->SetValue(curve->GetInfo().GetDefaultCurve());
        return true;
    }
    if (DataModel::Objects::ICaptureSurface* surface =
            FindModelValueInterface<DataModel::Objects::ICaptureSurface>(object))
    {
        // The same rules as for curves, with a function of two variables: the object read lives
        // only as long as this statement.
        if (const std::unique_ptr<Math::IBinaryFunction> function =
                ReadModelTypedValue<Math::IBinaryFunction>(stream, name))
            surface->SetValue(*function);
        else if (!keepAbsent)
            surface->SetValue(surface->GetInfo().GetDefaultSurface());
        return true;
    }
    if (DataModel::Objects::ICaptureCustomProperty* property =
            FindModelValueInterface<DataModel::Objects::ICaptureCustomProperty>(object))
    {
        // The value read is likewise temporary, and the default comes from the property's own
        // descriptor.
        if (const std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> value =
                ReadModelTypedValue<DataModel::Objects::IDynamicPropertyValue>(stream, name))
            property->SetValue(*value);
        else if (!keepAbsent)
            property->SetValue(property->GetInfo().GetDefaultValue());
        return true;
    }
    if (DataModel::IObjectsGroup* group = FindModelValueInterface<DataModel::IObjectsGroup>(object))
    {
        // keepAbsent plays no part for the group itself: each member is read by this same
        // function, which asks the stream it is given whether absent values are kept. Unlike the
        // kinds above, a group can return false.
        CObjectsGroupContentDeSerializer content(*group);
        return stream.ReadObject(name, content);
    }
    // Also reached by an object that has only read-only value interfaces: it can be written but
    // not read back, and it stays unchanged.
    return false;
}

const char* GetModelObjectDataType(const Runtime::IDynamicObject& object)
{
    // The lookup serves only as a test; the id returned is that of the read-only interface, even
    // if the object has a writable one too. Being the interface's own id, it does not depend on
    // the object's lifetime.
    if (FindConstModelValueInterface<DataModel::Objects::IConstCaptureParam>(object))
        return Runtime::TTypeInfo<DataModel::Objects::IConstCaptureParam>::GetInstance().GetId();
    if (FindConstModelValueInterface<DataModel::Objects::IConstCaptureString>(object))
        return Runtime::TTypeInfo<DataModel::Objects::IConstCaptureString>::GetInstance().GetId();
    if (FindConstModelValueInterface<DataModel::Objects::IConstCaptureCurve>(object))
        return Runtime::TTypeInfo<DataModel::Objects::IConstCaptureCurve>::GetInstance().GetId();
    if (FindConstModelValueInterface<DataModel::Objects::IConstCaptureSurface>(object))
        return Runtime::TTypeInfo<DataModel::Objects::IConstCaptureSurface>::GetInstance().GetId();
    if (FindConstModelValueInterface<DataModel::Objects::IConstCaptureCustomProperty>(object))
        return Runtime::TTypeInfo<DataModel::Objects::IConstCaptureCustomProperty>::GetInstance().GetId();
    // Groups are tested last, as in the other two functions, so an object that also answers an
    // earlier kind is not typed as a group.
    if (FindConstModelValueInterface<DataModel::IConstObjectsGroup>(object))
        return Runtime::TTypeInfo<DataModel::IConstObjectsGroup>::GetInstance().GetId();
    return nullptr;
}

} // namespace AppEngine
} // namespace Zolva
