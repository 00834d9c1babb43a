// The static and text elements: LOAD_FONT, IMAGE_GROUP_BOX, WIDGET, TEXT, TEXT_FIELD, TEXT_EDIT_BOX and IMAGE.

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Widgets/GroupBox/CGUIImageGroupBox.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysStringEditBox.h"
#include "Zolva/Widgets/Texts/CGUIStringEditableViewer.h"
#include "Zolva/Widgets/Texts/CGUIStringViewer.h"
#include "Zolva/Graphics/Bitmaps/ISharedBitmap.h"
#include "Zolva/Graphics/Drawers/C2DEmptyGraphics.h"
#include "Zolva/Graphics/Fonts/FontFunctions.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Surfaces/CTextFormat.h"
#include "Zolva/Graphics/Surfaces/TextLineBreaks.h"
#include "Zolva/Graphics/Text/CTextDrawer.h"
#include "Zolva/GUI/LightWidgets/CBitmapLightWidget.h"
#include "Zolva/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zolva/GUI/LightWidgets/CTextLightWidget.h"
#include "Zolva/SkinEngine/Factory/TModelPlaceholder.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinTextBudget.h"
#include "Zolva/SkinEngine/GUI/Handler/LayoutAttributeValues.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include <algorithm>
#include <memory>
#include <string>

namespace Zolva {
namespace AppEngine {

// Decides whether a text may be laid out at all and how large its element becomes. Admission
// charges the laid-out length of the text to a budget held in the base state, and logs the first
// refusal. Sizing takes the sides given by the attributes and measures the missing ones with the
// text drawer, whose format and fit flags it changes on the way. The drawer must therefore have
// its font, text and format before it is measured.
bool CSkinUIElementsHandler::AdmitLaidOutText(const char* text)
{
    // Without a budget in the base state there is no limit and each text is admitted.
    CSkinTextBudget* budget = m_BaseState.m_pTextBudget;
    if (!budget)
        return true;
    // Read before Admit, because a refusal there would already count as one afterwards. This keeps
    // the log to one message per budget instead of one per refused text.
    const bool refusedBefore = budget->HasRefused();
    if (budget->Admit(Graphics::LaidOutTextLength(text)))
        return true;
    if (!refusedBefore && m_pMessageLog)
    {
        // Without a parser there is no current element to name, so the message falls back to
        // "TEXT".
        Core::CCharString message(m_pParser ? m_pParser->GetCurrentElementName() : "TEXT");
        message.Append(": the skin's texts would lay out more than ");
        message.Append(std::to_string(budget->GetMaxBytes()).c_str());
        message.Append(" bytes; the text is left out");
        m_pMessageLog->AddMessage(Core::IMessageLog::kError, message.GetString(), 0);
    }
    return false;
}

Core::C2DSize CSkinUIElementsHandler::FitTextElementSize(Graphics::CTextDrawer& drawer,
                                                        const Containers::IConstNamedAttributes& attributes)
{
    // A side of -1 means that the attributes do not give it.
    const Core::C2DSize given = LayoutAttributes::ReadElementSize(attributes);
    const bool widthGiven = given.GetWidth() != -1;
    const bool heightGiven = given.GetHeight() != -1;
    if (!widthGiven)
    {
        // Without a width there is no edge to wrap at, so the text is measured unwrapped. The
        // format is copied from the drawer and put back, which keeps its alignment and line
        // settings.
        Graphics::CTextFormat format = drawer.GetTextFormat();
        format.SetWordBreak(false);
        drawer.SetTextFormat(format);
    }
    drawer.SetFitToText(!widthGiven, !heightGiven);
    // A given width is passed on so that the height is measured for text wrapped to it; 0 stands
    // for no given width.
    const Core::C2DSize extent = drawer.GetTextExtent(widthGiven ? given.GetWidth() : 0);
    // The cap applies to measured sides alone. With "width" 120, no height and an extent of 118 x
    // 42, the result is 120 x 42; a given side is returned as it is, even above
    // kMaxFittedTextSide.
    return Core::C2DSize(widthGiven ? given.GetWidth() : std::min(extent.GetWidth(), Graphics::kMaxFittedTextSide),
                         heightGiven ? given.GetHeight() : std::min(extent.GetHeight(), Graphics::kMaxFittedTextSide));
}

} // namespace AppEngine
} // namespace Zolva
