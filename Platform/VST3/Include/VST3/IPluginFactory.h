#pragma once

#include "VST3/FUnknown.h"

namespace VST3 {

// What a factory tells about its maker.
struct PFactoryInfo
{
    char vendor[64];
    char url[256];
    char email[128];
    int32 flags;
};

// What a factory tells about one class.
struct PClassInfo
{
    TUID cid;
    int32 cardinality;
    char category[32];
    char name[64];
};

// The longer class record of the second factory face.
struct PClassInfo2
{
    TUID cid;
    int32 cardinality;
    char category[32];
    char name[64];
    uint32 classFlags;
    char subCategories[128];
    char vendor[64];
    char version[64];
    char sdkVersion[64];
};

// The category names of the classes our host looks for.
constexpr const char* kVstAudioEffectClass = "Audio Module Class";
constexpr const char* kVstComponentControllerClass = "Component Controller Class";

// The module's class factory, answered by its "GetPluginFactory" export.
class IPluginFactory : public FUnknown
{
public:
    static constexpr TUID iid = VST3_ID(0x5A563300, 0x46616374, 0x6F727900, 0x00000010);

    virtual tresult getFactoryInfo(PFactoryInfo* info) = 0;
    virtual int32 countClasses() = 0;
    virtual tresult getClassInfo(int32 index, PClassInfo* info) = 0;
    virtual tresult createInstance(FIDString cid, FIDString iid, void** object) = 0;
};

} // namespace VST3
