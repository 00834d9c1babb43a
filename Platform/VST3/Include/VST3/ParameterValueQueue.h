#pragma once

#include <vector>

#include "VST3/IParamValueQueue.h"

namespace VST3 {

// One parameter's changes in a block, with room for a fixed number of points (adding allocates nothing). Lives
// inside its ParameterChanges, which owns it.
class ParameterValueQueue : public IParamValueQueue
{
public:
    explicit ParameterValueQueue(int32 maxPoints = 16);
    virtual ~ParameterValueQueue();

    tresult queryInterface(const TUID iid, void** object) override;
    uint32 addRef() override;
    uint32 release() override;
    ParamID getParameterId() override;
    int32 getPointCount() override;
    tresult getPoint(int32 index, int32& sampleOffset, ParamValue& value) override;
    tresult addPoint(int32 sampleOffset, ParamValue value, int32& index) override;

    void reset(ParamID id)
    {
        m_Id = id;
        m_Count = 0;
    }

private:
    struct Point
    {
        int32 offset;
        ParamValue value;
    };
    std::vector<Point> m_Points;
    ParamID m_Id;
    int32 m_Count;
};

} // namespace VST3
