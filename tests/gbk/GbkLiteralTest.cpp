// Engine units are compiled with GBK text; these literals pin the bytes.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/GbkText.h"

TEST(GbkLiterals, ChineseLiteralsCarryGbkBytes)
{
    struct Case {
        const char* literal;
        std::string bytes;
    };
    const Case cases[] = {
        {"甲", "\xBC\xD7"}, {"【", "\xA1\xBE"}, {"━", "\xA9\xA5"}, {"◎", "\xA1\xF2"}, {"　", "\xA1\xA1"},
    };
    for (const Case& c : cases) EXPECT_EQ(Gbk(c.literal), Gbk(c.bytes));
}

TEST(GbkLiterals, PrinterShowsUtf8)
{
    EXPECT_EQ(GbkToUtf8("\xBC\xD7\xD7\xD3"), "\xE7\x94\xB2\xE5\xAD\x90");  // 甲子 in UTF-8
}
