#pragma once

namespace Zolva {
namespace CoreUtilities {
class CMemMessageLog;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

class CGUISkinWindow;

// Shows what a skin parse logged, in a modal message box whose parent is the window's view (none without a
// window):
// - with an Error in the log: "There were errors while parsing the skin:" and a line "\n- error: <text>" per Error,
//   "\n- warning: <text>" per Warning when warnings are included and "\n- info: <text>" per Info when information
//   is included, in log order; an error box titled "Skin Parsing Error";
// - else with a Warning and warnings included: "There were warnings while parsing the skin:" with the Warning
//   lines (and the Info lines when included); a warning box titled "Skin Parsing Warning";
// - else the Info "Skin parsing successful" is added to the log and, when information is included, the Info texts
//   follow "Information logged during skin parsing:" as "\n- <text>" lines in an informational box titled
//   "Skin Parsing Info"; without information nothing is shown.
// Messages hidden by the log's maximum level and messages of other types never appear. GUI thread only.
void ShowSkinParsingReport(Zolva::CoreUtilities::CMemMessageLog& log, CGUISkinWindow* window,
                           bool includeWarnings, bool includeInformation);

} // namespace AppEngine
} // namespace Zolva
