/*
 * Finishes a placeholder at once; the true result lets the parent's RunChildren drop it and
 * continue.
 */
#include "Zolva/SkinEngine/Parser/Templates/CParsedTemplateContentNodeInstance.h"

namespace Zolva {
namespace AppEngine {

bool CParsedTemplateContentNodeInstance::Run(const Zolva::Containers::IConstNamedAttributes&)
{
    return true;
}

} // namespace AppEngine
} // namespace Zolva
