#pragma once

#include "Zolva/Audio/DSP/Properties/EFilterCategory.h"
#include "Zolva/Audio/DSP/Properties/IConstFilterProductInfo.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// The identity record of a product (built once by the product definition) or of a filter component (one static
// record per filter class). It owns copies of its texts; a null text is kept and compared as the empty text and
// no getter returns null. A default record is the empty one: empty texts, category 10.
//
// Each setter stores and notifies the change event once, synchronously, only when the value differs; an equal
// value changes nothing. Built at creation and read afterwards: not synchronised.
class CFilterProductInfo : public virtual IConstFilterProductInfo
{
public:
    // Note the order: the short name comes last.
    explicit CFilterProductInfo(const char* manufacturer = nullptr, const char* name = nullptr,
                                const char* version = nullptr, const char* copyright = nullptr,
                                const char* description = nullptr, int category = kCategoryUnclassified,
                                const char* shortName = nullptr);
    // Empty texts and a new change event, then CopyFrom.
    CFilterProductInfo(const CFilterProductInfo& other);
    CFilterProductInfo& operator=(const CFilterProductInfo& other);

    const char* GetName() const override;
    // The description.
    const char* GetComment() const override;
    Core::IEventProvider& GetEventProvider() const override;
    const char* GetManufacturer() const override;
    // The short name, or the name while the short name is empty.
    const char* GetShortName() const override;
    const char* GetVersion() const override;
    const char* GetCopyright() const override;
    int GetCategory() const override;

    // Copies description, copyright, manufacturer, name, short name (the other's GetShortName, so an empty one
    // arrives as its name), version and category, each by the setters' rule, then notifies once more whatever
    // changed. The other record may be this one.
    void CopyFrom(const IConstFilterProductInfo& other);

    void SetManufacturer(const char* manufacturer);
    void SetName(const char* name);
    void SetShortName(const char* shortName);
    void SetVersion(const char* version);
    void SetCopyright(const char* copyright);
    void SetDescription(const char* description);
    void SetCategory(int category);

private:
    void SetText(Core::CCharString& member, const char* text);

    Core::CCharString m_Manufacturer;
    Core::CCharString m_Name;
    Core::CCharString m_ShortName;
    Core::CCharString m_Version;
    Core::CCharString m_Copyright;
    Core::CCharString m_Description;
    int m_Category;
    mutable Core::CEventProvider m_EventProvider;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
