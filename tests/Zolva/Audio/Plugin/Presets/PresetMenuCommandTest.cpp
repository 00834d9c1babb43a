// The commands behind preset and MIDI channel menu items: an argument command wrapper over a preset pointer or a
// channel number, as the editor builds them.

#include "Zolva/Audio/Plugin/IPreset.h"
#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TArgCommandWrapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Zolva::Audio::Plugin::IPreset;
using Zolva::Core::TArgCommand;
using Zolva::Core::TArgCommandWrapper;

namespace {

class CPreset : public IPreset
{
public:
    CPreset(const char* name, int& destroyed) : m_Name(name), m_Destroyed(destroyed) {}
    ~CPreset() override { ++m_Destroyed; }
    const char* GetName() const override { return m_Name.c_str(); }
    void Apply() override {}

private:
    std::string m_Name;
    int& m_Destroyed;
};

class CMenuOwner
{
public:
    void OnPreset(IPreset* preset) { m_Log.push_back(preset->GetName()); }
    void OnChannel(int channel) { m_Log.push_back(std::to_string(channel)); }
    std::vector<std::string> m_Log;
};

TEST(PresetMenuCommandTest, MenuItemsPassTheirPresetOrChannelAndOwnAPresetOnlyWithFlagOne)
{
    CMenuOwner owner;
    int destroyed = 0;
    CPreset listed("Factory 1", destroyed);
    {
        // As the editor builds them: flag 0, the preset belongs to its list.
        TArgCommandWrapper<TArgCommand<CMenuOwner, IPreset*>> item(&owner, &CMenuOwner::OnPreset, &listed, 0);
        TArgCommandWrapper<TArgCommand<CMenuOwner, int>> disabled(&owner, &CMenuOwner::OnChannel, -1, 1);
        TArgCommandWrapper<TArgCommand<CMenuOwner, int>> channel(&owner, &CMenuOwner::OnChannel, 16, 0);
        item.Execute();
        disabled.Execute();
        channel.Execute();
        EXPECT_FALSE(disabled.IsArgumentOwned());
    }
    EXPECT_EQ(0, destroyed);
    {
        // Flag 1 hands the preset over: it goes through its virtual destructor with the command.
        TArgCommandWrapper<TArgCommand<CMenuOwner, IPreset*>> owning(&owner, &CMenuOwner::OnPreset,
                                                                     new CPreset("Handed over", destroyed), 1);
        owning.Execute();
    }
    EXPECT_EQ(1, destroyed);
    EXPECT_EQ((std::vector<std::string>{"Factory 1", "-1", "16", "Handed over"}), owner.m_Log);
}

} // namespace
