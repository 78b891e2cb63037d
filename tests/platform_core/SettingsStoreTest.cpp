#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <cerrno>
#include <chrono>
#include <functional>

#include "platform_core/SettingsStore.h"
#include "platform_core/TextFile.h"
#include "support/ChildProcess.h"
#include "support/FileSizeLimit.h"
#include "support/WrittenFiles.h"

namespace {

using Keys = std::vector<std::pair<QString, QString>>;

const QString kApp = QStringLiteral("TarvexTest");
const QString kSection = QStringLiteral("MenuRecentPaths");

// Ten keys, "1" to "10", with paths `length` letters long.
Keys TenPaths(char letter, int length) {
    Keys keys;
    for (int i = 1; i <= 10; ++i) {
        keys.emplace_back(QString::number(i),
                          QLatin1Char('/') + QString(length, QLatin1Char(letter + i - 1)));
    }
    return keys;
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The file type of path itself (links not followed), as S_IFMT bits.
mode_t TypeOf(const QString& path) {
    struct stat status {};
    return lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// Each test keeps its stores in a temporary folder, and reads them afresh.
class SettingsStoreTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        platform::SetSettingsFolder(folder.path());
        store = platform::SettingsFile(kApp);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(store).absolutePath()));
    }
    void TearDown() override { platform::SetSettingsFolder(QString()); }

    // The key as the next run of the program reads it.
    QString ReadAfresh(const QString& key) {
        platform::SetSettingsFolder(folder.path());
        return platform::GetSetting(kApp, kSection, key, QStringLiteral("unset"));
    }
    QStringList FilesBesideTheStore() const {
        return QFileInfo(store).absoluteDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                        QDir::Hidden | QDir::System);
    }

    QTemporaryDir folder;
    QString store;
};

TEST_F(SettingsStoreTest, StoreIsKeptInTheFolderSetForIt) {
    EXPECT_EQ(store, folder.path() + QStringLiteral("/Tarvex/TarvexTest.ini"));
    platform::SetSettingsFolder(QString());
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/nonexistent/config");
    EXPECT_EQ(platform::SettingsFile(kApp),
              QStringLiteral("/nonexistent/config/Tarvex/TarvexTest.ini"));
    if (wasSet) {
        qputenv("XDG_CONFIG_HOME", before);
    } else {
        qunsetenv("XDG_CONFIG_HOME");
    }
}

// The store's folder is made when it is missing; a link is written through and stays a link.
TEST_F(SettingsStoreTest, SaveMakesTheFolderAndFollowsALink) {
    const QString deeper = folder.filePath(QStringLiteral("not yet/there"));
    platform::SetSettingsFolder(deeper);
    platform::SaveSetting(kApp, kSection, QStringLiteral("1"), QStringLiteral("/a.tvx"));
    platform::SetSettingsFolder(deeper);
    EXPECT_EQ(platform::GetSetting(kApp, kSection, QStringLiteral("1")), QStringLiteral("/a.tvx"));

    platform::SetSettingsFolder(folder.path());
    const QString target = folder.filePath(QStringLiteral("elsewhere.ini"));
    ASSERT_TRUE(testsupport::PutFile(target, "[MenuRecentPaths]\n1=/old.tvx\n"));
    ASSERT_TRUE(QFile::link(target, store));
    EXPECT_EQ(platform::GetSetting(kApp, kSection, QStringLiteral("1")),
              QStringLiteral("/old.tvx"));
    platform::SaveSetting(kApp, kSection, QStringLiteral("1"), QStringLiteral("/new.tvx"));
    EXPECT_EQ(TypeOf(store), S_IFLNK);
    EXPECT_EQ(ReadAfresh(QStringLiteral("1")), QStringLiteral("/new.tvx"));
    EXPECT_TRUE(Contents(target).contains("1=/new.tvx"));
}

struct RefusedWriteCase {
    const char* name;
    std::function<void()> arrange;  // in the child, before the save
    friend void PrintTo(const RefusedWriteCase& c, std::ostream* os) { *os << c.name; }
};

class RefusedWriteTest : public SettingsStoreTest,
                         public testing::WithParamInterface<RefusedWriteCase> {};

// A store the system stops writing part-way keeps its file byte for byte, and nothing is left
// beside it. The save runs in a child, where the limit or the failing sync stays.
TEST_P(RefusedWriteTest, StoreThatCannotBeWrittenKeepsItsFile) {
    platform::SaveSettings(kApp, kSection, TenPaths('a', 20));
    const QByteArray previous = Contents(store);
    ASSERT_TRUE(previous.contains("10=/jjjj"));

    const auto code = testsupport::RunInChild(
        [&] {
            GetParam().arrange();
            platform::SaveSettings(kApp, kSection, TenPaths('k', 600));
            return 0;
        },
        std::chrono::seconds(10));
    ASSERT_EQ(code, 0);
    EXPECT_EQ(Contents(store), previous);
    EXPECT_EQ(FilesBesideTheStore(), QStringList{QFileInfo(store).fileName()});
}

