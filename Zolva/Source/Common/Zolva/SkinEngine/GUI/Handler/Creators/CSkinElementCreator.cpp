/*
 * Passes the shared widget end and the model factory lookup on to the elements handler given at
 * construction.
 */
#include "Zolva/SkinEngine/GUI/Handler/Creators/CSkinElementCreator.h"

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"

namespace Zolva {
namespace AppEngine {

bool CSkinElementCreator::EndWidgetElement()
{
    return m_pHandler->EndWidgetElement();
}

CSkinModelFactory& CSkinElementCreator::Factory() const
{
    return m_pHandler->GetModelFactory();
}

} // namespace AppEngine
} // namespace Zolva
