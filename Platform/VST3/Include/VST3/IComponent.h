#pragma once

#include "VST3/IBStream.h"
#include "VST3/IPluginBase.h"

namespace VST3 {

// What a component tells about one of its buses.
struct BusInfo
{
    enum : uint32
    {
        kDefaultActive = 1 << 0,
    };
    enum : int32
    {
        kMain = 0,
        kAux = 1,
    };

    MediaType mediaType;
    BusDirection direction;
    int32 channelCount;
    String128 name;
    int32 busType;
    uint32 flags;
};

// The processing part of a plug-in: its buses, activation and state.
class IComponent : public IPluginBase
{
public:
    static constexpr TUID iid = VST3_ID(0x5A563300, 0x436F6D70, 0x6F6E656E, 0x0000000B);

    virtual tresult getControllerClassId(TUID classId) = 0;
    virtual tresult setIoMode(int32 mode) = 0;
    virtual int32 getBusCount(MediaType type, BusDirection dir) = 0;
    virtual tresult getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) = 0;
    virtual tresult activateBus(MediaType type, BusDirection dir, int32 index, bool state) = 0;
    virtual tresult setActive(bool state) = 0;
    virtual tresult setState(IBStream* state) = 0;
    virtual tresult getState(IBStream* state) = 0;
};

} // namespace VST3
