#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstStringInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IParamInfo.h"
#include "Zolva/DataModel/Objects/ValueTexts/CEnumToText.h"
#include "Zolva/DataModel/TICaptureObjectWrapper.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// A string object whose text names the choices of a parameter: whenever the text changes, it rebuilds its own
// CEnumToText from the ";"-separated list, with the descriptor's minimum (rounded half away from zero) as the
// value of the first item, and installs it, not owned, as the descriptor's converter. An empty text installs the
// fallback converter instead, when there is one. When the descriptor's minimum changes, the items move with it.
// Lets skins and scripts rename the choices of a parameter at run time.
//
// The descriptor is not owned; it must outlive the builder while attached. The builder owns the fallback
// converter and its own enumeration converter, which the descriptor refers to without owning them. Disconnect
// (also run by the destructor) removes the builder's listener from the descriptor and, when the descriptor
// still uses one of the builder's converters, gives the descriptor an owned copy of that converter, so the
// descriptor never refers to a converter that the builder destroys. Nothing reconnects a disconnected builder.
//
// Not synchronised: used on the thread of the skin model that holds it. Its work runs synchronously inside
// SetValue and inside the descriptor's notifications.
class CParamTextEnumValueBuilderString : public virtual CCaptureString,
                                         public virtual TICaptureObjectWrapper<const char*, IConstStringInfo>
{
public:
    // Takes ownership of the fallback converter (may be null). When there is one and a descriptor, installs it
    // as the descriptor's converter, not owned (the descriptor notifies). Then listens to the descriptor's
    // change event. The text starts empty; the enumeration converter has no items and first value 0. A null
    // descriptor gives a builder that is disconnected from the start.
    CParamTextEnumValueBuilderString(IParamInfo* paramInfo, IParamValueToText* fallback);
    // Disconnect, then deletes the fallback converter.
    ~CParamTextEnumValueBuilderString() override;

    CParamTextEnumValueBuilderString(const CParamTextEnumValueBuilderString&) = delete;
    CParamTextEnumValueBuilderString& operator=(const CParamTextEnumValueBuilderString&) = delete;

    // Selects exact or case-insensitive matching of typed texts; takes effect at once while the descriptor uses
    // the enumeration converter. Notifies nothing.
    void SetCaseSensitive(bool caseSensitive);
    // The enumeration converter the builder keeps up to date.
    const CEnumToText& GetEnumToText() const { return m_EnumToText; }
    // The descriptor the builder is attached to; null once disconnected.
    IParamInfo* GetParamInfo() const { return m_pParamInfo; }

    void Disconnect() override;

protected:
    // Stores the text, then, while attached, rebuilds the items and installs the converter (see the class
    // comment). CCaptureString::SetValue notifies the value-changed event afterwards.
    void StoreValue(const char* text) override;

private:
    // Listener of the descriptor's change event: follows a change of the minimum; installs nothing.
    void OnParamInfoChanged();

    CEnumToText m_EnumToText;
    IParamValueToText* m_pFallback;
    IParamInfo* m_pParamInfo;
    Core::TCommand<CParamTextEnumValueBuilderString> m_Listener;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
