/*
 * Checks when a plugin configuration reads its global settings file and how long it lives. The
 * tests write a refresh rate to the file, call Initialize and read the rate back, so the number
 * shows which version of the file was loaded. One test calls Initialize twice on a single
 * configuration; the other creates and drops holders with equal and different keys to see when
 * they share one.
 */
#include "Zolva/Audio/Plugin/Paths/CAudioPluginDllFilePaths.h"
#include "Zolva/Audio/Plugin/Paths/CPackageInfo.h"
#include "Zolva/Audio/Plugin/Settings/CAudioPluginConfigHolder.h"
#include "Zolva/Audio/Plugin/Settings/TAudioPluginConfig.h"

#include "Zolva/Audio/Plugin/TemporaryHome.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Zolva::Audio::Plugin;
using Zolva::DataModel::Objects::CParamInfo;
using Zolva::DataModel::Objects::IConstParamInfo;
using ZolvaTest::CTemporaryHome;

namespace {

class CDescriptions : public Zolva::Containers::IConstVector<IConstParamInfo>
{
public:
    // All the descriptions get the same maximum, which later tells which Initialize call a setting
    // came from.
    CDescriptions(int count, double max)
    {
        for (int i = 0; i < count; ++i)
            m_Infos.push_back(std::make_unique<CParamInfo>(2, 0.0, max));
    }
    int GetCount() const override { return static_cast<int>(m_Infos.size()); }
    const IConstParamInfo& GetItem(int index) const override { return *m_Infos[index]; }

private:
    std::vector<std::unique_ptr<CParamInfo>> m_Infos;
};

void WriteRate(const char* path, int rate)
{
    // Opening the stream replaces the old content, and its destructor closes the file on return,
    // so a following Initialize finds it complete.
    std::ofstream file(path);
    file << "<GlobalSettings version=\"4\" outputRefreshRate=\"" << rate << "\" programChangeChannel=\"-1\"/>";
}

// The two packages differ only in the last text, the part that ends up in the holder's key.
const CPackageInfo Dual("Vantrel Audio", "Vantrel's Orvy EQ 5", "Dual");
const CPackageInfo MonoStereo("Vantrel Audio", "Vantrel's Orvy EQ 5", "Mono-Stereo");

TEST(TAudioPluginConfig, InitializesOnceWithTheFirstDescriptions)
{
    CTemporaryHome home;
    TAudioPluginConfig<CAudioPluginDllFilePaths> config(&Dual);
    EXPECT_FALSE(config.IsLoaded());
    WriteRate(config.GetFilePaths().GetGlobalSettingsFile(), 40);
    // The descriptions are temporaries that die with this statement, so the maxima checked further
    // down must have been taken during the call.
    config.Initialize(CDescriptions(3, 5.0), CDescriptions(1, 1.0));
    EXPECT_TRUE(config.IsLoaded());
    EXPECT_EQ(40.0, config.GetDefaultSettings().GetOutputRefreshRate());

    // The second call offers a new rate, more descriptions and a higher maximum. Had it counted,
    // the rate would be 10 and the maximum of items 2 and 3 would be 9.
    WriteRate(config.GetFilePaths().GetGlobalSettingsFile(), 10);
    config.Initialize(CDescriptions(7, 9.0), CDescriptions(0, 0.0));
    EXPECT_EQ(40.0, config.GetDefaultSettings().GetOutputRefreshRate());
    CDescriptions none(0, 0.0);
    std::vector<double> maxima;
    // Seven items leave room beyond the three described ones: index 2 is the last described, index
    // 3 the first without a description.
    struct : Zolva::Containers::IVector<IMIDICCSetting>
    {
        int GetCount() const override { return 7; }
        const IMIDICCSetting& GetItem(int index) const override { return items[index]; }
        IMIDICCSetting& GetItem(int index) override { return items[index]; }
        CMIDICCSetting items[7];
    } settings;
    config.GetDefaultSettings().GetInputCCSettings(settings);
    EXPECT_EQ(5.0, settings.items[2].GetMax());
    EXPECT_EQ(0.0, settings.items[3].GetMax()); // only three descriptions were taken
}

TEST(CAudioPluginConfigHolder, SharesByKeyAndGoesWithTheLastHolder)
{
    CTemporaryHome home;
    auto first = std::make_unique<CAudioPluginConfigHolder>("EQ", &Dual);
    // This holder lives to the end of the test, but under another key, so it does not keep the
    // first configuration alive.
    CAudioPluginConfigHolder other("EQ", &MonoStereo);
    EXPECT_STREQ("EQDual", first->GetKey());
    EXPECT_STREQ("EQMono-Stereo", other.GetKey());
    ASSERT_NE(nullptr, first->GetStaticSettings());
    EXPECT_NE(first->GetStaticSettings(), other.GetStaticSettings());

    const std::string file = first->GetStaticSettings()->GetFilePaths().GetGlobalSettingsFile();
    EXPECT_NE(std::string::npos, file.find("EQDual-globalSettings.xml")) << file;
    WriteRate(file.c_str(), 40);
    first->GetStaticSettings()->Initialize(CDescriptions(2, 1.0), CDescriptions(0, 0.0));
    EXPECT_EQ(40.0, first->GetStaticSettings()->GetDefaultSettings().GetOutputRefreshRate());

    // A second holder of the key shares the configuration and does not read the file again.
    WriteRate(file.c_str(), 30);
    auto second = std::make_unique<CAudioPluginConfigHolder>("EQ", &Dual);
    EXPECT_EQ(first->GetStaticSettings(), second->GetStaticSettings());
    second->GetStaticSettings()->Initialize(CDescriptions(2, 1.0), CDescriptions(0, 0.0));
    EXPECT_EQ(40.0, second->GetStaticSettings()->GetDefaultSettings().GetOutputRefreshRate());

    // The configuration must outlive the holder that created it as long as another holder of its
    // key remains.
    first.reset();
    EXPECT_EQ(40.0, second->GetStaticSettings()->GetDefaultSettings().GetOutputRefreshRate());
    second.reset();

    // The last holder deleted it: a new holder builds a new configuration and reads the file again.
    CAudioPluginConfigHolder third("EQ", &Dual);
    // The file has held 30 since before the second holder was made, so reading 30 only now shows a
    // fresh load.
    third.GetStaticSettings()->Initialize(CDescriptions(2, 1.0), CDescriptions(0, 0.0));
    EXPECT_EQ(30.0, third.GetStaticSettings()->GetDefaultSettings().GetOutputRefreshRate());

    // Without a package the key is the bare name, which still differs from "EQDual" and so gets
    // its own configuration.
    CAudioPluginConfigHolder bare("EQ", nullptr);
    EXPECT_STREQ("EQ", bare.GetKey());
    EXPECT_NE(third.GetStaticSettings(), bare.GetStaticSettings());
}

} // namespace
