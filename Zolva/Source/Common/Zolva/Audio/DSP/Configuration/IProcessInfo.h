#pragma once

#include "Zolva/Audio/DSP/Configuration/IIOConfiguration.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// A processing description: its own maximum configuration (this configuration), the list of alternative
// configurations and the default index. An empty list means the maximum configuration is the only one (users see
// one configuration); a default index below 0 means the maximum configuration is the default.
class IProcessInfo : public virtual IIOConfiguration
{
public:
    virtual const Zolva::Containers::IVector<IIOConfiguration>& GetIOConfigurations() const = 0;
    virtual int GetDefaultIOConfigurationIndex() const = 0;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