INSTANTIATE_TEST_SUITE_P(
    Failures, RefusedWriteTest,
    testing::Values(
        // A full disk, as the system sees it, with two pages left.
        RefusedWriteCase{"SizeLimit",
                         [] {
                             static testsupport::FileSizeLimit limit(4096);
                             if (!limit.Applied()) {
                                 _exit(3);
                             }
                         }},
        RefusedWriteCase{
            "FailedSync",
            [] { platform::SetSyncFunction([](int, const QString&) { return EIO; }); }}),
    [](const testing::TestParamInfo<RefusedWriteCase>& info) { return info.param.name; });

// QSettings kept a lock file beside the store; one left behind, of any kind, neither holds the
// save nor stops it.
TEST_F(SettingsStoreTest, StrayLockNeitherHoldsNorStopsTheSave) {
    const QString lock = store + QStringLiteral(".lock");
    const struct {
        const char* name;
        std::function<bool()> make;
    } cases[] = {
        {"folder", [&] { return QDir().mkdir(lock); }},
        {"dangling link", [&] { return QFile::link(folder.filePath("gone"), lock); }},
        {"empty file", [&] { return testsupport::PutFile(lock, QByteArray()); }},
    };
    char letter = 'a';
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(store);
        ASSERT_TRUE(c.make());
        const Keys keys = TenPaths(letter++, 5);
        const auto started = std::chrono::steady_clock::now();
        const auto code = testsupport::RunInChild(
            [&] {
                platform::SaveSettings(kApp, kSection, keys);
                return 0;
            },
            std::chrono::seconds(5));
        EXPECT_EQ(code, 0);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
        EXPECT_EQ(ReadAfresh(QStringLiteral("10")), keys[9].second);
        QFile::remove(lock);
        QDir().rmdir(lock);
    }
}

// What is not a regular file is neither read nor replaced, and nothing waits on it: a FIFO
// would hold an ordinary open until a writer came.
class NoRegularFileTest : public SettingsStoreTest {
  protected:
    // Reads and saves the store in a child that must not wait; `kept` keeps its type, and the
    // store, when it is not `kept` itself, stays a link.
    void ExpectNeitherReadNorReplaced(const QString& kept) {
        const mode_t type = TypeOf(kept);
        const auto code = testsupport::RunInChild(
            [&] {
                if (platform::GetSetting(kApp, kSection, QStringLiteral("1"), "unset") !=
                    QStringLiteral("unset")) {
                    return 1;
                }
                platform::SaveSettings(kApp, kSection, TenPaths('a', 5));
                return 0;
            },
            std::chrono::seconds(5));
        EXPECT_EQ(code, 0);
        EXPECT_EQ(TypeOf(kept), type);
        if (kept != store) {
            EXPECT_EQ(TypeOf(store), S_IFLNK);
        }
    }
};

TEST_F(NoRegularFileTest, FifoOrFolderIsNeitherReadNorReplaced) {
    const QString fifo = folder.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        const char* name;
        std::function<bool()> make;
        QString kept;
    } cases[] = {
        {"FIFO", [&] { return mkfifo(QFile::encodeName(store).constData(), 0600) == 0; }, store},
        {"link to a FIFO", [&] { return QFile::link(fifo, store); }, fifo},
        {"folder", [&] { return QDir().mkdir(store); }, store},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.make());
        ExpectNeitherReadNorReplaced(c.kept);
        QFile::remove(store);
        QDir().rmdir(store);
    }
}

// Run as root, a save would otherwise put a regular file in place of the device.
TEST_F(NoRegularFileTest, LinkToADeviceIsNeitherReadNorReplaced) {
    const QString device = folder.filePath(QStringLiteral("null"));
    if (mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "mknod is refused here (not root): no device to link the store to";
    }
    ASSERT_TRUE(QFile::link(device, store));
    ExpectNeitherReadNorReplaced(device);
}

