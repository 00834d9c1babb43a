#pragma once

#include "Zolva/SkinEngine/GUI/Handler/CSkinPictureBudget.h"
#include "Zolva/SkinEngine/GUI/Handler/SkinElementForwards.h"

#include <string>

namespace Zolva {
namespace AppEngine {

// The image attributes of an element: images with their masks and state variants, found through the skin
// parser and loaded by the resources manager. Every picture is counted against the skin's picture budget before it
// is decoded; one past it is refused with an Error naming it. Not owned: the parser, the resources manager, the
// log (may be null) and the budget. One per elements handler, used on the thread that loads the skin.
class CSkinImageLoader
{
public:
    CSkinImageLoader(CSkinParser& parser, GUI::CResourcesManager& resourcesManager, Core::IMessageLog* messageLog)
        : m_pParser(&parser), m_pResourcesManager(&resourcesManager), m_pMessageLog(messageLog),
          m_pBudget(&m_OwnBudget)
    {}
    CSkinImageLoader(const CSkinImageLoader&) = delete;
    CSkinImageLoader& operator=(const CSkinImageLoader&) = delete;

    // The skin's budget from now on; null: a budget of the loader's own.
    void SetPictureBudget(CSkinPictureBudget* budget) { m_pBudget = budget ? budget : &m_OwnBudget; }

    // The image named by the parts joined (("image", "_hover") names "image_hover"); without that attribute, the
    // file of a shorter leading list of parts with the other parts inserted before its extension (knob.png gives
    // knob_hover.png), when it exists. Its mask file ("_mask" added the same way) gives it its alpha, and its
    // mouse mask is the "_mouse" "_mask" file, or for a transparent image without one the image's alpha; the
    // switches "ignore_mask_files", "ignore_mask_file" and "ignore_mouse_mask_file" ("true") ignore them. image
    // and mouseMask receive new objects the caller deletes, or null (no file or an unreadable one: no image and
    // no mask, no message; a refused one or one past the budget: none, with an Error). Whether the image has
    // transparent pixels.
    bool LoadImageAttribute(const Containers::IConstNamedAttributes& attributes, const char* const* parts,
                            int partCount, Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mouseMask);
    bool LoadImage(const Containers::IConstNamedAttributes& attributes, const char* name,
                   Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mouseMask);
    // The five state slots of the drawer: "image" normal, then its "_disabled", "_hover", "_focus" and "_pushed"
    // variants; a state without image of its own shows the normal image. The drawer then takes the size of its
    // largest image. True.
    bool ApplyStateImages(Graphics::CMultiImageDrawer& drawer, const Containers::IConstNamedAttributes& attributes);

private:
    // Counts the picture of the file under the key (the file's pixels, from its header) in the budget; false, with
    // an Error naming the file, when they do not fit. A file that is not there or not a PNG counts nothing.
    bool Admit(const char* file, const std::string& key);
    // Logs the Warning "<element>: the image '<file>': <warning>" once per skin load when reading the file's picture
    // said something besides it.
    void LogReadWarning(const char* file);
    // Logs "<element>: the image '<file>' is refused: <reason>".
    void LogRefusal(const char* file, const char* reason);

    CSkinParser* m_pParser;
    GUI::CResourcesManager* m_pResourcesManager;
    Core::IMessageLog* m_pMessageLog;
    CSkinPictureBudget m_OwnBudget;
    CSkinPictureBudget* m_pBudget;
};

} // namespace AppEngine
} // namespace Zolva
