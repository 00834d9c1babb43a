#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Events/IDisconnect.h"
#include "Zolva/Core/Core/Events/TIConnect.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureString.h"

namespace Zolva {
namespace AppEngine {

// The command behind the "OpenUrl" function action: Execute opens the current value of the connected read-only
// string with its default application (UrlOpener.h), and does nothing while no string is connected.
//
// A string of the model can be written by a preset or a script, so by default only a web address is opened: a
// value starting with "http://", "https://" or "mailto:" (the scheme in any case); anything else, a file path
// included, is left alone. A command made for a literal of the model file itself opens its value as written.
//
// The string is not owned and must stay connected only while it lives (Disconnect forgets it). Used on the thread
// of its model.
class COpenUrlFunctionWrapperCommand : public virtual Core::ICommand,
                                       public virtual Core::IDisconnect,
                                       public virtual Core::TIConnect<DataModel::Objects::IConstCaptureString>
{
public:
    explicit COpenUrlFunctionWrapperCommand(bool webAddressesOnly = true);
    COpenUrlFunctionWrapperCommand(const COpenUrlFunctionWrapperCommand&) = delete;
    COpenUrlFunctionWrapperCommand& operator=(const COpenUrlFunctionWrapperCommand&) = delete;
    ~COpenUrlFunctionWrapperCommand() override {}

    void Connect(DataModel::Objects::IConstCaptureString& string) override;
    void Disconnect() override;
    void Execute() override;

    DataModel::Objects::IConstCaptureString* GetString() const { return m_pString; }
    bool OpensWebAddressesOnly() const { return m_WebAddressesOnly; }
    // Whether the text starts with one of the web schemes above.
    static bool IsWebAddress(const char* text);

private:
    DataModel::Objects::IConstCaptureString* m_pString;
    bool m_WebAddressesOnly;
};

} // namespace AppEngine
} // namespace Zolva
