#pragma once

// A test fixture that runs each test on a thread whose locale writes numbers with a decimal comma (the first of a
// few German and French locales the system has), so that a test shows that a conversion does not follow the
// thread's locale. A system without such a locale skips the test. The thread's locale is restored afterwards.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <locale.h>
#include <string>

namespace ZolvaTest {

class CommaLocaleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* const names[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "fr_FR"};
        for (const char* name : names)
        {
            m_Comma = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0));
            if (m_Comma)
                break;
        }
        if (!m_Comma)
            GTEST_SKIP() << "no locale with a decimal comma is installed";
        m_Previous = uselocale(m_Comma);
        ASSERT_EQ("1,5", Printed(1.5)); // the comma locale is in force
    }

    void TearDown() override
    {
        if (m_Previous)
            uselocale(m_Previous);
        if (m_Comma)
            freelocale(m_Comma);
    }

    // The value as printf writes it with one decimal under the thread's locale.
    static std::string Printed(double value)
    {
        char buffer[32];
        std::snprintf(buffer, sizeof(buffer), "%.1f", value);
        return buffer;
    }

private:
    locale_t m_Comma = static_cast<locale_t>(0);
    locale_t m_Previous = static_cast<locale_t>(0);
};

} // namespace ZolvaTest
