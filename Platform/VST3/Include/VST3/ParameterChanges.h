#pragma once

#include <atomic>
#include <vector>

#include "VST3/IParameterChanges.h"

namespace VST3 {

// One parameter's changes in a block, with room for a fixed number of points (adding allocates nothing).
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

// A block's parameter changes with room for a fixed number of parameters (adding and clearing allocate
// nothing; a parameter beyond the room gets a null queue). Created with one reference.
class ParameterChanges : public IParameterChanges
{
public:
    explicit ParameterChanges(int32 maxParameters = 64, int32 maxPoints = 16);
    virtual ~ParameterChanges();

    tresult queryInterface(const TUID iid, void** object) override;
    uint32 addRef() override;
    uint32 release() override;
    int32 getParameterCount() override;
    IParamValueQueue* getParameterData(int32 index) override;
    IParamValueQueue* addParameterData(const ParamID& id, int32& index) override;

    void clear() { m_Count = 0; }

private:
    std::atomic<uint32> m_References;
    std::vector<ParameterValueQueue> m_Queues;
    int32 m_Count;
};

} // namespace VST3
