#include "Zolva/Core/System/OpenWithApplication.h"
#include "Zolva/SkinEngine/Actions/UrlOpener.h"

#include <gtest/gtest.h>

// The skin user-interface side gives the skin engine the platform's document opening when it is loaded.
TEST(SkinUrlOpening, TheEngineOpensThroughThePlatform)
{
    EXPECT_EQ(&Zolva::System::OpenWithApplication, Zolva::AppEngine::GetUrlOpener());
}
