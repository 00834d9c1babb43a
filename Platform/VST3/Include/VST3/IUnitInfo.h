/*
 * Declares how a controller describes its units and program lists. Both are listed by index, but
 * refer to each other by id: programListId in a UnitInfo names a ProgramListInfo, whose id, not
 * its index, goes to getProgramName.
 */
#pragma once

#include "VST3/IBStream.h"

namespace VST3 {

constexpr UnitID kRootUnitId = 0;
// Differs from 0, so a list with id 0 is not taken for none.
constexpr ProgramListID kNoProgramListId = -1;

struct UnitInfo
{
    UnitID id;
    UnitID parentUnitId;
    String128 name;
    ProgramListID programListId;
};

struct ProgramListInfo
{
    ProgramListID id;
    String128 name;
    int32 programCount;
};

// The controller's units and program lists.
class IUnitInfo : public FUnknown
{
public:
    static constexpr TUID iid = VST3_ID(0x5A563300, 0x556E6974, 0x496E666F, 0x00000013);

    virtual int32 getUnitCount() = 0;
    virtual tresult getUnitInfo(int32 unitIndex, UnitInfo& info) = 0;
    virtual int32 getProgramListCount() = 0;
    virtual tresult getProgramListInfo(int32 listIndex, ProgramListInfo& info) = 0;
    virtual tresult getProgramName(ProgramListID listId, int32 programIndex, String128 name) = 0;
};

} // namespace VST3
