/*
 * Hands out value queues from a pool whose size is fixed at construction, one queue per changed
 * parameter. The first m_Count queues are in use, and lookups by index see only those.
 */
#include "VST3/ParameterChanges.h"
#include "VST3/ReferenceCount.h"

namespace VST3 {

ParameterChanges::ParameterChanges(int32 maxParameters, int32 maxPoints)
    : m_References(1), m_Queues(maxParameters > 0 ? maxParameters : 0, ParameterValueQueue(maxPoints)), m_Count(0)
{
}

ParameterChanges::~ParameterChanges() {}

tresult ParameterChanges::queryInterface(const TUID iid, void** object)
{
    if (!object)
        return kInvalidArgument;
    const bool found = IdsEqual(iid, IParameterChanges::iid) || IdsEqual(iid, FUnknown::iid);
    return AnswerInterface(found ? static_cast<IParameterChanges*>(this) : nullptr, object, m_References);
}

uint32 ParameterChanges::addRef() { return ++m_References; }

uint32 ParameterChanges::release()
{
    return ReleaseReference(m_References, [this] { delete this; });
}

int32 ParameterChanges::getParameterCount() { return m_Count; }

IParamValueQueue* ParameterChanges::getParameterData(int32 index)
{
    return index >= 0 && index < m_Count ? &m_Queues[index] : nullptr;
}

IParamValueQueue* ParameterChanges::addParameterData(const ParamID& id, int32& index)
{
    // A parameter already listed gets its existing queue back, so its points collect in one place.
    for (int32 i = 0; i < m_Count; ++i)
        if (m_Queues[i].getParameterId() == id)
        {
            index = i;
            return &m_Queues[i];
        }
    // With the pool used up, the answer is null and the caller's index stays unchanged.
    if (m_Count >= static_cast<int32>(m_Queues.size()))
        return nullptr;
    m_Queues[m_Count].reset(id);
    // The index is the count before the increment: with 2 queues in use it becomes 2 and the count
    // 3.
    index = m_Count++;
    return &m_Queues[index];
}

} // namespace VST3
