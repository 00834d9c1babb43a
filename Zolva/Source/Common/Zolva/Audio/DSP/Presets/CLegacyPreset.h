#pragma once

#include "Zolva/Audio/DSP/Params/CParamsValues.h"
#include "Zolva/Audio/DSP/Presets/ILegacyPreset.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// A legacy preset holding its own copies of its texts (null stays null) and values.
class CLegacyPreset : public ILegacyPreset
{
public:
    CLegacyPreset(int type, const Zolva::Containers::IConstValueVector<double>& values, const char* name,
                  const char* comment);
    CLegacyPreset(const CLegacyPreset& other);
    explicit CLegacyPreset(const ILegacyPreset& other);
    CLegacyPreset& operator=(const CLegacyPreset&) = delete;
    ~CLegacyPreset() override;

    int GetType() const override;
    const char* GetName() const override;
    const char* GetComment() const override;
    const Zolva::Containers::IConstValueVector<double>& GetValues() const override;

    void SetType(int type);
    // Replace the text by a copy (null clears it); the text may be the one held.
    void SetName(const char* name);
    void SetComment(const char* comment);

private:
    int m_Type;
    char* m_Name;
    char* m_Comment;
    CParamsValues m_Values;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
