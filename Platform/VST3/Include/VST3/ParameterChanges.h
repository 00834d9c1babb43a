#pragma once

#include <atomic>
#include <vector>

#include "VST3/IParameterChanges.h"
#include "VST3/ParameterValueQueue.h"

namespace VST3 {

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
