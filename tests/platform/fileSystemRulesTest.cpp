// The rules of names per kind of file system as a table, and the kind found on file systems made for the
// test.
#include "platform/fileSystemRules.h"
#include "platform/fileSystemProbe.h"
#include "scratchMount.h"
#include "tempFolder.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {
// Each of these characters takes two bytes in UTF-8 but one UTF-16 unit, so 130 of them make 260
// bytes, past the 255-byte limit of the POSIX kinds.
const QString Cyrillic130 = QString(130, QChar(0x0436));
// 200 of the same characters make 400 bytes but only 200 UTF-16 units, so a kind that counts units
// takes the name and a kind that counts bytes would not.
const QString Cyrillic200 = QString(200, QChar(0x0436));

// Each row expects exactly the rule that CheckName reports for that name under that kind, with
// R::None meaning the name is accepted.
TEST(FileSystemRules, EachKindRefusesWhatItsRulesSay) {
    using K = TFileSystemKind;
    using R = TNameRule;
    struct TCase {
        K Kind;
        QString Name;
        R Rule;
    };
    // The device rows show that a reserved name matches before its first dot and regardless of
    // case, as with lpt1.tar.gz and com7. COM0, CONSOLE and nul_ are not device names. The
    // ExtCasefold row shows that folding case does not bring in the Windows character rules.
    const TCase cases[] = {
        // POSIX kinds take anything but NUL, up to 255 bytes.
        {K::Ext, "a:b?*<>|\"\\.txt", R::None},
        {K::Ext, "NUL.txt", R::None},
        {K::Ext, "ends in a dot.", R::None},
        {K::Ext, QString("a\tb"), R::None},
        {K::Ext, QString("a") + QChar(0) + "b", R::ControlCharacter},
        {K::Ext, Cyrillic130, R::TooLong}, // 260 bytes
        {K::Ext, QString(255, u'a'), R::None},
        {K::Tmpfs, QString(256, u'a'), R::TooLong},
        {K::Posix, QString(256, u'a'), R::TooLong},
        // Windows kinds count UTF-16 units and refuse the characters, the ends and the devices.
        {K::Exfat, Cyrillic200, R::None},
        {K::Exfat, QString(256, u'a'), R::TooLong},
        {K::Exfat, "12:30.jpg", R::ForbiddenCharacter},
        {K::Vfat, "why?.jpg", R::ForbiddenCharacter},
        {K::Ntfs, "a|b", R::ForbiddenCharacter},
        {K::Cifs, "tab\there", R::ControlCharacter},
        {K::Vfat, "name.", R::TrailingDotOrBlank},
        {K::Cifs, "name ", R::TrailingDotOrBlank},
        {K::Vfat, "NUL.txt", R::ReservedName},
        {K::Exfat, "com7", R::ReservedName},
        {K::Ntfs, "lpt1.tar.gz", R::ReservedName},
        {K::FuseBlock, "con", R::ReservedName},
        {K::Vfat, "COM0.txt", R::None},
        {K::Vfat, "CONSOLE.txt", R::None},
        {K::Vfat, "nul_.txt", R::None},
        {K::Vfat, ".hidden", R::None},
        {K::ExtCasefold, "a:b.", R::None},
    };
    // The rules are looked up again for every row, and the message names the kind through KindName
    // so that a failing row can be found.
    for (const TCase& c : cases) {
        const TFileSystemRules rules = RulesOfKind(c.Kind);
        EXPECT_EQ(CheckName(c.Name, rules).Rule, c.Rule)
            << KindName(c.Kind).toStdString() << ": " << c.Name.toStdString();
    }

    // Besides the rule, a breach carries the offending character and the measured length in the
    // kind's own unit: 260 bytes for Ext from the Cyrillic name, and 256 units for Exfat.
    const TNameBreach colon = CheckName(u"12:30.jpg", RulesOfKind(K::Exfat));
    EXPECT_EQ(colon.Character, u':');
    EXPECT_EQ(CheckName(Cyrillic130, RulesOfKind(K::Ext)).Length, 260);
    EXPECT_EQ(CheckName(QString(256, u'a'), RulesOfKind(K::Exfat)).Length, 256);
}

