/*
 * Holds a snapshot of the values of a dictionary's objects in seven lists, which can be written to
 * a stream, read back and applied to a dictionary. CaptureObjects walks the ids and objects
 * together and sorts what it found by name; a group's members go into a nested state filled by the
 * same method. ApplyObjects works in a fixed order: collection counts, groups, defaults for the
 * objects the state does not name (unless incremental), then the values. Capture and Apply forward
 * to these two, whose wider dictionary type also fits a group's members.
 */
#include "Zolva/SkinEngine/State/CModelState.h"

#include "Zolva/Core/Containers/IConstIterator.h"
#include "Zolva/Core/Containers/IConstValueIterator.h"
#include "Zolva/Core/CoreUtilities/CCharEquals.h"
#include "Zolva/Core/CoreUtilities/CCharStringHash.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/Core/Serialization/Containers/TStdContainerDeSerializer.h"
#include "Zolva/Core/Serialization/Containers/TStdContainerSerializer.h"
#include "Zolva/DataModel/ICollection.h"
#include "Zolva/DataModel/IObjectsGroup.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureCustomProperty.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureSurface.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureCustomProperty.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstCurveInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstCustomPropertyInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstStringInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstSurfaceInfo.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"

#include <boost/unordered_set.hpp>

#include <cstring>
#include <memory>
#include <vector>

