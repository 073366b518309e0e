// safe_name and normalize through the calculator, and safe_name's promise: what it gives, every Windows file
// system takes.
#include "calc/nameFunctions.h"
#include "calc/calculator.h"
#include "platform/fileSystemRules.h"

#include <gtest/gtest.h>

namespace {
// Each call builds a fresh calculator with the fixed locale, so no state carries over from one
// case to the next. Errors come back as the result text, not as exceptions, which lets one table
// hold both results and error messages.
QString Evaluate(const QString& text) {
    TCalculator calc(TLocaleInfo::Fixed());
    return calc.Parse(text).Text;
}

// The rows show several rules. The target name ignores case ('windows', 'Windows', 'POSIX'). A
// reserved device name gets '_' after its stem even when extensions follow, so 'lpt9.tar.gz'
// becomes 'lpt9_.tar.gz'. Trailing dots and spaces are dropped, and a name of only dots ends up
// empty. An unknown target gives a calculation error, and a number instead of a text gives a type
// mismatch.
TEST(NameFunctions, SafeNameAndNormalize) {
    const struct {
        const char* expression;
        const char* expected;
    } cases[] = {
        {R"(safe_name('a"b*c:d<e>f?g\h|i/j', 'windows'))", "a_b_c_d_e_f_g_h_i_j"},
        {R"(safe_name('CON', 'Windows'))", "CON_"},
        {R"(safe_name('lpt9.tar.gz', 'windows'))", "lpt9_.tar.gz"},
        {R"(safe_name('con. . ', 'windows'))", "con_"},
        {R"(safe_name('...', 'windows'))", ""},
        {R"(safe_name('Ж:ж', 'windows'))", "Ж_ж"},
        {R"(safe_name('a:b?c\d.', 'POSIX'))", "a:b?c_d."},
        {R"(safe_name('a', ''))",
         "Calculation error: '' is not a target that safe_name knows: windows or posix"},
        {R"(safe_name(1, 'windows'))", "CalcErr-00001: Type mismatch in 'safe_name' function."},
        {R"(length(normalize('café', 'nfd')))", "5"},
        {"length(normalize('cafe\xCC\x81', 'NFC'))", "4"},
        {"normalize('\xE2\x91\xA0', 'NFKD')", "1"},
        {R"(normalize('a', 'NFX'))",
         "Calculation error: 'NFX' is not a normal form that normalize knows: NFC, NFD, NFKC or NFKD"},
        {R"(normalize('a'))", "CalcErr-00005: Too few parameters in 'normalize' function."},
    };
    // The expression is streamed with each failure, so the failing row of the table can be found.
    for (const auto& c : cases)
        EXPECT_EQ(Evaluate(QString::fromUtf8(c.expression)), QString::fromUtf8(c.expected)) << c.expression;

    // Control characters go, wherever they stand; the POSIX target keeps all but NUL.
    EXPECT_EQ(Calc::SafeName(QStringLiteral("a\tb\x01") + QChar(0), "windows"), "ab");
    EXPECT_EQ(Calc::SafeName(QStringLiteral("a\tb") + QChar(0), "posix"), "a\tb");
}

// Every text made safe for Windows passes the rules of each Windows file system (length aside).
TEST(NameFunctions, WhatSafeNameGivesEveryWindowsFileSystemTakes) {
    using K = Platform::TFileSystemKind;
    // The pieces mix reserved names, dots, spaces, forbidden characters, a tab and Cyrillic text.
    // Their joins then produce cases such as "NUL" + "." + "a" or " " + ":" + "COM1", where one
    // rule's output can meet another rule.
    const QString pieces[] = {"NUL", ".", " ", ":", "?", "\\", "/", "\t", "a", "COM1", "ж", "\"", "<|>", "*"};
    // 14 pieces in three places give 14 × 14 × 14 = 2744 texts; order matters and repeats are
    // allowed.
    QStringList texts;
    for (const QString& a : pieces) {
        for (const QString& b : pieces) {
            for (const QString& c : pieces)
                texts.append(a + b + c);
        }
    }
    for (const QString& text : texts) {
        const QString safe = Calc::SafeName(text, "windows");
        // Each safe text must pass the VFAT, exFAT, NTFS and CIFS rules. A failure prints the
        // input next to the output that broke them.
        for (const K kind : {K::Vfat, K::Exfat, K::Ntfs, K::Cifs})
            EXPECT_FALSE(Platform::CheckName(safe, Platform::RulesOfKind(kind)).IsBreach())
                << text.toStdString() << " -> " << safe.toStdString();
    }
}
} // namespace
