#pragma once

#include "Zolva/Core/Containers/IConstNamedAttributes.h"

#include <cstddef>

namespace Zolva {
namespace AppEngine {

class CTemplateNode;
class IParserElementHandler;

// The replay of one recorded element into a sink: its start (attributes substituted with the arguments), its
// children one after the other, its end. A child stopped at the inner-content placeholder stays pending (owned)
// and the replay stops with it; a later Run goes on from there. The sink's results are not looked at: the sink
// folds them into its own success.
class CParsedTemplateNodeInstance
{
public:
    CParsedTemplateNodeInstance(CTemplateNode* node, IParserElementHandler* sink);
    virtual ~CParsedTemplateNodeInstance();
    CParsedTemplateNodeInstance(const CParsedTemplateNodeInstance&) = delete;
    CParsedTemplateNodeInstance& operator=(const CParsedTemplateNodeInstance&) = delete;

    // True when the element is replayed to its end, false when it stopped at a placeholder.
    virtual bool Run(const Zolva::Containers::IConstNamedAttributes& arguments);

protected:
    // Runs the pending child again (destroyed when it finishes), then replays the remaining children until one
    // stops. True when no child is pending.
    bool RunChildren(const Zolva::Containers::IConstNamedAttributes& arguments);

    IParserElementHandler* m_pSink;
    CTemplateNode* m_pNode;
    size_t m_Position;
    CParsedTemplateNodeInstance* m_pPending;
    bool m_Started;
};

} // namespace AppEngine
} // namespace Zolva
