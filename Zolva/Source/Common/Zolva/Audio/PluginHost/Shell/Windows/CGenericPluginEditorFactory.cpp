/*
 * Keeps the registered factories as a chain behind one static pointer: construction puts an
 * instance in front, and destroying the front one puts its predecessor back.
 */
#include "Zolva/Audio/PluginHost/Shell/Windows/CGenericPluginEditorFactory.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

namespace {

CGenericPluginEditorFactory*& GenericPluginEditorFactorySlot()
{
    static CGenericPluginEditorFactory* s_pFactory = nullptr;
    return s_pFactory;
}

} // namespace

// The initialiser reads the slot before the body overwrites it; the first instance stores null.
CGenericPluginEditorFactory::CGenericPluginEditorFactory() : m_pPrevious(GenericPluginEditorFactorySlot())
{
    GenericPluginEditorFactorySlot() = this;
}

CGenericPluginEditorFactory::~CGenericPluginEditorFactory()
{
    if (GenericPluginEditorFactorySlot() == this)
        GenericPluginEditorFactorySlot() = m_pPrevious;
}

CGenericPluginEditorFactory* CGenericPluginEditorFactory::GetInstance()
{
    return GenericPluginEditorFactorySlot();
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
