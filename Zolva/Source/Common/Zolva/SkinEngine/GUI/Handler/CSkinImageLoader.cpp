// Images of the elements: files with their masks, and the state images of buttons.

#include "Zolva/SkinEngine/GUI/Handler/CSkinImageLoader.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Graphics/Bitmaps/ISharedBitmap.h"
#include "Zolva/Graphics/Drawers/CMultiImageDrawer.h"
#include "Zolva/Graphics/GUIWidgets/PushableWidget.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Images/ReadPngFile.h"
#include "Zolva/GUI/Resources/CResourcesManager.h"
#include "Zolva/SkinEngine/GUI/Handler/ControlElementSupport.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace Zolva {
namespace AppEngine {

namespace {

// The attribute named by all parts joined; when absent, the file of a shorter leading list of parts with the
// remaining parts inserted before its extension, when that file exists. Never the file of fewer parts itself: a
// state or a mask without a file of its own has none.
char* FindElementImageFile(CSkinParser& parser, const Containers::IConstNamedAttributes& attributes,
                           const char* const* parts, int partCount)
{
    if (char* path = parser.GetJoinedPathAttribute(attributes, parts, partCount))
        return path;
    return partCount > 1 ? parser.FindDerivedFile(attributes, parts, partCount) : nullptr;
}

// The keys under which the budget counts what a picture file brings besides itself.
const char kComposedKey[] = "<+>";
const char kMouseMaskKey[] = ":mouse";
const char kAlphaMaskKey[] = ":alpha";
// The key under which the budget notes, at no cost, that a file's read warning has been logged.
const char kWarnedKey[] = ":warned";

} // namespace

void CSkinImageLoader::LogRefusal(const char* file, const char* reason)
{
    if (!m_pMessageLog)
        return;
    Core::CCharString message(m_pParser->GetCurrentElementName());
    message.Append(": the image '");
    message.Append(file);
    message.Append("' is refused: ");
    message.Append(reason);
    m_pMessageLog->AddMessage(Core::IMessageLog::kError, message.GetString(), 0);
}

void CSkinImageLoader::LogReadWarning(const char* file)
{
    const char* warning = m_pResourcesManager->m_GraphicResources.GetReadWarning(file);
    const std::string key = std::string(file) + kWarnedKey;
    if (!*warning || m_pBudget->Holds(key))
        return;
    m_pBudget->Admit(key, 0);
    if (!m_pMessageLog)
        return;
    Core::CCharString message(m_pParser->GetCurrentElementName());
    message.Append(": the image '");
    message.Append(file);
    message.Append("': ");
    message.Append(warning);
    m_pMessageLog->AddMessage(Core::IMessageLog::kWarning, message.GetString(), 0);
}

bool CSkinImageLoader::Admit(const char* file, const std::string& key)
{
    if (m_pBudget->Holds(key))
        return true;
    // A picture decoded already gives its size; another file its header. A file refused on its own is not decoded
    // and counts nothing: loading it reports why.
    Core::C2DSize size;
    unsigned long long pixels = 0;
    if (m_pResourcesManager->m_GraphicResources.GetCachedImageSize(file, size))
        pixels = static_cast<unsigned long long>(size.GetWidth()) * static_cast<unsigned long long>(size.GetHeight());
    else if (!Graphics::CheckImageFile(file, &pixels).IsEmpty())
        return true;
    if (m_pBudget->Admit(key, pixels))
        return true;
    char reason[128];
    std::snprintf(reason, sizeof(reason), "the skin's pictures would hold more than %llu decoded pixels",
                  CSkinPictureBudget::kMaxPixels);
    LogRefusal(file, reason);
    return false;
}

bool CSkinImageLoader::LoadImageAttribute(const Containers::IConstNamedAttributes& attributes,
                                                const char* const* parts, int partCount,
                                                Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mouseMask)
{
    image = nullptr;
    mouseMask = nullptr;
    const bool ignoreAll = Containers::IsAttributeValue(attributes, "ignore_mask_files", "true");
    const bool ignoreMask = ignoreAll || Containers::IsAttributeValue(attributes, "ignore_mask_file", "true");
    const bool ignoreMouseMask =
        ignoreAll || Containers::IsAttributeValue(attributes, "ignore_mouse_mask_file", "true");

    std::unique_ptr<char[]> file(FindElementImageFile(*m_pParser, attributes, parts, partCount));
    if (!file)
        return false;
    std::unique_ptr<char[]> maskFile;
    if (!ignoreMask)
    {
        std::vector<const char*> maskParts(parts, parts + partCount);
        maskParts.push_back("_mask");
        maskFile.reset(FindElementImageFile(*m_pParser, attributes, maskParts.data(), int(maskParts.size())));
    }
    if (!Admit(file.get(), file.get()) ||
        (maskFile && (!Admit(maskFile.get(), maskFile.get()) ||
                      !Admit(file.get(), std::string(file.get()) + kComposedKey + maskFile.get()))))
        return false;
    Graphics::CGraphicResourcesManager& resources = m_pResourcesManager->m_GraphicResources;
    bool transparent = false;
    image = maskFile ? resources.GetComposedImage(file.get(), maskFile.get(), &transparent)
                     : resources.GetImage(file.get(), &transparent);
    if (!image)
    {
        // A file that is there but refused (too many pixels, not a regular file) is worth a message; a missing
        // one stays the element's own business.
        const Core::CCharString refusal = Graphics::CheckImageFile(file.get());
        if (!refusal.IsEmpty())
            LogRefusal(file.get(), refusal.GetString());
        return false;
    }
    LogReadWarning(file.get());
    if (maskFile)
        LogReadWarning(maskFile.get());

    std::unique_ptr<char[]> mouseMaskFile;
    if (!ignoreMouseMask)
    {
        static const char* const mouseSuffixes[] = {"_mouse", "_mask"};
        mouseMaskFile.reset(m_pParser->FindPathAttributeWithSuffixes(attributes, parts, partCount, mouseSuffixes, 2));
    }
    const bool admitted =
        mouseMaskFile ? Admit(mouseMaskFile.get(), mouseMaskFile.get()) &&
                            Admit(mouseMaskFile.get(), std::string(mouseMaskFile.get()) + kMouseMaskKey)
                      : !transparent || Admit(file.get(), std::string(file.get()) + kAlphaMaskKey);
    if (!admitted)
    {
        delete image;
        image = nullptr;
        return false;
    }
    if (mouseMaskFile)
        mouseMask = resources.GetMaskBitmap(mouseMaskFile.get());
    else if (transparent)
        mouseMask = resources.GetAlphaMask(file.get());
    return transparent;
}

bool CSkinImageLoader::LoadImage(const Containers::IConstNamedAttributes& attributes, const char* name,
                                       Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mouseMask)
{
    return LoadImageAttribute(attributes, &name, 1, image, mouseMask);
}

bool CSkinImageLoader::ApplyStateImages(Graphics::CMultiImageDrawer& drawer,
                                              const Containers::IConstNamedAttributes& attributes)
{
    Graphics::CDynamicImageCatalog& catalog = drawer.GetCatalog();
    if (catalog.GetCount() < DataModel::GUIWidgets::PushableWidget::StateCount)
        catalog.SetCount(DataModel::GUIWidgets::PushableWidget::StateCount);
    ControlElements::LoadStateImages<Graphics::CImageCatalog>(*this, attributes, {"image"},
                                                              ControlElements::kPushableStateCount, catalog,
                                                              &Graphics::CImageCatalog::SetNormalImage,
                                                              &Graphics::CImageCatalog::SetAlphaImage);
    drawer.FitSize();
    return true;
}

} // namespace AppEngine
} // namespace Zolva