// A store larger than the program ever writes is not read, and the next save replaces it.
TEST_F(SettingsStoreTest, StoreTooLargeIsNotReadAndIsReplaced) {
    QByteArray huge = "[MenuRecentPaths]\n1=/big.tvx\n";
    const QByteArray filler = "; " + QByteArray(200, 'x') + '\n';
    while (huge.size() < 2 * 1024 * 1024) {
        huge += filler;
    }
    ASSERT_TRUE(testsupport::PutFile(store, huge));
    EXPECT_EQ(platform::GetSetting(kApp, kSection, QStringLiteral("1"), "unset"),
              QStringLiteral("unset"));
    platform::SaveSettings(kApp, kSection, TenPaths('a', 5));
    EXPECT_LT(QFileInfo(store).size(), 200);
    EXPECT_EQ(ReadAfresh(QStringLiteral("1")), QStringLiteral("/aaaaa"));

    // A line no store of the program holds, though the file is small.
    ASSERT_TRUE(testsupport::PutFile(
        store, "[MenuRecentPaths]\n1=/long.tvx\n2=" + QByteArray(platform::kLongestLine, 'x')));
    EXPECT_EQ(ReadAfresh(QStringLiteral("1")), QStringLiteral("unset"));
}

// Another copy of the program may have written the store since this one read it: a save keeps
// what it wrote, but for the keys saved.
TEST_F(SettingsStoreTest, SaveKeepsWhatAnotherCopyWroteSince) {
    EXPECT_EQ(platform::GetSetting(kApp, kSection, QStringLiteral("1"), "unset"),
              QStringLiteral("unset"));
    ASSERT_TRUE(testsupport::PutFile(
        store, "[Other]\nx=y\n\n[MenuRecentPaths]\n1=/theirs.tvx\n11=/kept.tvx\n"));
    platform::SaveSetting(kApp, kSection, QStringLiteral("1"), QStringLiteral("/mine.tvx"));
    EXPECT_EQ(Contents(store),
              "[Other]\r\nx=y\r\n\r\n[MenuRecentPaths]\r\n1=/mine.tvx\r\n"
              "11=/kept.tvx\r\n");
}

// Values with the characters INI files escape, as QSettings writes them.
const QString kOddValues[] = {
    QStringLiteral("/home/me/plain.tvx"),
    QStringLiteral("/say \"cheese\".tvx"),
    QStringLiteral("/semi;colon.tvx"),
    QStringLiteral("/a=b.tvx"),
    QStringLiteral("C:\\games\\back.tvx"),
    QStringLiteral("ends in \\"),
    QStringLiteral("/com,ma.tvx"),
    QStringLiteral("/two\nlines\r.tvx"),
    QStringLiteral("/tab\there"),
    QStringLiteral("/\x01"
                   "1 control, then a hex digit"),
    QStringLiteral("/Καλημέρα/παιχνίδι.tvx"),
    QStringLiteral("/emoji \U0001F600.tvx"),
    QStringLiteral(" leading blank"),
    QStringLiteral("trailing blank "),
    QStringLiteral("@at the start"),
    QStringLiteral("#hash [bracket] 'quote' ?"),
    QString(),
};

// What today's stores hold loads as QSettings reads it, and what the store writes QSettings
// reads back: the same escapes, line for line, and other sections kept.
TEST_F(SettingsStoreTest, StoresOfQSettingsLoadAndLoadInQSettings) {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    Keys keys;
    {
        QSettings written(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tarvex"),
                          kApp);
        ASSERT_EQ(written.fileName(), store);
        for (const QString& value : kOddValues) {
            keys.emplace_back(QString::number(keys.size() + 1), value);
            written.setValue(kSection + '/' + keys.back().first, value);
        }
        written.setValue(QStringLiteral("top"), QStringLiteral("level"));
        written.setValue(QStringLiteral("Odd section/odd key;"), QStringLiteral("x, y"));
    }
    for (const auto& [key, value] : keys) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(ReadAfresh(key), value);
    }
    EXPECT_EQ(platform::GetSetting(kApp, QStringLiteral("Odd section"), "odd key;"), "x, y");

    // Saved again by the store, every line reads as QSettings wrote it, and so do the others.
    const QByteArray theirs = Contents(store);
    platform::SaveSettings(kApp, kSection, keys);
    const QByteArray ours = Contents(store);
    for (const QByteArray& line : theirs.split('\n')) {
        SCOPED_TRACE(line.toStdString());
        if (line.contains('=')) {
            EXPECT_TRUE(ours.contains(line + "\r\n"));
        }
    }
    QSettings read(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tarvex"), kApp);
    for (const auto& [key, value] : keys) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(read.value(kSection + '/' + key).toString(), value);
    }
    EXPECT_EQ(read.value(QStringLiteral("top")).toString(), QStringLiteral("level"));
    EXPECT_EQ(read.value(QStringLiteral("Odd section/odd key;")).toString(), "x, y");
}

}  // namespace
