/*
 * Formats an int through a string stream and hands the text to Assign.
 */
#include "Zolva/Core/Core/Strings/IntToString.h"

#include <locale>
#include <sstream>
#include <string>

namespace Zolva {
namespace Core {

void IntToString(const int& value, CCharString& out, bool shrink)
{
    std::ostringstream stream;
    // The global locale might otherwise insert grouping characters.
    stream.imbue(std::locale::classic());
    stream << value;
    if (!stream)
        return;
    const std::string text = stream.str();
    out.Assign(text.c_str(), shrink);
}

} // namespace Core
} // namespace Zolva
