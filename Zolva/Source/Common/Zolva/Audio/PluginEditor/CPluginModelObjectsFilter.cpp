/*
 * Decides which ids may enter the skin model, asking the required set first and the skin model's
 * current objects second, so the answer for an id can change as the model fills.
 */
#include "Zolva/Audio/PluginEditor/CPluginModelObjectsFilter.h"

#include "Zolva/SkinEngine/Model/ISkinModel.h"

#include <cstring>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

// The id names an object of the instance's own families.
bool IsInstanceObjectId(const char* id)
{
    // The compared lengths include the dot, so "dspx" does not match.
    return std::strncmp(id, "dsp.", 4) == 0 || std::strncmp(id, "midi.", 5) == 0;
}

} // namespace

CPluginModelObjectsFilter::CPluginModelObjectsFilter(AppEngine::ISkinModelExposure& required,
                                                     AppEngine::ISkinModel& skinModel)
    : m_Required(required), m_SkinModel(skinModel)
{
}

CPluginModelObjectsFilter::~CPluginModelObjectsFilter() {}

void CPluginModelObjectsFilter::Add(const char* id)
{
    m_Required.Add(id);
}

bool CPluginModelObjectsFilter::Contains(const char* id) const
{
    if (!id || !m_Required.Contains(id))
        return false;
    // A required "dsp.x" passes until the skin model holds it; a required id outside both families
    // passes regardless.
    return !(IsInstanceObjectId(id) && m_SkinModel.GetAllObjects().Find(id));
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