namespace Zolva {
namespace AppEngine {

namespace {

namespace StateObjects = DataModel::Objects;

// The suffix of the names of collection-count items.
constexpr const char* kModelStateCountSuffix = ".count";
// Must equal the length of the suffix above: ApplyCollectionCounts cuts this many characters off
// the end of a name without comparing them.
constexpr size_t kModelStateCountSuffixLength = 6;

// Item prefixes of the seven lists.
constexpr const char* kModelStateParamPrefix = "p";
constexpr const char* kModelStateCurvePrefix = "c";
constexpr const char* kModelStateSurfacePrefix = "s";
// A letter may serve two lists, since each list is written as an object of its own under its own
// key. Writing and reading must use the same letter for a list.
constexpr const char* kModelStateStringPrefix = "s";
constexpr const char* kModelStateCountPrefix = "c";
constexpr const char* kModelStatePropertyPrefix = "p";
constexpr const char* kModelStateGroupPrefix = "g";

// Orders items by the bytes of their names, so case counts: "B" (0x42) comes before "a" (0x61). A
// null name sorts as the empty one.
template <class Item>
bool ModelStateNameLess(const Item& left, const Item& right)
{
    const char* a = left.GetName().GetString();
    const char* b = right.GetName().GetString();
    return std::strcmp(a ? a : "", b ? b : "") < 0;
}

// std::list::sort is stable: items with equal names keep their order.
template <class List>
void SortModelStateList(List& items)
{
    items.sort(ModelStateNameLess<typename List::value_type>);
}

template <class List>
bool WriteModelStateList(Serialization::IWriteDataStream& stream, const char* key, const List& items,
                         const char* prefix)
{
    const Serialization::TStdContainerSerializer<List> writer(items, prefix);
    return stream.WriteObject(key, writer);
}

template <class List>
bool ReadModelStateList(const Serialization::IReadDataStream& stream, const char* key, List& items,
                        const char* prefix)
{
    Serialization::TStdContainerDeSerializer<List> reader(items, prefix);
    return stream.ReadObject(key, reader);
}

// The face I of the object of an entry, without lookup messages.
template <class I>
const I* FindModelStateFace(const Runtime::IDynamicObject& object)
{
    return Runtime::TDynamicInterface<I>::Find(object, TModelObjectKind<I>::GetId());
}

template <class I>
I* FindModelStateFace(Runtime::IDynamicObject& object)
{
    return Runtime::TDynamicInterface<I>::Find(object, TModelObjectKind<I>::GetId());
}

// The object `id` of the dictionary as I, or null. A skin model's dictionary reports a missing id or an object of
// another kind to its message log (when `report` is set); other dictionaries (a group's members) report nothing.
template <class I>
I* LookUpModelStateObject(Runtime::IDynamicObjectsDictionary& dictionary, const char* id, bool report)
{
    if (ISkinDynamicObjectsDictionary* skinDictionary = dynamic_cast<ISkinDynamicObjectsDictionary*>(&dictionary))
        return TGetModelObject<I>(*skinDictionary, id, report);
    Runtime::IDynamicObject* object = dictionary.Find(id);
    return object ? FindModelStateFace<I>(*object) : nullptr;
}

// Turns a null string into "", so that strlen, the id lookups and the hashing of names below get a
// real string.
const char* ModelStateName(const Core::CCharString& name)
{
    const char* text = name.GetString();
    return text ? text : "";
}

} // namespace

CModelState::CModelState() {}

// Only the lists are carried over from the other state. A list added to the class has to be added
// here too, as well as in the assignment, Clear, Sort and the two stream methods.
CModelState::CModelState(const CModelState& other)
    : ISerialize(), IDeSerialize(), ISerializable(), m_Params(other.m_Params), m_Curves(other.m_Curves),
      m_Surfaces(other.m_Surfaces), m_Strings(other.m_Strings), m_Properties(other.m_Properties),
      m_CollectionCounts(other.m_CollectionCounts), m_Groups(other.m_Groups)
{
}

CModelState& CModelState::operator=(const CModelState& other)
{
    if (this != &other)
    {
        // Copied first, so that assigning a state from one of its own nested states is safe.
        CModelState copy(other);
        // After the swaps the old lists sit in the local copy and are destroyed at the end of the
        // block. If the other state was nested in one of this state's groups, it lives until then.
        // A copy that throws leaves this state as it was.
        m_Params.swap(copy.m_Params);
        m_Curves.swap(copy.m_Curves);
        m_Surfaces.swap(copy.m_Surfaces);
        m_Strings.swap(copy.m_Strings);
        m_Properties.swap(copy.m_Properties);
        m_CollectionCounts.swap(copy.m_CollectionCounts);
        m_Groups.swap(copy.m_Groups);
    }
    return *this;
}

CModelState::~CModelState()
{
    Clear();
}

bool CModelState::Serialize(Serialization::IWriteDataStream& stream) const
{
    // DeSerialize uses this number to decide which of the later lists it can expect in the stream.
    bool result = stream.WriteInt("version", kVersion);
    // Each write stands to the left of &&, so it runs even after an earlier one failed. With the
    // operands turned round, the first failure would leave out the remaining lists.
    result = WriteModelStateList(stream, "params", m_Params, kModelStateParamPrefix) && result;
    result = WriteModelStateList(stream, "curves", m_Curves, kModelStateCurvePrefix) && result;
    result = WriteModelStateList(stream, "surfaces", m_Surfaces, kModelStateSurfacePrefix) && result;
    result = WriteModelStateList(stream, "strings", m_Strings, kModelStateStringPrefix) && result;
    result = WriteModelStateList(stream, "collectionCounts", m_CollectionCounts, kModelStateCountPrefix) && result;
    result = WriteModelStateList(stream, "properties", m_Properties, kModelStatePropertyPrefix) && result;
    result = WriteModelStateList(stream, "groups", m_Groups, kModelStateGroupPrefix) && result;
    return result;
}

bool CModelState::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // An incremental stream may lack lists: every list is tried whatever the version, and a failed
    // read does not make the result false.
    const bool incremental = stream.IsIncremental();
    int version = 0;
    // Without a readable version the stream counts as version 0, and only the first four lists are
    // expected unless it is incremental.
    if (!stream.ReadInt("version", version))
        version = 0;

    bool result = ReadModelStateList(stream, "params", m_Params, kModelStateParamPrefix);
    result = ReadModelStateList(stream, "curves", m_Curves, kModelStateCurvePrefix) && result;
    result = ReadModelStateList(stream, "surfaces", m_Surfaces, kModelStateSurfacePrefix) && result;
    result = ReadModelStateList(stream, "strings", m_Strings, kModelStateStringPrefix) && result;
    // Lists that came with later versions are read only where they can exist, so an older stream
    // does not fail for lacking them. Version 2, for example, passes this test but not the next
    // two: counts are read, properties and groups are not. Nothing is cleared beforehand, so a
    // list skipped here keeps what it held.
    if (version > 1 || incremental)
        result = ReadModelStateList(stream, "collectionCounts", m_CollectionCounts, kModelStateCountPrefix) && result;
    if (version > 2 || incremental)
        result = ReadModelStateList(stream, "properties", m_Properties, kModelStatePropertyPrefix) && result;
    if (version > 3 || incremental)
        result = ReadModelStateList(stream, "groups", m_Groups, kModelStateGroupPrefix) && result;

