#include "Zolva/SkinEngine/Model/CSkinModel.h"

#include "Zolva/Core/Serialization/Typed/CTypeDeSerializerTester.h"
#include "Zolva/SkinEngine/State/CModelState.h"

namespace Zolva {
namespace AppEngine {

bool CSkinModel::Serialize(Serialization::IWriteDataStream& stream) const
{
    CModelState state;
    SaveState(state);
    return stream.WriteObject("state", state);
}

bool CSkinModel::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();
    CModelState state;
    if (incremental)
        SaveState(state);
    const bool read = stream.ReadObject("state", state);
    if (!read && !incremental)
    {
        Serialization::CTypeDeSerializerTester probe;
        stream.ReadObject("state", probe);
        if (probe.IsPresent())
        {
            // A damaged state would reset every value it could not read: the values stay as they are.
            if (Core::IMessageLog* log = m_AllObjects.GetMessageLog())
                log->AddMessage(Core::IMessageLog::kError,
                                "state: the stored model state could not be read; the values were left unchanged.",
                                0);
            return false;
        }
        // No state at all: every persistent object returns to its default.
        state.Clear();
    }
    LoadState(state, incremental);
    return read;
}

void CSkinModel::SaveState(CModelState& state) const
{
    state.Capture(m_PersistentObjects);
}

void CSkinModel::LoadState(const CModelState& state, bool incremental)
{
    const bool wasEnabled = m_Enabled;
    if (wasEnabled)
        SetEnabled(false);
    state.Apply(m_PersistentObjects, incremental);
    if (wasEnabled)
        SetEnabled(true);
}

} // namespace AppEngine
} // namespace Zolva
