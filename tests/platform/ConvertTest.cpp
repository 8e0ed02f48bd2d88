/*
 * Checks how text becomes an integer, how an exception becomes the text shown to the user, and how
 * strings pass to GBK and back. Most checks run through tables of input and expected result, and
 * print the input or compare whole strings so that a failing row can be told apart.
 */
#include "platform/Convert.h"
#include "platform/Application.h"
#include "platform/Errors.h"
#include "platform/Gbk.h"

#include <gtest/gtest.h>

#include <climits>

using namespace platform;

TEST(StrToInt, AcceptsSignsDecimalAndHexadecimal)
{
    // Leading blanks and a sign are accepted, and leading zeros don't mean octal. Hexadecimal
    // input may fill all 32 bits, so 0xFFFFFFFF is -1, whereas decimal input must fit the signed
    // range.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"0", 0},
        {"120", 120},
        {"-5", -5},
        {"+7", 7},
        {"  42", 42},
        {"0x1F", 31},
        {"0X1f", 31},
        {"$ff", 255},
        {"-0x10", -16},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"0xFFFFFFFF", -1},
        {"007", 7},
    };
    for (const auto& c : cases) EXPECT_EQ(StrToInt(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(StrToInt, RaisesTheConversionErrorWithTheText)
{
    // Blanks are refused after the number though allowed before it. The three long numbers lie
    // just outside the ranges, and the last text has full-width digits.
    const char* bad[] = {"",    " ",   "-",      "0x",         "$",           "12 ",         "1.5",
                         "1e3", "abc", "120*30", "2147483648", "-2147483649", "0x100000000", "１２"};
    for (const char* text : bad) {
        try {
            StrToInt(QString::fromUtf8(text));
            // ADD_FAILURE doesn't return, so the remaining texts are still tried.
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.message(),
                      QStringLiteral("'%1' is not a valid integer value").arg(QString::fromUtf8(text)));
        }
    }
    EXPECT_EQ(StrToIntDef(QStringLiteral("x"), 9), 9);
}

TEST(ExceptionDisplay, AppendsAFullStopAfterACharacterThatSortsAfterIt)
{
    // The last character decides, compared with '.', which is 46: '-' is 45 and gets no stop, '/'
    // is 47 and gets one. An empty message stays empty.
    const struct {
        const char16_t* message;
        const char16_t* shown;
    } cases[] = {
        {u"", u""},
        {u"Unable to write to /x/cpinit.ini", u"Unable to write to /x/cpinit.ini."},
        {u"'' is not a valid integer value", u"'' is not a valid integer value."},
        {u"done.", u"done."},
        {u"stop!", u"stop!"},  // '!' sorts before '.'
        {u"(a)", u"(a)"},      // so does ')'
        {u"a-", u"a-"},
        {u"path/", u"path/."},  // '/' sorts after '.'
        {u"12", u"12."},
        {u"数据有误", u"数据有误."},
        {u"完成！", u"完成！."},  // the full-width mark sorts after '.'
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExceptionDisplayText(QString::fromUtf16(c.message)), QString::fromUtf16(c.shown));
}

TEST(ExceptionDisplay, MessageOfPlatformAndStandardErrors)
{
    EXPECT_EQ(ExceptionMessage(IniWriteError(QStringLiteral("/d/数据.ini"))),
              QStringLiteral("Unable to write to /d/数据.ini"));
    EXPECT_EQ(ExceptionMessage(std::runtime_error("plain")), QStringLiteral("plain"));
}

TEST(Gbk, ConvertsBothWays)
{
    const std::string jia = "\xBC\xD7";  // 甲
    EXPECT_EQ(FromGbk(jia + "a"), QStringLiteral("甲a"));
    EXPECT_EQ(ToGbk(QStringLiteral("【甲】\r\n")), "\xA1\xBE" + jia + "\xA1\xBF\r\n");
    // The length counts GBK bytes, not characters: 1 + 2 + 2 = 5.
    EXPECT_EQ(GbkLength(QStringLiteral("a甲◎")), 5);
    // The emoji takes two UTF-16 units but yields a single question mark.
    EXPECT_EQ(ToGbk(QStringLiteral("a\U0001F600b")), "a?b");  // not in GBK
}
