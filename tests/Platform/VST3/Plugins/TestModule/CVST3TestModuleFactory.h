/*
 * Declares a reference-counted factory that answers the plain and the extended class info through
 * one object.
 */
#pragma once

#include <atomic>

#include "VST3/IPluginFactory2.h"

// The test module's factory: the component class, its separate controller class and the single-component class.
class CVST3TestModuleFactory : public VST3::IPluginFactory2
{
public:
    CVST3TestModuleFactory();
    VST3::tresult queryInterface(const VST3::TUID iid, void** object) override;
    VST3::uint32 addRef() override;
    VST3::uint32 release() override;
    VST3::tresult getFactoryInfo(VST3::PFactoryInfo* info) override;
    VST3::int32 countClasses() override;
    VST3::tresult getClassInfo(VST3::int32 index, VST3::PClassInfo* info) override;
    VST3::tresult createInstance(VST3::FIDString cid, VST3::FIDString iid, void** object) override;
    VST3::tresult getClassInfo2(VST3::int32 index, VST3::PClassInfo2* info) override;

private:
    // Private, so that outside code cannot delete the factory past its count; release does it.
    virtual ~CVST3TestModuleFactory();

    // Starts at 1, the creator's reference.
    std::atomic<VST3::uint32> m_References;
};
