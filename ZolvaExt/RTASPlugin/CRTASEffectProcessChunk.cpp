// The state chunk of the effect process: the instance state record (CStateRecord), after the library's 56-byte
// header and followed by a NUL. A size query builds the text and keeps it for the read that
// follows; the chunk lock guards that cache.

#include "ZolvaExt/RTASPlugin/CRTASEffectProcess.h"

#include "Zolva/Audio/Plugin/State/CStateRecord.h"
#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/Core/IMessageLog.h"

#include <cstdio>
#include <cstring>

namespace ZolvaExt {
namespace RTASPlugin {

namespace {

// Header and the text's NUL.
const int32_t kChunkOverhead = kSFicPlugInChunkHeaderSize + 1;

// Writes one line to the error stream; SetChunk calls it when the restore gave a reason.
void ReportRefusedChunk(const char* why)
{
    std::fprintf(stderr, "%s: The plug-in state chunk was not loaded: %s\n",
                 Zolva::Core::IMessageLog::GetTypeName(Zolva::Core::IMessageLog::kError), why);
}

} // namespace

bool CRTASEffectProcess::BuildStateText(Zolva::Core::CCharString& text) const
{
    return Zolva::Audio::Plugin::CStateRecord::Build(m_Internals, text);
}

// Builds the state text and reports header, text and NUL together: with the 56-byte header, 1000
// characters make 1057 bytes. The text stays in m_ChunkText, so that the read that follows
// delivers just the size announced here.
int32_t CRTASEffectProcess::GetChunkSize(OSType chunkID, int32_t* size)
{
    if (chunkID != m_ChunkID || !size)
        return CEffectProcessRTAS::GetChunkSize(chunkID, size);
    {
        // The old text goes first, and the new one is built into a local string without the lock,
        // which is held just to clear and to store.
        Zolva::Core::CAutoLock lock(m_ChunkLock);
        m_ChunkText.Clear();
    }
    Zolva::Core::CCharString text;
    BuildStateText(text);
    Zolva::Core::CAutoLock lock(m_ChunkLock);
    m_ChunkText.Assign(text);
    *size = m_ChunkText.GetLength() + kChunkOverhead;
    return kRTASNoError;
}

int32_t CRTASEffectProcess::GetChunk(OSType chunkID, SFicPlugInChunk* chunk)
{
    if (chunkID != m_ChunkID || !chunk)
        return CEffectProcessRTAS::GetChunk(chunkID, chunk);
    Zolva::Core::CAutoLock lock(m_ChunkLock);
    // An empty cache means no size query came before, or its text was already used; the text is
    // then built here under the lock.
    if (m_ChunkText.IsEmpty())
        BuildStateText(m_ChunkText);
    const int32_t size = m_ChunkText.GetLength() + kChunkOverhead;
    // On entry fSize is the room the host provides, header included; on success it becomes the
    // size really used.
    if (chunk->fSize < size)
    {
        std::fprintf(stderr, "%s: The host's record of %d bytes cannot hold the plug-in state chunk of %d bytes\n",
                     Zolva::Core::IMessageLog::GetTypeName(Zolva::Core::IMessageLog::kError), int(chunk->fSize),
                     int(size));
        m_ChunkText.Clear();
        return kRTASErrBadArgument;
    }
    chunk->fSize = size;
    std::memcpy(chunk->fData, m_ChunkText.GetString(), static_cast<size_t>(m_ChunkText.GetLength()) + 1);
    // Used once: the next read without a size query builds the state afresh.
    m_ChunkText.Clear();
    return kRTASNoError;
}

// Restores the instance first and then passes the chunk to the library, even after a refusal; the
// refusal still decides the result. A chunk with nothing after its header restores nothing and
// does not count as refused.
int32_t CRTASEffectProcess::SetChunk(OSType chunkID, SFicPlugInChunk* chunk)
{
    if (chunkID != m_ChunkID || !chunk)
        return CEffectProcessRTAS::SetChunk(chunkID, chunk);
    bool refused = false;
    if (chunk->fSize > kSFicPlugInChunkHeaderSize)
    {
        const size_t room = static_cast<size_t>(chunk->fSize - kSFicPlugInChunkHeaderSize);
        // Bounded by the record, so a text without a NUL ends where the data ends.
        const size_t length = strnlen(chunk->fData, room);
        Zolva::Core::CCharString why;
        // A state the internals refuse (another edition's) says why itself and leaves the instance as it was.
        if (!Zolva::Audio::Plugin::CStateRecord::Restore(m_Internals, chunk->fData, length, &why))
        {
            refused = true;
            if (!why.IsEmpty())
                ReportRefusedChunk(why.GetString());
        }
    }
    const int32_t result = CEffectProcessRTAS::SetChunk(chunkID, chunk);
    return refused ? kRTASErrBadArgument : result;
}

// The library compares first, and its verdict stands if it fails, finds a difference or the chunk
// is another one. For the state chunk, equality is withdrawn and has to be proved by a freshly
// built text; each early return after that means different.
int32_t CRTASEffectProcess::CompareChunk(SFicPlugInChunk* chunk, int32_t* equal)
{
    const int32_t result = CEffectProcessRTAS::CompareChunk(chunk, equal);
    if (result != kRTASNoError || !chunk || !equal || !*equal || chunk->fChunkID != m_ChunkID)
        return result;
    *equal = 0;
    if (chunk->fSize <= kSFicPlugInChunkHeaderSize)
        return result;
    Zolva::Core::CCharString fresh;
    if (!BuildStateText(fresh))
        return result;
    const size_t stored = static_cast<size_t>(chunk->fSize - kSFicPlugInChunkHeaderSize);
    // The last stored byte must be a NUL, or strcmp could read past the record. The size test
    // above keeps this index from going below 0.
    if (chunk->fData[stored - 1] != '\0')
        return result;
    *equal = std::strcmp(fresh.GetString(), chunk->fData) == 0 ? 1 : 0;
    return result;
}

} // namespace RTASPlugin
} // namespace ZolvaExt
