/*
 * Fetches the list of global parameter identifiers from an Audio Unit and builds one connected
 * adapter for each. The constructor asks for the size first, then the data, and gives up with an
 * empty collection at the first failed step. After that the item getters only index into the
 * stored adapters, and Disconnect detaches them from the unit.
 */
#include "Zolva/Audio/PluginHost/AUHost/Parameters/CAUHostParamsAdapter.h"

#include <AudioUnit/AudioUnitProperties.h>

#include <algorithm>

namespace Zolva {
namespace Audio {
namespace AUHost {

CAUHostParamsAdapter::CAUHostParamsAdapter(AudioUnit instance)
{
    if (!instance)
        return;
    UInt32 size = 0;
    if (AudioUnitGetPropertyInfo(instance, kAudioUnitProperty_ParameterList, kAudioUnitScope_Global, 0, &size,
                                 nullptr) != noErr ||
        size == 0)
        return;
    const size_t count = size / sizeof(AudioUnitParameterID);
    // Checked before the allocation below, so a wild size never becomes a huge vector.
    if (count == 0 || count > static_cast<size_t>(kMaxParameterCount))
        return;
    std::vector<AudioUnitParameterID> identifiers(count);
    UInt32 readSize = static_cast<UInt32>(count * sizeof(AudioUnitParameterID));
    if (AudioUnitGetProperty(instance, kAudioUnitProperty_ParameterList, kAudioUnitScope_Global, 0,
                             identifiers.data(), &readSize) != noErr)
        return;
    // A unit that writes fewer identifiers than it announced gets only those.
    identifiers.resize(std::min<size_t>(count, readSize / sizeof(AudioUnitParameterID)));
    m_Adapters.reserve(identifiers.size());
    for (AudioUnitParameterID identifier : identifiers)
    {
        m_Adapters.emplace_back(new CAUHostParamAdapter());
        m_Adapters.back()->Connect(instance, identifier);
    }
}

// Disconnect may already have run, as CAUAudioProcessor calls it before closing the unit.
CAUHostParamsAdapter::~CAUHostParamsAdapter() { Disconnect(); }

int CAUHostParamsAdapter::GetCount() const { return static_cast<int>(m_Adapters.size()); }

const DataModel::Objects::ICaptureParam& CAUHostParamsAdapter::GetItem(int index) const
{
    // The index is not checked here; callers keep it within 0 to GetCount() - 1.
    return *m_Adapters[static_cast<size_t>(index)];
}

DataModel::Objects::ICaptureParam& CAUHostParamsAdapter::GetItem(int index)
{
    return *m_Adapters[static_cast<size_t>(index)];
}

// Passing each adapter its own identifier drops the unit but leaves the parameter's identity
// unchanged.
void CAUHostParamsAdapter::Disconnect()
{
    for (auto& adapter : m_Adapters)
        adapter->Connect(nullptr, adapter->GetIdentifier());
}

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
