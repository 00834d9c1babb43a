#pragma once

#include "RTAS/RTASTypes.h"

// One host control. The library owns it once added to a process (CEffectProcess::AddControl). The virtual
// operations, in the library's slot order, answer the host's questions; the current value is the host value the
// library holds. Texts go into host buffers of maxLength + 1 bytes (at most maxLength characters and a NUL).
class CPluginControl
{
public:
    CPluginControl();
    virtual ~CPluginControl();

    CPluginControl(const CPluginControl&) = delete;
    CPluginControl& operator=(const CPluginControl&) = delete;

    virtual int32_t GetControlIdentifier() const = 0;
    // The reference (default) value as a host value, and setting it from a host value.
    virtual int32_t GetReferenceHostValue() const = 0;
    virtual void SetReferenceHostValue(int32_t value) = 0;
    virtual int32_t GetNumberOfSteps() const = 0;
    virtual int32_t TextToHostValue(const char* text) const = 0;
    virtual int32_t AcceptsTypedKey() const;
    virtual void GetNameText(char* buffer, int32_t maxLength) const = 0;
    // Two library queries that answer 0 by default.
    virtual int32_t GetLibraryQueryA() const;
    virtual int32_t GetLibraryQueryB() const;
    // 0: stepped, 1: continuous.
    virtual int32_t GetControlKind() const = 0;
    virtual void GetValueText(char* buffer, int32_t maxLength, int32_t value) const = 0;
    // A library query that answers 1 by default.
    virtual int32_t GetLibraryQueryC() const;

    int32_t GetCurrentValue() const { return m_Value; }
    void SetCurrentValue(int32_t value) { m_Value = value; }

    // Copies text into a host buffer: whole with its NUL when it fits, else cut to maxLength - 1 characters;
    // nothing for maxLength <= 0; an empty string for a null text.
    static void CopyText(const char* text, char* buffer, int32_t maxLength);

private:
    volatile int32_t m_Value = 0;
};
