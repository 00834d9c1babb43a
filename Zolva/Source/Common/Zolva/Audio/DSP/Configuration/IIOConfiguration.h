#pragma once

#include "Zolva/Audio/DSP/Configuration/IBusInfo.h"
#include "Zolva/Audio/DSP/Configuration/IInputInfo.h"
#include "Zolva/Audio/DSP/Configuration/IOutputInfo.h"
#include "Zolva/Core/Containers/IVector.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// A channel configuration: its input and output channels (the counts are the channel counts) and the busses that
// group consecutive channels of each side. Built before any audio thread uses it, read-only afterwards.
class IIOConfiguration : public virtual Zolva::DataModel::IConstObjectInfo
{
public:
    virtual const Zolva::Containers::IVector<IInputInfo>& GetInputs() const = 0;
    virtual const Zolva::Containers::IVector<IOutputInfo>& GetOutputs() const = 0;
    virtual const Zolva::Containers::IVector<IBusInfo>& GetInputBusses() const = 0;
    virtual const Zolva::Containers::IVector<IBusInfo>& GetOutputBusses() const = 0;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
