/*
 * Holds the points of one parameter in an array sized at construction, of which the first m_Count
 * entries are valid.
 */
#include "VST3/ParameterValueQueue.h"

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
    // The bound is the number of points added, not the array size, so unused slots cannot be read.
    if (index < 0 || index >= m_Count)
        return kInvalidArgument;
    sampleOffset = m_Points[index].offset;
    value = m_Points[index].value;
    return kResultOk;
}

tresult ParameterValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index)
{
    // A full queue drops the new point and leaves the index unchanged.
    if (m_Count >= static_cast<int32>(m_Points.size()))
        return kResultFalse;
    // Points stay in order of arrival: nothing sorts them by offset or merges equal offsets.
    m_Points[m_Count] = Point{sampleOffset, value};
    index = m_Count++;
    return kResultOk;
}

} // namespace VST3
