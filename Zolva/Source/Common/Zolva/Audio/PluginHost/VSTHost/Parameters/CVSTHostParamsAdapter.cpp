#include "Zolva/Audio/PluginHost/VSTHost/Parameters/CVSTHostParamsAdapter.h"

namespace Zolva {
namespace Audio {
namespace VSTHost {

CVSTHostParamsAdapter::CVSTHostParamsAdapter(AEffect* effect, audioMasterCallback host) : m_Refused(false)
{
    const int count = effect ? effect->numParams : 0;
    if (count < 0 || count > kMaxParameterCount)
    {
        m_Refused = true;
        return;
    }
    m_Vector.Resize(count, true);
    for (int i = 0; i < count; ++i)
        m_Vector[i].Bind(effect, host, i);
}

CVSTHostParamsAdapter::~CVSTHostParamsAdapter() {}

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
