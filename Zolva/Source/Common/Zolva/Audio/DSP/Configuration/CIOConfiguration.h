#pragma once

#include "Zolva/Audio/DSP/Configuration/CBusInfo.h"
#include "Zolva/Audio/DSP/Configuration/CInputInfo.h"
#include "Zolva/Audio/DSP/Configuration/COutputInfo.h"
#include "Zolva/Audio/DSP/Configuration/IIOConfiguration.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// The plain channel configuration: a name, the input and output channel descriptors and the busses of each side,
// all owned by value and copied deeply. The constructors set each bus's first channel to the channel total of
// the busses before it; edits made later through the collections are not checked. Built before any audio thread
// uses it and only read afterwards.
class CIOConfiguration : public Zolva::DataModel::CObjectInfo, public virtual IIOConfiguration
{
public:
    typedef Zolva::CoreUtilities::TDynamicCollection<CInputInfo, IInputInfo> CInputInfos;
    typedef Zolva::CoreUtilities::TDynamicCollection<COutputInfo, IOutputInfo> COutputInfos;
    typedef Zolva::CoreUtilities::TDynamicCollection<CBusInfo, IBusInfo> CBusInfos;

    // `inputs` channels named "In" and `outputs` named "Out", or named after the given descriptor arrays (which
    // hold at least that many entries); one bus "Input" over all inputs and one "Output" over all outputs when
    // there are any.
    explicit CIOConfiguration(int inputs = 0, int outputs = 0, const char* name = nullptr,
                              const CInputInfo* inputInfos = nullptr, const COutputInfo* outputInfos = nullptr);
    // Busses copied from the arrays (default busses without them), with the channels sized to the busses' total
    // channel counts; without bus arrays there are no channels.
    CIOConfiguration(int inputBusCount, int outputBusCount, const CBusInfo* inputBusInfos,
                     const CBusInfo* outputBusInfos, const char* name);
    // Channels as the first form and busses as the second, but the channel counts stay as given; the "Input" or
    // "Output" bus is added only to a side left without busses.
    CIOConfiguration(int inputs, int outputs, const char* name, const CInputInfo* inputInfos,
                     const COutputInfo* outputInfos, int inputBusCount, int outputBusCount,
                     const CBusInfo* inputBusInfos, const CBusInfo* outputBusInfos);
    // Copies the other's inputs, outputs, input and output busses, then its name and comment.
    explicit CIOConfiguration(const IIOConfiguration& other);
    CIOConfiguration(const CIOConfiguration& other);

    CIOConfiguration& operator=(const CIOConfiguration& other);
    // Equal counts, name and comment, busses (first channel, channel count, name, comment) and channel
    // descriptors, tested in that order.
    bool operator==(const IIOConfiguration& other) const;
    bool operator!=(const IIOConfiguration& other) const { return !(*this == other); }

    const Zolva::Containers::IVector<IInputInfo>& GetInputs() const override;
    const Zolva::Containers::IVector<IOutputInfo>& GetOutputs() const override;
    const Zolva::Containers::IVector<IBusInfo>& GetInputBusses() const override;
    const Zolva::Containers::IVector<IBusInfo>& GetOutputBusses() const override;

    // The collections themselves, for their owner to edit.
    CInputInfos& GetInputs() { return m_Inputs; }
    COutputInfos& GetOutputs() { return m_Outputs; }
    CBusInfos& GetInputBusses() { return m_InputBusses; }
    CBusInfos& GetOutputBusses() { return m_OutputBusses; }

protected:
    // Makes `target` a list of copies of the source list's items (names and comments; busses with their
    // integers).
    template <class Collection, class Item>
    static void CopyItems(Collection& target, const Zolva::Containers::IConstVector<Item>& source)
    {
        const int count = source.GetCount();
        target.GetVector().Resize(count, true);
        for (int i = 0; i < count; ++i)
            target.GetVector()[i].CopyFrom(source.GetItem(i));
    }

private:
    CInputInfos m_Inputs;
    COutputInfos m_Outputs;
    CBusInfos m_InputBusses;
    CBusInfos m_OutputBusses;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
