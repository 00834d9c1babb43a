#include "VST3/ParameterChanges.h"

namespace VST3 {

ParameterValueQueue::ParameterValueQueue(int32 maxPoints)
    : m_Points(maxPoints > 0 ? maxPoints : 0), m_Id(0), m_Count(0)
{
}

ParameterValueQueue::~ParameterValueQueue() {}

// Queues live inside their ParameterChanges, which owns them: queries answer nothing and counting is void.
tresult ParameterValueQueue::queryInterface(const TUID, void** object)
{
    if (object)
        *object = nullptr;
    return kNoInterface;
}

uint32 ParameterValueQueue::addRef() { return 1; }

uint32 ParameterValueQueue::release() { return 1; }

ParamID ParameterValueQueue::getParameterId() { return m_Id; }

int32 ParameterValueQueue::getPointCount() { return m_Count; }

tresult ParameterValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value)
{
    if (index < 0 || index >= m_Count)
        return kInvalidArgument;
    sampleOffset = m_Points[index].offset;
    value = m_Points[index].value;
    return kResultOk;
}

tresult ParameterValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index)
{
    if (m_Count >= static_cast<int32>(m_Points.size()))
        return kResultFalse;
    m_Points[m_Count] = Point{sampleOffset, value};
    index = m_Count++;
    return kResultOk;
}

ParameterChanges::ParameterChanges(int32 maxParameters, int32 maxPoints)
    : m_References(1), m_Queues(maxParameters > 0 ? maxParameters : 0, ParameterValueQueue(maxPoints)), m_Count(0)
{
}

ParameterChanges::~ParameterChanges() {}

tresult ParameterChanges::queryInterface(const TUID iid, void** object)
{
    if (!object)
        return kInvalidArgument;
    if (IdsEqual(iid, IParameterChanges::iid) || IdsEqual(iid, FUnknown::iid))
    {
        *object = static_cast<IParameterChanges*>(this);
        addRef();
        return kResultOk;
    }
    *object = nullptr;
    return kNoInterface;
}

uint32 ParameterChanges::addRef() { return ++m_References; }

uint32 ParameterChanges::release()
{
    uint32 left = --m_References;
    if (left == 0)
        delete this;
    return left;
}

int32 ParameterChanges::getParameterCount() { return m_Count; }

IParamValueQueue* ParameterChanges::getParameterData(int32 index)
{
    return index >= 0 && index < m_Count ? &m_Queues[index] : nullptr;
}

IParamValueQueue* ParameterChanges::addParameterData(const ParamID& id, int32& index)
{
    for (int32 i = 0; i < m_Count; ++i)
        if (m_Queues[i].getParameterId() == id)
        {
            index = i;
            return &m_Queues[i];
        }
    if (m_Count >= static_cast<int32>(m_Queues.size()))
        return nullptr;
    m_Queues[m_Count].reset(id);
    index = m_Count++;
    return &m_Queues[index];
}

} // namespace VST3
