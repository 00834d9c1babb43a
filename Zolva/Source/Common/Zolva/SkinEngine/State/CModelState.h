#pragma once

#include "Zolva/Core/Runtime/IDynamicObjectsDictionary.h"
#include "Zolva/Core/Serialization/ISerializable.h"
#include "Zolva/Core/Serialization/TSerializableNamedValue.h"
#include "Zolva/DataModel/Objects/Descriptors/IDynamicPropertyValue.h"
#include "Zolva/Math/Functions/IBinaryFunction.h"
#include "Zolva/Math/Functions/IFunction.h"
#include "Zolva/SkinEngine/Objects/ISkinDynamicObjectsDictionary.h"
#include "Zolva/SkinEngine/State/TSerializableNamedTypedPointer.h"

#include <list>

namespace Zolva {
namespace AppEngine {

// A snapshot of the values of the persistent objects of a skin model: parameter values, strings, curves,
// surfaces, custom-property values, the item counts of collections, and for each objects group a nested snapshot
// of its members (under their member keys). Taken from a dictionary (Capture), put back into one (Apply), and
// stored under these keys, in this order (the stored form of the instance state, the presets and the undo
// states: never change it):
//   "version"           int     4
//   "params"            object  list, item prefix "p" (pCount, p0, p1, ...), value a double
//   "curves"            object  list, prefix "c", value a typed object (see CTypeSerializer; "isNull" for none)
//   "surfaces"          object  list, prefix "s", value a typed object
//   "strings"           object  list, prefix "s", value a string
//   "collectionCounts"  object  list, prefix "c", name the collection id + ".count", value an int
//   "properties"        object  list, prefix "p", value a typed object
//   "groups"            object  list, prefix "g", value a nested snapshot
// Every item holds "name" and "value". Older states carry fewer lists: version 0 (no "version") and 1 the first
// four, 2 adds the collection counts, 3 the properties, 4 the groups; a higher version reads like 4.
//
// After Capture and DeSerialize each list is sorted by name (strcmp order, stable). The snapshot owns the values
// of its items and its nested snapshots; a copy clones them, so two snapshots never share a value. Used on the
// thread of the model it belongs to; Apply notifies the objects' listeners there.
class CModelState : public virtual Serialization::ISerializable
{
public:
    typedef Serialization::TSerializableNamedValue<double> ParamItem;
    typedef Serialization::TSerializableNamedTypedPointer<Math::IFunction> CurveItem;
    typedef Serialization::TSerializableNamedTypedPointer<Math::IBinaryFunction> SurfaceItem;
    typedef Serialization::TSerializableNamedValue<char*> StringItem;
    typedef Serialization::TSerializableNamedTypedPointer<DataModel::Objects::IDynamicPropertyValue> PropertyItem;
    typedef Serialization::TSerializableNamedValue<int> CountItem;
    typedef Serialization::TSerializableNamedValue<CModelState> GroupItem;

    typedef std::list<ParamItem> Params;
    typedef std::list<CurveItem> Curves;
    typedef std::list<SurfaceItem> Surfaces;
    typedef std::list<StringItem> Strings;
    typedef std::list<PropertyItem> Properties;
    typedef std::list<CountItem> CollectionCounts;
    typedef std::list<GroupItem> Groups;

    // The version that Serialize writes.
    static constexpr int kVersion = 4;

    // Seven empty lists.
    CModelState();
    // Clones the values and nested snapshots of `other`.
    CModelState(const CModelState& other);
    CModelState& operator=(const CModelState& other);
    // Clears.
    ~CModelState() override;

    // Writes "version" and the seven lists; true when every write succeeded (a failed write does not stop the
    // later ones).
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads "version" (0 when absent), the first four lists, then "collectionCounts" when the version is above 1,
    // "properties" above 2 and "groups" above 3, or in an incremental stream; a list that is not read keeps its
    // items. Each list is updated in place (see TStdContainerDeSerializer): the items present replace those of
    // their index, a complete stream without the list's count fails and leaves the list as it was. Then sorts.
    // True when every read made succeeded, otherwise whether the stream is incremental.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // Empties the seven lists, deleting the values and nested snapshots they own.
    void Clear();
    // Sorts the seven lists by name.
    void Sort();

    // Replaces the content by the values of the dictionary's objects: the count of every collection, the value of
    // every writable parameter, curve, surface and string, of every custom property (read-only ones too), and a
    // nested snapshot of every objects group's members. Then sorts.
    void Capture(const ISkinDynamicObjectsDictionary& dictionary);
    // Puts the values back, in this order: collection counts (so that the items of collections exist before their
    // values come), the groups' nested snapshots, then, unless incremental, every parameter, curve, surface,
    // string and custom property that the snapshot does not name is set to its descriptor's default, and finally
    // the parameters, curves, surfaces, strings and custom properties of the snapshot. Items without a value (a
    // typed value stored as null or of an unknown class) leave their object as it is. An item whose id names no
    // object, or one of another kind, is skipped and reported to the dictionary's message log. Listeners run
    // synchronously inside each SetValue; one that removes an entry of the dictionary during the reset makes the
    // reset skip that entry if it has not reached it yet.
    void Apply(ISkinDynamicObjectsDictionary& dictionary, bool incremental) const;

    const Params& GetParams() const { return m_Params; }
    Params& GetParams() { return m_Params; }
    const Curves& GetCurves() const { return m_Curves; }
    Curves& GetCurves() { return m_Curves; }
    const Surfaces& GetSurfaces() const { return m_Surfaces; }
    Surfaces& GetSurfaces() { return m_Surfaces; }
    const Strings& GetStrings() const { return m_Strings; }
    Strings& GetStrings() { return m_Strings; }
    const Properties& GetProperties() const { return m_Properties; }
    Properties& GetProperties() { return m_Properties; }
    const CollectionCounts& GetCollectionCounts() const { return m_CollectionCounts; }
    CollectionCounts& GetCollectionCounts() { return m_CollectionCounts; }
    const Groups& GetGroups() const { return m_Groups; }
    Groups& GetGroups() { return m_Groups; }

private:
    // Capture and Apply over any dictionary: a group's members are a plain dynamic-objects dictionary.
    void CaptureObjects(const Runtime::IDynamicObjectsDictionary& dictionary);
    void ApplyObjects(Runtime::IDynamicObjectsDictionary& dictionary, bool incremental) const;
    void ApplyCollectionCounts(Runtime::IDynamicObjectsDictionary& dictionary) const;
    void ResetUnnamedObjects(Runtime::IDynamicObjectsDictionary& dictionary) const;

    Params m_Params;
    Curves m_Curves;
    Surfaces m_Surfaces;
    Strings m_Strings;
    Properties m_Properties;
    CollectionCounts m_CollectionCounts;
    Groups m_Groups;
};

} // namespace AppEngine
} // namespace Zolva
