#pragma once

#include "Zolva/Core/Core/Vectors/Array.h"
#include "Zolva/Core/Runtime/TTypeInfo.h"
#include "Zolva/Core/Serialization/ISerializable.h"
#include "Zolva/DataModel/Objects/Descriptors/IDynamicPropertyValue.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

// Which hosted parameter each mapping control of a plug-in shell drives: entry i belongs to mapping control i and
// names a hosted plug-in (by the index of its plug-in property) and one of its parameters. A custom property value:
// copied by Clone, replaced as a whole when edited (the shell changes a copy and stores it), saved with the property.
// Entries carry the plug-in property index, so that several shells may share one table.
//
// Saved form: "map" holding "mCount" and the entries "m0", "m1", ... (each "pluginPropIndex", "paramIndex"). A stored
// count above kMaxStoredEntries (or below 0) is refused before anything is sized.
//
// Threads: no lock; read and replaced on the thread that owns the data model.
class CParamsMappingTable : public virtual DataModel::Objects::IDynamicPropertyValue
{
public:
    // One mapping: the plug-in property index and the parameter index within that plug-in; -1 = none.
    class PluginParamIndex : public virtual Serialization::ISerializable
    {
    public:
        PluginParamIndex();
        PluginParamIndex(int pluginProperty, int parameter);
        PluginParamIndex(const PluginParamIndex& other);
        PluginParamIndex& operator=(const PluginParamIndex& other);
        ~PluginParamIndex() override;

        // Writes "pluginPropIndex" then "paramIndex"; true when both writes succeeded.
        bool Serialize(Serialization::IWriteDataStream& stream) const override;
        // Reads both keys into the fields (a missing key leaves its field); true when both were found, else the
        // stream's incremental flag.
        bool DeSerialize(const Serialization::IReadDataStream& stream) override;

        // Both fields -1.
        void Reset();
        // True when either field is -1.
        bool IsUnmapped() const;

        bool operator==(const PluginParamIndex& other) const;
        bool operator!=(const PluginParamIndex& other) const;

        int pluginPropIndex;
        int paramIndex;
    };

    typedef Zolva::Core::Array<PluginParamIndex> Entries;

    // The largest entry count read from saved data.
    static constexpr int kMaxStoredEntries = 65536;

    CParamsMappingTable();
    // `count` default entries; none for 0 or less.
    explicit CParamsMappingTable(int count);
    CParamsMappingTable(const CParamsMappingTable& other);
    ~CParamsMappingTable() override;

    // The table itself for its class id; null for any other id and for null.
    Runtime::IDynamicObject* GetObject(const char* id) override;
    const Runtime::IDynamicObject* GetObject(const char* id) const override;

    DataModel::Objects::IDynamicPropertyValue* Clone() const override;
    // False when the other value is not a mapping table; else true when both hold the same entries in the same order.
    bool IsEqual(const DataModel::Objects::IDynamicPropertyValue& other) const override;
    const char* GetTypeId() const override;
    // Writes "map"; always true.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads "map": true when the entries were read completely, else the stream's incremental flag.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // The entries in mapping-control order; resizing adds default entries.
    Entries& GetEntries();
    const Entries& GetEntries() const;

private:
    CParamsMappingTable& operator=(const CParamsMappingTable&) = delete;

    Entries m_Entries;
};

} // namespace PluginHost
} // namespace Audio

namespace Runtime {

// "CParamsMappingTable", "{D0A22DA4-83B1-4dd4-A037-7509D066EE26}": part of saved data.
template <> const char* TTypeInfo<Audio::PluginHost::CParamsMappingTable>::s_pName;
template <> const char* TTypeInfo<Audio::PluginHost::CParamsMappingTable>::s_pId;

} // namespace Runtime
} // namespace Zolva