// Ignoring case follows the kind, not its family: Ntfs is expected to keep case while Vfat, Exfat
// and Cifs ignore it. Only ExtCasefold is expected to ignore normalisation.
TEST(FileSystemRules, CaseAndNormalisationAndLengthUnits) {
    using K = TFileSystemKind;
    for (const K kind : {K::Vfat, K::Exfat, K::Cifs, K::ExtCasefold})
        EXPECT_TRUE(RulesOfKind(kind).IgnoresCase) << KindName(kind).toStdString();
    for (const K kind : {K::Ext, K::Btrfs, K::Xfs, K::Tmpfs, K::Ntfs, K::Nfs, K::NineP, K::Posix})
        EXPECT_FALSE(RulesOfKind(kind).IgnoresCase) << KindName(kind).toStdString();
    EXPECT_TRUE(RulesOfKind(K::ExtCasefold).IgnoresNormalization);
    EXPECT_FALSE(RulesOfKind(K::Exfat).IgnoresNormalization);
    EXPECT_EQ(RulesOfKind(K::Ntfs).LengthUnit, TNameLengthUnit::Utf16Units);
    EXPECT_EQ(RulesOfKind(K::Nfs).LengthUnit, TNameLengthUnit::Bytes);

    // One byte, two, three, and four for a pair of surrogates; a lone surrogate is written as three.
    EXPECT_EQ(Utf8Length(u"a\u00E9\u20AC\U0001F600"), 1 + 2 + 3 + 4);
    // An unpaired high surrogate has no four-byte pair, so it is counted as the three bytes of a
    // single 16-bit character.
    EXPECT_EQ(Utf8Length(QString(QChar(0xD800))), 3);
}

TEST(FileSystemRules, MountTypesNameTheirKinds) {
    using K = TFileSystemKind;
    // A fuse type is told apart by the subtype after its dot. A bare fuseblk, a subtype with no
    // Windows rules such as sshfs, and overlay all fall back to Posix.
    const QList<QPair<QString, K>> types = {
        {"ext4", K::Ext},         {"ext2", K::Ext},
        {"btrfs", K::Btrfs},      {"xfs", K::Xfs},
        {"tmpfs", K::Tmpfs},      {"vfat", K::Vfat},
        {"exfat", K::Exfat},      {"ntfs3", K::Ntfs},
        {"ntfs", K::Ntfs},        {"cifs", K::Cifs},
        {"smb3", K::Cifs},        {"nfs4", K::Nfs},
        {"9p", K::NineP},         {"fuse.fusefat", K::Vfat},
        {"fuse.exfat", K::Exfat}, {"fuseblk.ntfs-3g", K::Ntfs},
        {"fuse.sshfs", K::Posix}, {"fuseblk", K::Posix},
        {"overlay", K::Posix},
    };
    for (const auto& [type, kind] : types)
        EXPECT_EQ(KindOfMountType(type), kind) << type.toStdString();
}

class FileSystemProbeTest : public ::testing::Test, protected TTempFolder {};

// Each kind on a file system made for it, the name the messages give it, and a folder not made yet answered
// by the folder it would be made in.
TEST_F(FileSystemProbeTest, FindsTheKindOfARealFileSystem) {
    struct TCase {
        TScratchKind Scratch;
        TFileSystemKind Kind;
        const char* Name;
    };
    const TCase cases[] = {
        {TScratchKind::Ext4, TFileSystemKind::Ext, "ext4"},
        {TScratchKind::Tmpfs, TFileSystemKind::Tmpfs, "tmpfs"},
        {TScratchKind::Exfat, TFileSystemKind::Exfat, "exfat"},
        {TScratchKind::Vfat, TFileSystemKind::Vfat, "vfat"},
    };
    // The index gives each scratch mount its own folder, 0, 1, 2 and 3, so that no mount lands on
    // another.
    int index = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TScratchMount mount(Path(QString::number(index++)), c.Scratch);
        // A kind that cannot be mounted here is reported and passed over with continue, so the
        // remaining kinds are still checked. GTEST_SKIP would end the whole test.
        if (!mount.IsMounted()) {
            std::cout << "[ SKIPPED  ] no " << c.Name << " here: " << mount.Why.toStdString() << std::endl;
            continue;
        }
        // The second path does not exist, so its kind and name can only come from the mounted
        // folder above it.
        TFileSystemProbe probe;
        for (const QString& folder : {mount.Path(), QString(mount.Path() + "/not/made/yet")}) {
            const TFileSystemRules rules = probe.RulesOf(folder);
            EXPECT_EQ(rules.Kind, c.Kind) << folder.toStdString();
            EXPECT_EQ(rules.Name, c.Name) << folder.toStdString();
        }
    }
}
} // namespace
