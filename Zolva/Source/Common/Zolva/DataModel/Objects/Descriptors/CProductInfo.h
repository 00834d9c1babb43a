#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstProductInfo.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The plain, changeable product description. It holds copies of all its texts: name, version, copyright and
// comment as heap copies that stay null when given null; manufacturer and short name as strings that read ""
// when empty. GetShortName falls back to the name while no short name is set.
//
// The setters notify the change event synchronously after the change: the four heap texts always, manufacturer
// and short name only when the text changed. Not synchronised: used on the thread of its owner.
class CProductInfo : public virtual IConstProductInfo
{
public:
    // Copies the texts; a null manufacturer gives "", the short name starts empty.
    CProductInfo(const char* manufacturer = nullptr, const char* name = nullptr, const char* version = nullptr,
                 const char* copyright = nullptr, const char* comment = nullptr);
    // Starts empty, then CopyFrom (there are no listeners yet to hear it). The change event starts without
    // listeners.
    CProductInfo(const CProductInfo& other);
    // Takes manufacturer, short name, name, version, copyright and comment from the source's getters without
    // notifying. A source without short name gives its name as short name.
    explicit CProductInfo(const IConstProductInfo& other);
    // Frees the texts; listeners are not deleted.
    ~CProductInfo() override;

    // CopyFrom.
    CProductInfo& operator=(const IConstProductInfo& other);
    CProductInfo& operator=(const CProductInfo& other);

    const char* GetName() const override;
    const char* GetComment() const override;
    Core::IEventProvider& GetEventProvider() const override;
    const char* GetManufacturer() const override;
    const char* GetShortName() const override;
    const char* GetVersion() const override;
    const char* GetCopyright() const override;

    // Null gives ""; notifies only when the text changed.
    void SetManufacturer(const char* manufacturer);
    // Null or "" clears the short name, so that GetShortName returns the name; notifies only when it changed.
    void SetShortName(const char* shortName);
    // Store a copy (null stays null) and notify, whether or not the text changed. The text may be the one held.
    void SetName(const char* name);
    void SetVersion(const char* version);
    void SetCopyright(const char* copyright);
    void SetComment(const char* comment);

    // Runs the setters with the source's texts (comment, copyright, name, short name, version, manufacturer),
    // each notifying as it does, then notifies once more: listeners may see a half-copied description in
    // between. The source may be this description.
    void CopyFrom(const IConstProductInfo& source);

private:
    Core::CCharString m_Manufacturer;
    char* m_pName;
    char* m_pVersion;
    char* m_pCopyright;
    char* m_pComment;
    Core::CCharString m_ShortName;
    mutable Core::CEventProvider m_EventProvider;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
