/*
 * Keeps the host context and the peer for the owning object, and records each step before acting
 * on it.
 */
#include "TestModule/CVST3TestModulePart.h"

#include "VST3Plugin/VST3CallRecord.h"

void CVST3TestModulePart::Record(const char* step, bool null) const
{
    VST3::GetVST3CallRecord().Add(m_Name + "." + step + (null ? " null" : ""));
}

void CVST3TestModulePart::Initialize(VST3::FUnknown* context)
{
    Record("initialize", false);
    // The new context is retained before the old one is released, so passing the same context
    // again cannot drop its last reference in between.
    if (context)
        context->addRef();
    if (m_pContext)
        m_pContext->release();
    m_pContext = context;
}

void CVST3TestModulePart::Terminate()
{
    Record("terminate", false);
    ReleaseContext();
}

void CVST3TestModulePart::Destroyed()
{
    Record("destroyed", false);
    ReleaseContext();
}

void CVST3TestModulePart::ReleaseContext()
{
    if (m_pContext)
        m_pContext->release();
    // Cleared so that Destroyed after Terminate does not release twice.
    m_pContext = nullptr;
}

VST3::tresult CVST3TestModulePart::Connect(VST3::IConnectionPoint* other)
{
    Record("connect", !other);
    m_pPeer = other;
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModulePart::Disconnect(VST3::IConnectionPoint* other)
{
    Record("disconnect", !other);
    // A different peer leaves the connection as it is.
    if (other == m_pPeer)
        m_pPeer = nullptr;
    return VST3::kResultOk;
}
