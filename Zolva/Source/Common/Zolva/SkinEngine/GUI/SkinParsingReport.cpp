/*
 * Turns the log of a skin parse into at most one message box, chosen by the gravest type that
 * counts. Errors are tried first, then warnings if the caller wants them, and both branches return
 * early. Only a parse that passes both is logged as successful. The helper builds the list for
 * each box by walking the log once in its own order.
 */
#include "Zolva/SkinEngine/GUI/SkinParsingReport.h"

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/GUI/Mac/MessageBoxes.h"
#include "Zolva/SkinEngine/GUI/CGUISkinWindow.h"

namespace Zolva {
namespace AppEngine {

using Zolva::Core::CCharString;
using Zolva::Core::IMessageLog;
using Zolva::CoreUtilities::CMemMessageLog;

namespace {

// The visible messages of the log whose type is shown, each as "\n- " + the type word (when asked) + the text.
CCharString ReportLines(const CMemMessageLog& log, bool errors, bool warnings, bool information, bool typeWords)
{
    CCharString lines;
    for (int i = 0; i < log.GetRecordCount(); ++i)
    {
        const CMemMessageLog::CRecord& record = log.GetRecord(i);
        if (!log.IsVisible(record))
            continue;
        // The word doubles as the filter: it stays null for a type that is switched off or
        // unknown, and such a record is skipped.
        const char* word = nullptr;
        if (record.m_Type == IMessageLog::kError && errors)
            word = "error: ";
        else if (record.m_Type == IMessageLog::kWarning && warnings)
            word = "warning: ";
        else if (record.m_Type == IMessageLog::kInfo && information)
            word = "info: ";
        if (!word)
            continue;
        lines.Append("\n- ");
        if (typeWords)
            lines.Append(word);
        lines.Append(record.m_Text);
    }
    return lines;
}

} // namespace

void ShowSkinParsingReport(CMemMessageLog& log, CGUISkinWindow* window, bool includeWarnings,
                           bool includeInformation)
{
    NSView* const parent = window ? window->GetNativeHandle() : nullptr;
    if (log.GetMessageCount(IMessageLog::kError) > 0)
    {
        CCharString text("There were errors while parsing the skin:");
        text.Append(ReportLines(log, true, includeWarnings, includeInformation, true));
        Zolva::GUI::ShowErrorMessageBox(parent, text.GetString(), "Skin Parsing Error");
        return;
    }
    if (includeWarnings && log.GetMessageCount(IMessageLog::kWarning) > 0)
    {
        CCharString text("There were warnings while parsing the skin:");
        // No error can be in the log at this point, so errors are switched off.
        text.Append(ReportLines(log, false, true, includeInformation, true));
        Zolva::GUI::ShowWarningMessageBox(parent, text.GetString(), "Skin Parsing Warning");
        return;
    }
    // Added before the list below is built, so this message can itself appear in the information
    // box. It is also logged when warnings exist but the caller left them out.
    log.AddMessage(IMessageLog::kInfo, "Skin parsing successful", 0);
    if (!includeInformation)
        return;
    CCharString text("Information logged during skin parsing:");
    // Every line here is of the same type, so the type word is left out.
    text.Append(ReportLines(log, false, false, true, false));
    Zolva::GUI::ShowInfoMessageBox(parent, text.GetString(), "Skin Parsing Info");
}

} // namespace AppEngine
} // namespace Zolva
