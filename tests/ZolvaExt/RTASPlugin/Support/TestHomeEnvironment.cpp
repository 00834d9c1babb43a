// The instances of the adapter's tests keep their folders in a temporary home for the whole run.

#include "Zolva/Audio/Plugin/TemporaryHome.h"

#include <gtest/gtest.h>

namespace ZolvaTest {

namespace {

// The instances' folders live in a temporary home for the whole run.
class CTemporaryHomeEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { m_pHome = new CTemporaryHome(); }
    void TearDown() override
    {
        delete m_pHome;
        m_pHome = nullptr;
    }

private:
    CTemporaryHome* m_pHome = nullptr;
};

::testing::Environment* const s_HomeEnvironment =
    ::testing::AddGlobalTestEnvironment(new CTemporaryHomeEnvironment());

} // namespace

} // namespace ZolvaTest
