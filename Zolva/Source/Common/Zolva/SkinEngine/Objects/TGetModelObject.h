#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Runtime/IDynamicObject.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/SkinEngine/Objects/ISkinDynamicObjectsDictionary.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"

#include <type_traits>

namespace Zolva {
namespace AppEngine {

// The named object `id` of a dictionary seen as the interface I, or null. Two failures are reported, when `report`
// is set and the dictionary has a message log, as errors of level 0:
//   no object of that id (a null id included):  "<id>: Unknown identifier (object does not exist)."
//   an object without I:                       "<id>: Unknown <kind word> identifier (wrong object type)."
// The kind word is I's in the skin model's table (TModelObjectKind) unless the caller names one. Asked for
// IDynamicObject itself, the lookup returns the entry as it is. The entry stays in the dictionary either way.
template <class I>
I* TGetModelObject(ISkinDynamicObjectsDictionary& dictionary, const char* id, bool report, const char* kindWord)
{
    Runtime::IDynamicObject* object = dictionary.Find(id);
    I* result = nullptr;
    if (object)
    {
        if constexpr (std::is_same<I, Runtime::IDynamicObject>::value)
            return object;
        else
            result = Runtime::TDynamicInterface<I>::Find(*object, TModelObjectKind<I>::GetId());
    }
    if (result || !report)
        return result;
    Core::IMessageLog* log = dictionary.GetMessageLog();
    if (!log)
        return nullptr;
    Core::CCharString message(id);
    if (object)
    {
        message.Append(": Unknown ");
        message.Append(kindWord);
        message.Append(" identifier (wrong object type).");
    }
    else
        message.Append(": Unknown identifier (object does not exist).");
    log->AddMessage(Core::IMessageLog::kError, message.GetString(), 0);
    return nullptr;
}

// The lookup with I's own kind word.
template <class I>
I* TGetModelObject(ISkinDynamicObjectsDictionary& dictionary, const char* id, bool report)
{
    if constexpr (std::is_same<I, Runtime::IDynamicObject>::value)
        return TGetModelObject<I>(dictionary, id, report, nullptr);
    else
        return TGetModelObject<I>(dictionary, id, report, TModelObjectKind<I>::GetWord());
}

} // namespace AppEngine
} // namespace Zolva
