#pragma once

#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Strings/CCharString.h"

#include <string>
#include <vector>

namespace Zolva {
namespace System {
class ITimerProvider;
}
namespace Core {
class IEnable;
class IMessageLog;
class IRefreshTime;
} // namespace Core
namespace DataModel {
class IReverse;
namespace Objects {
class CParamInfo;
class CParamValueToText;
class IParamInfo;
} // namespace Objects
} // namespace DataModel
namespace Math {
template <class I>
class TIParametrizedFunction;
} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

class CConnectCommand;
class CSkinModelExposure;
class CSkinModelFactory;
class CSkinParser;
class ISkinDynamicObjectsDictionary;
class ISkinModel;
class ISkinModelExposure;

// What the element parsers of one model factory share: the factory's model, id sets, objects dictionary, parser,
// link list and log (always those the factory holds now, so a change of target model is followed at once), and the
// attribute readers that every model element uses. It owns nothing; the factory owns it and outlives every call.
// Messages go to the factory's log (none when it has no log); nothing is thrown. Used on the factory's thread.
class CModelElementContext
{
public:
    explicit CModelElementContext(CSkinModelFactory& factory) : m_Factory(factory) {}
    CModelElementContext(const CModelElementContext&) = delete;
    CModelElementContext& operator=(const CModelElementContext&) = delete;

    CSkinModelFactory& GetFactory() const { return m_Factory; }
    // The model in which objects are made.
    ISkinModel& GetModel() const;
    // The dictionary and id sets of the target model, or of the model when there is none.
    ISkinDynamicObjectsDictionary& GetObjects() const;
    ISkinModelExposure& GetRequiredIds() const;
    ISkinModelExposure& GetExposedIds() const;
    // The ids marked persistent during this load.
    CSkinModelExposure& GetPersistentIds() const;
    CSkinParser& GetParser() const;
    Core::IMessageLog* GetMessageLog() const;
    // Queues a deferred connection on the factory's link list (owned by the factory; null is ignored).
    void AddLinkCommand(CConnectCommand* command) const;

    // One message of the given type, level 0.
    void Log(int type, const char* text) const;
    // The name of the element being handled followed by the suffix.
    void LogElementMessage(int type, const char* suffix) const;
    // The model's timer provider; null, with "Cannot create <kind>, the model has no timer provider.", when the
    // model has none.
    System::ITimerProvider* GetTimers(const char* kind) const;

    // Cuts the text at every ';' and adds each piece, empty pieces included, to the set (null: the required ids).
    // An empty or null text adds nothing.
    void AddIdList(const char* list, ISkinModelExposure* set = nullptr) const;
    // Adds the attribute's value, when present, to the required ids.
    void RequireObjectFromAttribute(const Containers::IConstNamedAttributes& attributes, const char* name) const;
    // Adds "id" to the required ids when "persistent" or "exposed" is "true".
    void RequireIdWhenMarked(const Containers::IConstNamedAttributes& attributes) const;
    // "from" and "to" (or "id1" and "id2"): false, with the missing-attribute error, when one is absent or empty.
    bool ParseLinkEnds(const Containers::IConstNamedAttributes& attributes, const char*& from, const char*& to) const;
    bool ParseConnectionEnds(const Containers::IConstNamedAttributes& attributes, const char*& id1,
                             const char*& id2) const;
    // "persistent" = "true" adds the id to the persistent ids, "exposed" = "true" to the exposed ids.
    void ParsePersistentAndExposed(const Containers::IConstNamedAttributes& attributes, const char* id) const;
    // The object's name and comment from prefix + "name" and prefix + "comment" (absent: null).
    template <class Info>
    static void ParseNameAndComment(const Containers::IConstNamedAttributes& attributes, Info& info,
                                    const char* prefix = "");
    // Enables the object unless prefix + "enabled" is "false"; publishes id.<prefix>enabled when required.
    bool ParseEnabledAttribute(const Containers::IConstNamedAttributes& attributes, Core::IEnable& object,
                               const char* prefix = "") const;
    // Reverses the object when prefix + "reverse" is "true"; publishes id.<prefix>reverse when required.
    bool ParseReverseAttribute(const Containers::IConstNamedAttributes& attributes, DataModel::IReverse& object,
                               const char* prefix = "") const;
    // The object's refresh time from the integer attribute (default: its current one); publishes id.<name> when
    // required.
    bool ParseRefreshTimeAttribute(const Containers::IConstNamedAttributes& attributes, Core::IRefreshTime& object,
                                   const char* name = "refresh_time_ms") const;
    // The number format, text template and number settings of a converter; always true.
    bool ParseValueFormat(const Containers::IConstNamedAttributes& attributes,
                          DataModel::Objects::CParamValueToText& valueToText) const;
    // Fills a parameter descriptor (a parameter's, or an axis of a curve or surface with the prefix "x_", "y_" or
    // "z_") from prefix + "type", "max", "min", "default", "unit", "name", "comment", "enum_values" and
    // "case_sensitive" and the unprefixed value-format attributes. The descriptor shows its values through an
    // enumeration-values string that the model keeps (published as id.<prefix>enum_values when required); an
    // enumeration's list sets the maximum to minimum + the number of items - 1. False when publishing failed.
    bool ParseParamInfoAttributes(const Containers::IConstNamedAttributes& attributes,
                                  DataModel::Objects::IParamInfo& info, const char* prefix = "") const;
    // A text of at least two characters between single quotes is a literal, not an id.
    static bool IsQuotedText(const char* text);
    // The pieces of a ';' list, empty ones included: none for a null text, one empty piece for an empty text.
    static std::vector<std::string> SplitList(const char* list);

    // Adds every name the formula uses to the required ids; a null function (a formula that did not parse) logs
    // "<id>: cannot create object (invalid formula)" and answers false. F is IConstant, IFunction or
    // IBinaryFunction.
    template <class F>
    bool RequireFormulaParameters(const char* id, const Math::TIParametrizedFunction<F>* function) const;
    // Gives a formula object (a formula parameter, curve or surface) the model's log, then queues one link
    // command per value, curve and surface name of its formula, in that order; a name whose object leaves the
    // model returns to its placeholder.
    template <class O>
    void QueueFormulaConnections(O& object, const char* id) const;

    // A two-state property parameter's descriptor: boolean 0..1, default the current state, the texts of its two
    // states.
    static void SetFlagParamDescriptor(DataModel::Objects::CParamInfo& info, bool current, const char* texts);
    // Registers the property parameter of an object under paramId, owned and required as the required ids say. A
    // refused parameter is disconnected at once: the model deletes it with its other objects, and the object (and
    // its events) may be gone by then.
    template <class Param>
    bool AddPropertyParam(const char* paramId, Param* param) const;

private:
    bool ParseEnds(const Containers::IConstNamedAttributes& attributes, const char* first, const char* second,
                   const char* kind, const char*& firstValue, const char*& secondValue) const;

    CSkinModelFactory& m_Factory;
};

template <class Info>
void CModelElementContext::ParseNameAndComment(const Containers::IConstNamedAttributes& attributes, Info& info,
                                               const char* prefix)
{
    Core::CCharString name(prefix);
    name.Append("name");
    Core::CCharString comment(prefix);
    comment.Append("comment");
    info.SetName(attributes.GetValue(name.GetString()));
    info.SetComment(attributes.GetValue(comment.GetString()));
}

} // namespace AppEngine
} // namespace Zolva
