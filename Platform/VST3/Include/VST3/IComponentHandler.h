#pragma once

#include "VST3/FUnknown.h"

namespace VST3 {

// The host object an edit controller reports its edits to.
class IComponentHandler : public FUnknown
{
public:
    static constexpr TUID iid = VST3_ID(0x5A563300, 0x436F6D70, 0x48616E64, 0x00000004);

    virtual tresult beginEdit(ParamID id) = 0;
    virtual tresult performEdit(ParamID id, ParamValue valueNormalized) = 0;
    virtual tresult endEdit(ParamID id) = 0;
    virtual tresult restartComponent(int32 flags) = 0;
};

// The second face of the component handler: dirty state, editor requests and grouped edits.
class IComponentHandler2 : public FUnknown
{
public:
    static constexpr TUID iid = VST3_ID(0x5A563300, 0x436F6D70, 0x48616E64, 0x00000005);

    virtual tresult setDirty(bool state) = 0;
    virtual tresult requestOpenEditor(FIDString name) = 0;
    virtual tresult startGroupEdit() = 0;
    virtual tresult finishGroupEdit() = 0;
};

// A later face of the component handler that our host does not offer (context menus).
class IComponentHandler3 : public FUnknown
{
public:
    static constexpr TUID iid = VST3_ID(0x5A563300, 0x436F6D70, 0x48616E64, 0x00000006);
};

// The host object a controller tells about unit selection and program list changes.
class IUnitHandler : public FUnknown
{
public:
    static constexpr TUID iid = VST3_ID(0x5A563300, 0x556E6974, 0x48616E64, 0x00000007);

    virtual tresult notifyUnitSelection(UnitID unitId) = 0;
    virtual tresult notifyProgramListChange(ProgramListID listId, int32 programIndex) = 0;
};

} // namespace VST3
