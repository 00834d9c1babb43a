/*
 * Opens the connected string's value through the installed URL opener. The value is read at each
 * Execute, so later changes to the string count, and a null or empty value or one refused by the
 * scheme test ends the call silently.
 */
#include "Zolva/SkinEngine/Actions/COpenUrlFunctionWrapperCommand.h"

#include "Zolva/SkinEngine/Actions/UrlOpener.h"

#include <cctype>
#include <cstring>

namespace Zolva {
namespace AppEngine {

namespace {

// Whether the text starts with the prefix, letters compared without case.
bool StartsWithUrlScheme(const char* text, const char* prefix)
{
    for (; *prefix; ++text, ++prefix)
    {
        if (!*text || std::tolower(static_cast<unsigned char>(*text)) != *prefix)
            return false;
    }
    return true;
}

} // namespace

COpenUrlFunctionWrapperCommand::COpenUrlFunctionWrapperCommand(bool webAddressesOnly)
    : m_pString(nullptr), m_WebAddressesOnly(webAddressesOnly)
{
}

void COpenUrlFunctionWrapperCommand::Connect(DataModel::Objects::IConstCaptureString& string)
{
    m_pString = &string;
}

void COpenUrlFunctionWrapperCommand::Disconnect()
{
    m_pString = nullptr;
}

bool COpenUrlFunctionWrapperCommand::IsWebAddress(const char* text)
{
    if (!text)
        return false;
    return StartsWithUrlScheme(text, "http://") || StartsWithUrlScheme(text, "https://") ||
           StartsWithUrlScheme(text, "mailto:");
}

void COpenUrlFunctionWrapperCommand::Execute()
{
    if (!m_pString)
        return;
    const char* url = m_pString->GetValue();
    if (!url || !*url)
        return;
    if (m_WebAddressesOnly && !IsWebAddress(url))
        return;
    OpenUrlWithDefaultApplication(url);
}

} // namespace AppEngine
} // namespace Zolva
