#pragma once

#include <cstddef>
#include <memory>

#include "Zolva/Audio/PluginHost/Processing/HostedStateChunk.h"
#include "Zolva/Core/Serialization/ISerializable.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

// The saved state of a hosted plug-in kept while no plug-in is loaded, over the key table of its format: each key
// of the table is read from a stored state into an in-memory data object and written back unchanged, so the saved
// form is the same whether the plug-in was loaded or not. A format's state-data class is this with its table (and,
// where its rules depend on what was read, its own DeSerialize over ReadKeys). Copying copies every item; the
// table is static and shared. Not synchronised: the property value that owns it reads and writes it on the thread
// that changes or saves the property.
class CHostedStateData : public virtual Serialization::ISerializable
{
public:
    // The keys every format's state record holds: the record's version, the bypass switch and the plug-in's own
    // state chunk. Part of saved data.
    static constexpr const char* kStateVersionKey = "version";
    static constexpr const char* kStateBypassedKey = "bypassed";
    static constexpr const char* kStateChunkKey = "chunk";

    enum EKeyKind
    {
        kIntKey,
        kBoolKey,
        kStringKey,
        // A byte block, read through the key's chunk reader.
        kChunkKey
    };

    // Reads a byte block under the key (DSP::ReadHostedStateChunk's contract: absent, read into a new array, or
    // refused without being kept).
    typedef DSP::EHostedStateChunk (*ChunkReader)(const Serialization::IReadDataStream& stream, const char* key,
                                                 std::unique_ptr<char[]>& data, unsigned& size);

    // One key of a format's table.
    struct Key
    {
        const char* name;
        EKeyKind kind;
        // Whether a complete (not incremental) state must hold it.
        bool required;
        // For chunk keys: how the block is read; null reads it with DSP::ReadHostedStateChunk.
        ChunkReader readChunk;
    };

    // What a run of ReadKeys found, gathered over the runs of one read.
    struct ReadOutcome
    {
        // Every required key read so far was found.
        bool complete = true;
        // A chunk was refused (its kept value stays).
        bool refused = false;
        // What the last chunk key of the runs found.
        DSP::EHostedStateChunk lastChunk = DSP::kHostedStateChunkAbsent;
    };

    template <std::size_t N>
    explicit CHostedStateData(const Key (&keys)[N]) : m_pKeys(keys), m_KeyCount(N)
    {
    }
    ~CHostedStateData() override;

    // Writes every stored key; true.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads the table's keys in table order (ReadKeys). False when a chunk was refused; otherwise true when every
    // required key was found, else whether the stream is incremental.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    const Serialization::CMemDataObject& GetData() const { return m_Data; }

protected:
    // Reads each key of the run into the data object: a key found is stored under its name (a chunk as a copy of
    // its bytes); a key that is absent is removed unless the stream is incremental; a refused chunk changes nothing.
    void ReadKeys(const Serialization::IReadDataStream& stream, const Key* keys, std::size_t count,
                  ReadOutcome& outcome);
    Serialization::CMemDataObject& GetWritableData() { return m_Data; }

private:
    // Reads one key as ReadKeys does; answers what it found (kHostedStateChunkRefused only for chunks).
    DSP::EHostedStateChunk ReadKey(const Serialization::IReadDataStream& stream, const Key& key);

    const Key* m_pKeys;
    std::size_t m_KeyCount;
    Serialization::CMemDataObject m_Data;
};

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
