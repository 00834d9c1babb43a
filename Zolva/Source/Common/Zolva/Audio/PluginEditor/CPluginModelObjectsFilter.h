#pragma once

#include "Zolva/SkinEngine/Objects/ISkinModelExposure.h"

namespace Zolva {
namespace AppEngine {
class ISkinModel;
}
} // namespace Zolva

namespace Zolva {
namespace Audio {
namespace Plugin {

// Which exposed objects of the plug-in models the editor puts into its skin model: those the skin requires, less
// the instance's own objects (the "dsp." and "midi." families of ExposePluginObjects) that the skin model already
// holds. A plug-in model that exposes one of those hands on the very object the editor has given the skin
// directly; taking it again would only make a second object under the same id. Any other id the skin model
// already holds still reaches the skin model's dictionary, which reports it. Neither set nor model is owned; both
// outlive the filter. Used on the editor's thread while the skin model does not change.
class CPluginModelObjectsFilter : public AppEngine::ISkinModelExposure
{
public:
    CPluginModelObjectsFilter(AppEngine::ISkinModelExposure& required, AppEngine::ISkinModel& skinModel);
    CPluginModelObjectsFilter(const CPluginModelObjectsFilter&) = delete;
    CPluginModelObjectsFilter& operator=(const CPluginModelObjectsFilter&) = delete;
    ~CPluginModelObjectsFilter() override;

    // Adds to the required ids.
    void Add(const char* id) override;
    bool Contains(const char* id) const override;

private:
    AppEngine::ISkinModelExposure& m_Required;
    AppEngine::ISkinModel& m_SkinModel;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
