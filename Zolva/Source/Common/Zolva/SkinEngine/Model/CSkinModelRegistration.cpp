/*
 * Registers objects of many types with the model through one template, Register, which all add
 * operations but AddEvent call. The first template argument selects the kind, and the writable and
 * read-only variants share it; the second is deduced from the pointer, so publishing and deletion
 * work with the type passed in. The list entry decides who handles the object later: DisconnectAll
 * walks the connections, SetEnabled and SetProxyUpdatesEnabled walk the proxies. Dictionary, owned
 * list and these lists are filled in a set order, on which deletion and failure handling depend.
 */
#include "Zolva/SkinEngine/Model/CSkinModel.h"

#include "Zolva/Core/CoreUtilities/TDestroyAdapter.h"
#include "Zolva/SkinEngine/Model/TSkinModelKind.h"
#include "Zolva/SkinEngine/Objects/TSingleFaceObject.h"

#include <type_traits>

// The add operations of the skin model: each publishes its object under the interfaces of its kind and asks for
// the kind's derived objects.

namespace Zolva {
namespace AppEngine {

namespace {

// The choice is made at compile time, since Register is instantiated for types without this
// interface too; with a plain if, the first return would not compile for them. Such a type yields
// null.
template <class O>
Core::IDisconnect* SkinModelDisconnectFace(O* object)
{
    if constexpr (std::is_convertible<O*, Core::IDisconnect*>::value)
        return object;
    else
        return nullptr;
}

// Works like SkinModelDisconnectFace. A caller that passes one of the two proxy entries must use a
// type with this interface: a null in the proxy list would be called by SetEnabled.
template <class O>
DataModel::IProxyValueUpdate* SkinModelProxyFace(O* object)
{
    if constexpr (std::is_convertible<O*, DataModel::IProxyValueUpdate*>::value)
        return object;
    else
        return nullptr;
}

} // namespace

// 1. The id is required when there is no set or the set contains it; only then is the object published.
// 2. The kind's first derived creator (the descriptor objects) runs unless the publication failed.
// 3. An owned object is adopted whatever happened so far.
// 4. A failed publication or first creator ends the registration with false.
// 5. Timer proxies join the proxy list now; the other derived creators all run.
// 6. On success a required object of a Connected or MTProxy variant joins its list.
// 7. An owned object bound for the connection list that ends with false (no id, or its id or a derived one taken)
//    is disconnected at once: it joins no list, and by the time Clear deletes it what it is connected to may be
//    gone.
template <class I, class O>
bool CSkinModel::Register(const char* id, O* object, ISkinModelExposure* required, bool owned, EListEntry entry,
                          bool writableSet)
{
    // Prefetch runs before the object and the id are checked, so it has to cope with a null id.
    typedef TSkinModelKind<I> Kind;
    Kind::Prefetch(m_Derived, id);
    // There is nothing to adopt or disconnect yet, so refuse is not needed.
    if (!object)
        return false;
    // Ends a registration with false. It disconnects only an object that the model owns and that
    // was meant for the connection list; one that is not owned is left connected, for its owner to
    // deal with.
    const auto refuse = [object, owned, entry] {
        Core::IDisconnect* connection = SkinModelDisconnectFace(object);
        if (owned && entry == kConnectionEntry && connection)
            connection->Disconnect();
        return false;
    };
    // Even without an id an owned object is adopted, so a caller that passed ownership does not
    // have to delete it after a failure.
    if (!id)
    {
        if (owned)
            AdoptObject(new CoreUtilities::TDestroyAdapter<O>(object));
        return refuse();
    }
    // Suppose the set contains only "gain" and the id is "cutoff": isRequired is false, nothing is
    // published under "cutoff" and no list is joined, but the derived creators still run with the
    // set, an owned object is adopted, and the result is true if they succeed.
    const bool isRequired = !required || required->Contains(id);
    bool result = true;
    // The dictionary takes ownership of the object that Publish returns, not of the registered
    // object. When this step is skipped, result stays true and the derived objects still get their
    // turn.
    if (isRequired)
        result = m_AllObjects.Add(id, Kind::Publish(object), true);
    // Skipped when the id was refused, so that no descriptors are made for an object that could
    // not be published under its own id.
    if (result)
        result = Kind::AddFirst(m_Derived, *object, id, required);
    // The place between the two creators matters, because Clear deletes newest first: whatever
    // AddOthers adopts into the model is deleted before this object, and whatever AddFirst adopted
    // is deleted after it.
    if (owned)
        AdoptObject(new CoreUtilities::TDestroyAdapter<O>(object));
    if (!result)
        return refuse();
    // Joining before the other creators run means that a timer proxy stays in the list, and is
    // updated on enabling, even if one of them fails. A proxy with kProxyEntry joins only after
    // they have all succeeded.
    if (entry == kTimerProxyEntry && isRequired)
        m_Proxies.push_back(SkinModelProxyFace(object));
    // A failure here does not take back what is already published; it stays in the all-objects
    // dictionary until RemoveObject or Clear.
    if (!Kind::AddOthers(m_Derived, *object, id, required, writableSet))
        return refuse();
    if (isRequired)
    {
        // For this entry the type must offer IDisconnect, because DisconnectAll calls each element
        // without a null check.
        if (entry == kConnectionEntry)
            m_Connections.push_back(SkinModelDisconnectFace(object));
        else if (entry == kProxyEntry)
            m_Proxies.push_back(SkinModelProxyFace(object));
    }
    // Also reached for an id that is not required, so true does not mean that the id can be found
    // in the all-objects dictionary.
    return true;
}

// The true at the end asks for the writable parameter set; the other writable variants below leave
// it at false.
bool CSkinModel::AddParam(const char* id, Param* param, ISkinModelExposure* required, bool owned)
{
    return Register<ConstParam>(id, param, required, owned, kNoListEntry, true);
}

// Joins the connections, so DisconnectAll cuts it off before Clear deletes anything.
bool CSkinModel::AddConnectedParam(const char* id, ConnectedParam* param, ISkinModelExposure* required, bool owned)
{
    return Register<ConstParam>(id, param, required, owned, kConnectionEntry);
}

// Joins the proxies once the whole registration has succeeded; from then on each enabling of the
// model updates its value first.
bool CSkinModel::AddParamMTProxy(const char* id, ParamProxy* param, ISkinModelExposure* required, bool owned)
{
    return Register<ConstParam>(id, param, required, owned, kProxyEntry);
}

// Differs from the MTProxy variant only in the entry, and so in joining the proxies before the
// remaining derived objects are made.
bool CSkinModel::AddParamTimerProxy(const char* id, ParamTimerProxy* param, ISkinModelExposure* required,
                                    bool owned)
{
    return Register<ConstParam>(id, param, required, owned, kTimerProxyEntry);
}

// Without a list entry the model neither updates nor disconnects the parameter; it only publishes
// it and, if owned, deletes it.
bool CSkinModel::AddConstParam(const char* id, ConstParam* param, ISkinModelExposure* required, bool owned)
{
    return Register<ConstParam>(id, param, required, owned, kNoListEntry);
}

bool CSkinModel::AddConnectedConstParam(const char* id, ConnectedConstParam* param, ISkinModelExposure* required,
                                        bool owned)
{
    return Register<ConstParam>(id, param, required, owned, kConnectionEntry);
}

bool CSkinModel::AddConstParamMTProxy(const char* id, ConstParamProxy* param, ISkinModelExposure* required,
                                      bool owned)
{
    return Register<ConstParam>(id, param, required, owned, kProxyEntry);
}

bool CSkinModel::AddConstParamTimerProxy(const char* id, ConstParamTimerProxy* param, ISkinModelExposure* required,
                                         bool owned)
{
    return Register<ConstParam>(id, param, required, owned, kTimerProxyEntry);
}

// Curves follow the scheme of the parameters under the ConstCurve kind, except that only the
// read-only curve has a connected variant.
bool CSkinModel::AddCurve(const char* id, Curve* curve, ISkinModelExposure* required, bool owned)
{
    return Register<ConstCurve>(id, curve, required, owned, kNoListEntry);
}

bool CSkinModel::AddCurveMTProxy(const char* id, CurveProxy* curve, ISkinModelExposure* required, bool owned)
{
    return Register<ConstCurve>(id, curve, required, owned, kProxyEntry);
}

bool CSkinModel::AddCurveTimerProxy(const char* id, CurveTimerProxy* curve, ISkinModelExposure* required,
                                    bool owned)
{
    return Register<ConstCurve>(id, curve, required, owned, kTimerProxyEntry);
}

bool CSkinModel::AddConstCurve(const char* id, ConstCurve* curve, ISkinModelExposure* required, bool owned)
{
    return Register<ConstCurve>(id, curve, required, owned, kNoListEntry);
}

// The one curve variant that DisconnectAll reaches; the plain ones join no list and the proxies
// join the other.
bool CSkinModel::AddConnectedConstCurve(const char* id, ConnectedConstCurve* curve, ISkinModelExposure* required,
                                        bool owned)
{
    return Register<ConstCurve>(id, curve, required, owned, kConnectionEntry);
}

bool CSkinModel::AddConstCurveMTProxy(const char* id, ConstCurveProxy* curve, ISkinModelExposure* required,
                                      bool owned)
{
    return Register<ConstCurve>(id, curve, required, owned, kProxyEntry);
}

bool CSkinModel::AddConstCurveTimerProxy(const char* id, ConstCurveTimerProxy* curve, ISkinModelExposure* required,
                                         bool owned)
{
    return Register<ConstCurve>(id, curve, required, owned, kTimerProxyEntry);
}

// Strings have the full range of eight variants, as parameters do, but none of them asks for a
// writable set.
bool CSkinModel::AddString(const char* id, String* string, ISkinModelExposure* required, bool owned)
{
    return Register<ConstString>(id, string, required, owned, kNoListEntry);
}

bool CSkinModel::AddConnectedString(const char* id, ConnectedString* string, ISkinModelExposure* required,
                                    bool owned)
{
    return Register<ConstString>(id, string, required, owned, kConnectionEntry);
}

bool CSkinModel::AddStringMTProxy(const char* id, StringProxy* string, ISkinModelExposure* required, bool owned)
{
    return Register<ConstString>(id, string, required, owned, kProxyEntry);
}

bool CSkinModel::AddStringTimerProxy(const char* id, StringTimerProxy* string, ISkinModelExposure* required,
                                     bool owned)
{
    return Register<ConstString>(id, string, required, owned, kTimerProxyEntry);
}

// Shares the ConstString kind with AddString; what differs is the deduced object type that is
// handed to Publish and to the creators.
bool CSkinModel::AddConstString(const char* id, ConstString* string, ISkinModelExposure* required, bool owned)
{
    return Register<ConstString>(id, string, required, owned, kNoListEntry);
}

bool CSkinModel::AddConnectedConstString(const char* id, ConnectedConstString* string,
                                         ISkinModelExposure* required, bool owned)
{
    return Register<ConstString>(id, string, required, owned, kConnectionEntry);
}

bool CSkinModel::AddConstStringMTProxy(const char* id, ConstStringProxy* string, ISkinModelExposure* required,
                                       bool owned)
{
    return Register<ConstString>(id, string, required, owned, kProxyEntry);
}

bool CSkinModel::AddConstStringTimerProxy(const char* id, ConstStringTimerProxy* string,
                                          ISkinModelExposure* required, bool owned)
{
    return Register<ConstString>(id, string, required, owned, kTimerProxyEntry);
}

// Surfaces come in the same seven variants as curves, with a connected one for read-only surfaces
// only.
bool CSkinModel::AddSurface(const char* id, Surface* surface, ISkinModelExposure* required, bool owned)
{
    return Register<ConstSurface>(id, surface, required, owned, kNoListEntry);
}

bool CSkinModel::AddSurfaceMTProxy(const char* id, SurfaceProxy* surface, ISkinModelExposure* required, bool owned)
{
    return Register<ConstSurface>(id, surface, required, owned, kProxyEntry);
}

bool CSkinModel::AddSurfaceTimerProxy(const char* id, SurfaceTimerProxy* surface, ISkinModelExposure* required,
                                      bool owned)
{
    return Register<ConstSurface>(id, surface, required, owned, kTimerProxyEntry);
}

bool CSkinModel::AddConstSurface(const char* id, ConstSurface* surface, ISkinModelExposure* required, bool owned)
{
    return Register<ConstSurface>(id, surface, required, owned, kNoListEntry);
}

// If this fails with an owned surface, Register disconnects it at once, since it will not be in
// the list that DisconnectAll walks.
bool CSkinModel::AddConnectedConstSurface(const char* id, ConnectedConstSurface* surface,
                                          ISkinModelExposure* required, bool owned)
{
    return Register<ConstSurface>(id, surface, required, owned, kConnectionEntry);
}

bool CSkinModel::AddConstSurfaceMTProxy(const char* id, ConstSurfaceProxy* surface, ISkinModelExposure* required,
                                        bool owned)
{
    return Register<ConstSurface>(id, surface, required, owned, kProxyEntry);
}

bool CSkinModel::AddConstSurfaceTimerProxy(const char* id, ConstSurfaceTimerProxy* surface,
                                           ISkinModelExposure* required, bool owned)
{
    return Register<ConstSurface>(id, surface, required, owned, kTimerProxyEntry);
}

// Properties have no connected variant, so nothing registered under this kind enters the
// connection list.
bool CSkinModel::AddProperty(const char* id, Property* property, ISkinModelExposure* required, bool owned)
{
    return Register<ConstProperty>(id, property, required, owned, kNoListEntry);
}

bool CSkinModel::AddPropertyMTProxy(const char* id, PropertyProxy* property, ISkinModelExposure* required,
                                    bool owned)
{
    return Register<ConstProperty>(id, property, required, owned, kProxyEntry);
}

bool CSkinModel::AddPropertyTimerProxy(const char* id, PropertyTimerProxy* property, ISkinModelExposure* required,
                                       bool owned)
{
    return Register<ConstProperty>(id, property, required, owned, kTimerProxyEntry);
}

bool CSkinModel::AddConstProperty(const char* id, ConstProperty* property, ISkinModelExposure* required,
                                  bool owned)
{
    return Register<ConstProperty>(id, property, required, owned, kNoListEntry);
}

bool CSkinModel::AddConstPropertyMTProxy(const char* id, ConstPropertyProxy* property,
                                         ISkinModelExposure* required, bool owned)
{
    return Register<ConstProperty>(id, property, required, owned, kProxyEntry);
}

bool CSkinModel::AddConstPropertyTimerProxy(const char* id, ConstPropertyTimerProxy* property,
                                            ISkinModelExposure* required, bool owned)
{
    return Register<ConstProperty>(id, property, required, owned, kTimerProxyEntry);
}

// Action is its own kind, used for the plain and the connected variant alike; there are no proxies
// for it, so enabling the model does not update actions.
bool CSkinModel::AddAction(const char* id, Action* action, ISkinModelExposure* required, bool owned)
{
    return Register<Action>(id, action, required, owned, kNoListEntry);
}

bool CSkinModel::AddConnectedAction(const char* id, ConnectedAction* action, ISkinModelExposure* required,
                                    bool owned)
{
    return Register<Action>(id, action, required, owned, kConnectionEntry);
}

// Collections are treated as connections although the name does not say so: a required one is
// disconnected by DisconnectAll, and an owned one also when its registration fails.
bool CSkinModel::AddConstCollection(const char* id, DataModel::IConstCollection* collection,
                                    ISkinModelExposure* required, bool owned)
{
    return Register<DataModel::IConstCollection>(id, collection, required, owned, kConnectionEntry);
}

// Uses the read-only kind, but the object type stays ICollection. That is the interface
// FindChangeEvent looks for when it wants the count-changed event of a persistent object.
bool CSkinModel::AddCollection(const char* id, DataModel::ICollection* collection, ISkinModelExposure* required,
                               bool owned)
{
    return Register<DataModel::IConstCollection>(id, collection, required, owned, kConnectionEntry);
}

// Goes past Register: the required set is ignored, so the event is published whatever the set
// contains, no derived objects are made and no list is joined. The owned flag goes to the
// published TSingleFaceObject, not to AdoptObject, so the event does not take part in the
// newest-first deletion.
bool CSkinModel::AddEvent(const char* id, Core::IEventProvider* event, ISkinModelExposure*, bool owned)
{
    if (!event)
        return false;
    return m_AllObjects.Add(id, new TSingleFaceObject<Core::IEventProvider>(event, owned), true);
}

// Like collections, groups of both sorts join the connections and share the read-only kind.
bool CSkinModel::AddGroup(const char* id, DataModel::IObjectsGroup* group, ISkinModelExposure* required, bool owned)
{
    return Register<DataModel::IConstObjectsGroup>(id, group, required, owned, kConnectionEntry);
}

bool CSkinModel::AddConstGroup(const char* id, DataModel::IConstObjectsGroup* group, ISkinModelExposure* required,
                               bool owned)
{
    return Register<DataModel::IConstObjectsGroup>(id, group, required, owned, kConnectionEntry);
}

} // namespace AppEngine
} // namespace Zolva