    // Runs after a failed read too, so that whatever was read ends up in name order.
    Sort();
    return result || incremental;
}

void CModelState::Clear()
{
    m_Params.clear();
    m_Curves.clear();
    m_Surfaces.clear();
    m_Strings.clear();
    m_Properties.clear();
    m_CollectionCounts.clear();
    m_Groups.clear();
}

// Orders only the lists of this state. Nested states are not visited; CaptureObjects sorts each
// one at the end of its own call.
void CModelState::Sort()
{
    SortModelStateList(m_Params);
    SortModelStateList(m_Curves);
    SortModelStateList(m_Surfaces);
    SortModelStateList(m_Strings);
    SortModelStateList(m_Properties);
    SortModelStateList(m_CollectionCounts);
    SortModelStateList(m_Groups);
}

void CModelState::Capture(const ISkinDynamicObjectsDictionary& dictionary)
{
    CaptureObjects(dictionary);
}

// With incremental set, objects the state does not name keep their present values; otherwise they
// go back to their defaults.
void CModelState::Apply(ISkinDynamicObjectsDictionary& dictionary, bool incremental) const
{
    ApplyObjects(dictionary, incremental);
}

// Replaces the whole content of this state. If the dictionary gives no object iterator or no id
// iterator, the state ends up empty.
void CModelState::CaptureObjects(const Runtime::IDynamicObjectsDictionary& dictionary)
{
    Clear();
    // The two iterators are moved in step, which relies on both giving the entries in the same
    // order: the id at one position has to belong to the object at that position. The loops stop
    // at the shorter of the two.
    std::unique_ptr<Containers::IConstIterator<Runtime::IDynamicObject>> objects(dictionary.GetConstObjects());
    std::unique_ptr<Containers::IConstValueIterator<const char*>> ids(dictionary.GetIds());
    if (objects && ids)
    {
        // The counts first: they are applied before anything else.
        for (objects->MoveToFirst(), ids->MoveToFirst(); !objects->IsAtEnd() && !ids->IsAtEnd();
             objects->MoveToNext(), ids->MoveToNext())
        {
            const DataModel::ICollection* collection =
                FindModelStateFace<DataModel::ICollection>(objects->GetCurrent());
            if (!collection)
                continue;
            // A collection "layers" with 3 items is recorded as "layers.count" with the value 3.
            // The suffix is cut off again when the count is applied.
            Core::CCharString name(ids->GetCurrent());
            name.Append(kModelStateCountSuffix);
            m_CollectionCounts.push_back(CountItem(name.GetString(), collection->GetCount()));
        }

        for (objects->MoveToFirst(), ids->MoveToFirst(); !objects->IsAtEnd() && !ids->IsAtEnd();
             objects->MoveToNext(), ids->MoveToNext())
        {
            const Runtime::IDynamicObject& object = objects->GetCurrent();
            const char* id = ids->GetCurrent();
            // These tests are independent, not an else chain: an object that offers several faces
            // gets an item in each matching list, under the same id.
            if (const StateObjects::ICaptureParam* param = FindModelStateFace<StateObjects::ICaptureParam>(object))
                m_Params.push_back(ParamItem(id, param->GetValue()));
            // The state holds a clone, so a later change of the live curve does not reach the
            // captured value. Surfaces and properties are treated the same way.
            if (const StateObjects::ICaptureCurve* curve = FindModelStateFace<StateObjects::ICaptureCurve>(object))
                m_Curves.push_back(CurveItem(id, curve->GetValue().Clone()));
            if (const StateObjects::ICaptureSurface* surface =
                    FindModelStateFace<StateObjects::ICaptureSurface>(object))
                m_Surfaces.push_back(SurfaceItem(id, surface->GetValue().Clone()));
            if (const StateObjects::ICaptureString* string =
                    FindModelStateFace<StateObjects::ICaptureString>(object))
            {
                const char* text = string->GetValue();
                m_Strings.push_back(StringItem(id, Core::CCharString(text ? text : "")));
            }
            // Captured through the const face, while ApplyObjects looks for
            // ICaptureCustomProperty: a property that offers only the const face is recorded but
            // not set again.
            if (const StateObjects::IConstCaptureCustomProperty* property =
                    FindModelStateFace<StateObjects::IConstCaptureCustomProperty>(object))
                m_Properties.push_back(PropertyItem(id, property->GetValue().Clone()));
            if (const DataModel::IConstObjectsGroup* group = FindModelStateFace<DataModel::IConstObjectsGroup>(object))
            {
                // The empty item is appended first and filled in place, so a full nested state
                // need not be copied into the list. The recursion goes as deep as groups contain
                // groups.
                m_Groups.push_back(GroupItem());
                GroupItem& item = m_Groups.back();
                item.GetName().Assign(id);
                item.GetValue().CaptureObjects(group->GetObjects());
            }
        }
    }
    objects.reset();
    ids.reset();
    // Makes the order of the items follow their names instead of the order in which the dictionary
    // lists its objects.
    Sort();
}

void CModelState::ApplyObjects(Runtime::IDynamicObjectsDictionary& dictionary, bool incremental) const
{
    // Must come first: objects that exist only as items of a collection cannot be found by the
    // lookups below until the collection has its count.
    ApplyCollectionCounts(dictionary);

    // Each group applies its nested state to its own members, with the same incremental choice, so
    // a full apply also resets the members that the nested state does not name.
    for (const GroupItem& item : m_Groups)
    {
        if (DataModel::IObjectsGroup* group =
                LookUpModelStateObject<DataModel::IObjectsGroup>(dictionary, ModelStateName(item.GetName()), true))
            item.GetValue().ApplyObjects(group->GetObjects(), incremental);
    }

    // The defaults go in before the values, so if a reset also disturbs an object that the state
    // names, the loops below still set the captured value last.
    if (!incremental)
        ResetUnnamedObjects(dictionary);

    // An id that is missing or belongs to another kind of object is passed over in these loops,
    // and the remaining items are still applied.
    for (const ParamItem& item : m_Params)
    {
        if (StateObjects::ICaptureParam* param =
                LookUpModelStateObject<StateObjects::ICaptureParam>(dictionary, ModelStateName(item.GetName()), true))
            param->SetValue(item.GetValue());
    }
    for (const CurveItem& item : m_Curves)
    {
        if (StateObjects::ICaptureCurve* curve =
                LookUpModelStateObject<StateObjects::ICaptureCurve>(dictionary, ModelStateName(item.GetName()), true))
        {
            // An item may hold no curve; the object then keeps its present value. That holds in a
            // full apply as well, because the item's name already kept the object out of
            // ResetUnnamedObjects.
            if (item.GetValue())
                curve->SetValue(*item.GetValue());
        }
    }
    for (const SurfaceItem& item : m_Surfaces)
    {
        if (StateObjects::ICaptureSurface* surface = LookUpModelStateObject<StateObjects::ICaptureSurface>(
                dictionary, ModelStateName(item.GetName()), true))
        {
            if (item.GetValue())
                surface->SetValue(*item.GetValue());
        }
    }
    for (const StringItem& item : m_Strings)
    {
        if (StateObjects::ICaptureString* string = LookUpModelStateObject<StateObjects::ICaptureString>(
                dictionary, ModelStateName(item.GetName()), true))
            string->SetValue(ModelStateName(item.GetValue()));
    }
    for (const PropertyItem& item : m_Properties)
    {
        if (StateObjects::ICaptureCustomProperty* property =
                LookUpModelStateObject<StateObjects::ICaptureCustomProperty>(dictionary,
                                                                             ModelStateName(item.GetName()), true))
        {
            if (item.GetValue())
                property->SetValue(*item.GetValue());
        }
    }
}

void CModelState::ApplyCollectionCounts(Runtime::IDynamicObjectsDictionary& dictionary) const
{
    // A count set again from the first item after every change, so that a collection whose items hold
    // collections sees its nested counts once its items exist. A collection may limit its count: a pass that sets
    // counts without changing any ends the step, and a bounded number of passes keeps collections that change one
    // another's counts from holding the load forever. Lookups report on the first pass only.
    const size_t passes = m_CollectionCounts.size() + 2;
    for (size_t pass = 0; pass < passes; ++pass)
    {
        bool changed = false;
        for (const CountItem& item : m_CollectionCounts)
        {
            const char* name = ModelStateName(item.GetName());
            const size_t length = std::strlen(name);
            // The name without its ".count" suffix; a name of six characters or fewer gives the empty id.
            Core::CCharString id("");
            // "layers.count" has 12 characters, so the first 6 are kept, giving "layers".
            if (length > kModelStateCountSuffixLength)
                id.AppendChars(name, static_cast<int>(length - kModelStateCountSuffixLength));
            DataModel::ICollection* collection =
                LookUpModelStateObject<DataModel::ICollection>(dictionary, ModelStateName(id), pass == 0);
            // Not final: the collection may appear in a later pass, once the one that holds it has
            // been given its items.
            if (!collection)
                continue;
            const int before = collection->GetCount();
            if (before == item.GetValue())
                continue;
            collection->SetCount(item.GetValue());
            // Compared with the old count, not the wanted one. A collection limited to 8 and asked
            // for 10 goes from 2 to 8, which counts as a change; in the next pass it stays at 8,
            // so the loop moves on to the following items instead of restarting for it again.
            if (collection->GetCount() != before)
            {
                changed = true;
                break;
            }
        }
        if (!changed)
            break;
    }
}

// Sets objects to their defaults when no value item of this state carries their id. With the ids
// "a", "b" and "c" and items for "a" and "b", only "c" is reset. Without an id iterator nothing is
// reset.
void CModelState::ResetUnnamedObjects(Runtime::IDynamicObjectsDictionary& dictionary) const
{
    typedef boost::unordered_set<const char*, CoreUtilities::CCharStringHash, CoreUtilities::CCharEquals> IdSet;
    // Keeps the dictionary's own id pointers but compares them by their text, so a name stored in
    // this state can strike out the equal id.
    IdSet unnamed;
    {
        // The inner block ends the iterator's life before any object is changed.
        std::unique_ptr<Containers::IConstValueIterator<const char*>> ids(dictionary.GetIds());
        if (!ids)
            return;
        for (ids->MoveToFirst(); !ids->IsAtEnd(); ids->MoveToNext())
            unnamed.insert(ids->GetCurrent());
    }
    auto removeNames = [&unnamed](const auto& items) {
        for (const auto& item : items)
            unnamed.erase(ModelStateName(item.GetName()));
    };
    removeNames(m_Params);
    removeNames(m_Curves);
    removeNames(m_Surfaces);
    removeNames(m_Strings);
    removeNames(m_Properties);
    // Count items carry the suffix, so they strike out "layers.count", not "layers". Group names
    // are not struck out at all. A collection or group left in the set is untouched by the loop
    // below unless it also offers one of the five capture faces.
    removeNames(m_CollectionCounts);

    // The ids are copied before any value changes: a listener may change the dictionary.
    std::vector<Core::CCharString> remaining(unnamed.begin(), unnamed.end());
    // The copies in the vector are used from here on, so no borrowed id pointer is left when the
    // first value changes.
    unnamed.clear();
    for (const Core::CCharString& id : remaining)
    {
        // Looked up afresh for each id, since setting an earlier default may have removed the
        // object; one that is gone is skipped.
        Runtime::IDynamicObject* object = dictionary.Find(id.GetString());
        if (!object)
            continue;
        // As in the capture, the tests are independent: an object with several faces gets the
        // default of each, taken from that face's own info.
        if (StateObjects::ICaptureParam* param = FindModelStateFace<StateObjects::ICaptureParam>(*object))
            param->SetValue(param->GetInfo().GetDefaultValue());
        if (StateObjects::ICaptureCurve* curve = FindModelStateFace<StateObjects::ICaptureCurve>(*object))
            curve->SetValue(curve->GetInfo().GetDefaultCurve());
        if (StateObjects::ICaptureSurface* surface = FindModelStateFace<StateObjects::ICaptureSurface>(*object))
            surface->SetValue(surface->GetInfo().GetDefaultSurface());
        if (StateObjects::ICaptureString* string = FindModelStateFace<StateObjects::ICaptureString>(*object))
            string->SetValue(string->GetInfo().GetDefaultValue());
        if (StateObjects::ICaptureCustomProperty* property =
                FindModelStateFace<StateObjects::ICaptureCustomProperty>(*object))
            property->SetValue(property->GetInfo().GetDefaultValue());
    }
}

} // namespace AppEngine
} // namespace Zolva
