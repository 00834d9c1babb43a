#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/DataModel/Objects/Descriptors/IParamInfo.h"
#include "Zolva/DataModel/Objects/Mappers/CLinearPositionMapper.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The parameter descriptor: value type, name, unit, comment, range, default value, the value-to-text converter
// and the position mapper, with a change event. A passive record: it stores what it is given, never clamps and
// never rejects (a minimum above the maximum or a default outside the range stays as set), and notifies its
// listeners synchronously after each change. Texts are heap copies and stay null when given null.
//
// The converter and the mapper are never null. The descriptor embeds a linear mapper over its own type and
// range, which follows SetType, SetMin, SetMax and CopyFrom; it is the mapper in use unless another one was
// given. Any other mapper, and the clone that copying installs, keeps the range it was made with. The numeric
// setters ignore NaN and values equal to the stored ones, so only the constructors and CopyFrom store a NaN.
//
// Not synchronised: a descriptor belongs to the thread of its owner's model.
class CParamInfo : public virtual IParamInfo
{
public:
    // The texts are copied (null stays null). A given converter or mapper is held owned; without a converter
    // the descriptor makes its own (ParamValueToDefaultText's format for the type, no unit prefixes, template
    // "{value}"), without a mapper it uses its embedded linear mapper. Without arguments: an empty real
    // descriptor with zero range and default and "" texts.
    CParamInfo(int type = 2, double min = 0, double max = 0, double defaultValue = 0, const char* name = "",
               const char* unit = "", const char* comment = "", IParamValueToText* valueToText = nullptr,
               IParamPositionMapper* positionMapper = nullptr);
    // Copies everything; converter and mapper become owned clones (also a clone of the other's embedded mapper,
    // which then no longer follows the range). The change event starts without listeners.
    CParamInfo(const CParamInfo& other);
    // As the copy constructor, through the interface.
    explicit CParamInfo(const IConstParamInfo& other);
    // Frees the texts, then deletes the owned mapper and converter; listeners are not deleted.
    ~CParamInfo() override;

    // CopyFrom.
    CParamInfo& operator=(const CParamInfo& other);
    CParamInfo& operator=(const IConstParamInfo& other);

    const char* GetName() const override;
    const char* GetComment() const override;
    Core::IEventProvider& GetEventProvider() const override;
    int GetType() const override;
    const char* GetUnit() const override;
    const IParamValueToText* GetValueToText() const override;
    const IParamPositionMapper* GetPositionMapper() const override;
    double GetMin() const override;
    double GetDefaultValue() const override;
    double GetMax() const override;

    void SetType(int type) override;
    void SetName(const char* name) override;
    void SetUnit(const char* unit) override;
    void SetComment(const char* comment) override;
    void SetMin(double min) override;
    void SetDefaultValue(double defaultValue) override;
    void SetMax(double max) override;
    void SetValueToText(IParamValueToText* valueToText, bool owned) override;
    void CopyFrom(const IConstParamInfo& source) override;

    // Holds the mapper, owned when `owned` is true; a null mapper is ignored. Notifies.
    virtual void SetPositionMapper(IParamPositionMapper* positionMapper, bool owned);

private:
    void InitFrom(const IConstParamInfo& other);
    // Installs owned clones of the source's converter and mapper; a source that has none (or whose clone
    // fails) gives the default converter for the current type and the embedded mapper.
    void CloneConverterAndMapper(const IConstParamInfo& source);

    int m_Type;
    char* m_pName;
    char* m_pUnit;
    char* m_pComment;
    double m_Min;
    double m_Max;
    double m_DefaultValue;
    CLinearPositionMapper m_LinearMapper;
    Core::TOwnership<IParamValueToText> m_ValueToText;
    Core::TOwnership<IParamPositionMapper> m_PositionMapper;
    mutable Core::CEventProvider m_EventProvider;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
