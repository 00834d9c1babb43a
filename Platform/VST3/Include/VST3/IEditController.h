/*
 * Declares how a host reads and sets a plug-in's parameters and obtains its editor view.
 * Parameters are listed by index, from 0 up to getParameterCount, and each ParameterInfo yields
 * the id that the other parameter calls take in place of the index. Edits go the opposite way,
 * through the handler passed to setComponentHandler.
 */
#pragma once

#include "VST3/IBStream.h"
#include "VST3/IPluginBase.h"

namespace VST3 {

class IComponentHandler;
class IPlugView;

// What a controller tells about one parameter.
struct ParameterInfo
{
    // Single bits to be combined in flags; the values jump from 0x8 (kIsList) to 0x8000
    // (kIsProgramChange) and 0x10000 (kIsBypass).
    enum : int32
    {
        kNoFlags = 0,
        kCanAutomate = 1 << 0,
        kIsReadOnly = 1 << 1,
        kIsWrapAround = 1 << 2,
        kIsList = 1 << 3,
        kIsProgramChange = 1 << 15,
        kIsBypass = 1 << 16,
    };

    ParamID id;
    String128 title;
    String128 shortTitle;
    String128 units;
    int32 stepCount;
    ParamValue defaultNormalizedValue;
    UnitID unitId;
    int32 flags;
};

// The edit controller: parameters, their texts and conversions, the editor view.
class IEditController : public IPluginBase
{
public:
    static constexpr TUID iid = VST3_ID(0x5A563300, 0x45646974, 0x436F6E74, 0x0000000A);

    virtual tresult setComponentState(IBStream* state) = 0;
    virtual tresult setState(IBStream* state) = 0;
    virtual tresult getState(IBStream* state) = 0;
    virtual int32 getParameterCount() = 0;
    virtual tresult getParameterInfo(int32 paramIndex, ParameterInfo& info) = 0;
    // As a parameter, String128 is only a pointer: the callee writes into the caller's array and
    // must stay within 128 units, terminating zero included.
    virtual tresult getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) = 0;
    virtual tresult getParamValueByString(ParamID id, char16* string, ParamValue& valueNormalized) = 0;
    virtual ParamValue normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
    virtual ParamValue plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
    virtual ParamValue getParamNormalized(ParamID id) = 0;
    virtual tresult setParamNormalized(ParamID id, ParamValue value) = 0;
    virtual tresult setComponentHandler(IComponentHandler* handler) = 0;
    virtual IPlugView* createView(FIDString name) = 0;
};

} // namespace VST3
