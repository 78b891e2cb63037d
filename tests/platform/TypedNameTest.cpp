// What a name typed in a file dialog stands for, decided without the dialog.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>

#include "platform_core/RuntimeError.h"
#include "platform_core/TextFile.h"
#include "platform/TypedName.h"
#include "support/Unprivileged.h"

namespace {

using platform::DecideTypedName;
using platform::TypedName;
using platform::TypedNameRules;

const TypedNameRules kOpen{true, true, QStringLiteral("tvx")};
const TypedNameRules kSave{false, false, QStringLiteral("tvx")};
// Save As before the open dialog has been shown in the run: no default extension yet.
const TypedNameRules kFirstSave{false, false, QString()};

// A game folder with folders t/deeper, a/b, x.tvx (a folder), locked and home/run, and the files
// game.tvx, plain (no extension), both and both.tvx. The home folder is home.
class TypedNameTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        for (const char* folder : {"t/deeper", "a/b", "x.tvx", "locked", "home/run"}) {
            ASSERT_TRUE(QDir(root_.path()).mkpath(QString::fromUtf8(folder)));
        }
        for (const char* file : {"game.tvx", "plain", "both", "both.tvx"}) {
            QFile f(Path(QString::fromUtf8(file)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        home_ = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(Path(QStringLiteral("home"))));
    }
    void TearDown() override { qputenv("HOME", home_); }

    // The absolute path of `name` in the game folder; the folder itself for "".
    QString Path(const QString& name = QString()) const {
        return name.isEmpty() ? root_.path() : root_.path() + u'/' + name;
    }

    QTemporaryDir root_;
    QByteArray home_;
};

struct Case {
    const char* typed;  // "@" stands for the game folder's absolute path
    const char* in;     // the dialog's folder, in the game folder
    TypedNameRules rules;
    TypedName::Outcome outcome;
    const char* path;  // in the game folder; "/…" as it stands
};

TEST_F(TypedNameTest, TextAloneDecidesBetweenFolderFileAndRefusal) {
    const Case cases[] = {
        // Folders are entered in both dialogs, however they are named.
        {"t", "", kSave, TypedName::kEnterFolder, "t"},
        {"t", "", kOpen, TypedName::kEnterFolder, "t"},
        {"t/", "", kSave, TypedName::kEnterFolder, "t"},
        {"..", "t/deeper", kSave, TypedName::kEnterFolder, "t"},
        {"../..", "t/deeper", kOpen, TypedName::kEnterFolder, ""},
        {"@/t", "a", kSave, TypedName::kEnterFolder, "t"},
        {"@/t/", "a", kOpen, TypedName::kEnterFolder, "t"},
        {"/..", "", kSave, TypedName::kEnterFolder, "/"},
        {"~", "", kSave, TypedName::kEnterFolder, "home"},
        {"~/run", "", kOpen, TypedName::kEnterFolder, "home/run"},
        {"deeper", "t", kSave, TypedName::kEnterFolder, "t/deeper"},
        {"t", "", kFirstSave, TypedName::kEnterFolder, "t"},
        // A folder named as a game, typed whole or reached by the extension.
        {"x.tvx", "", kSave, TypedName::kEnterFolder, "x.tvx"},
        {"x.tvx", "", kOpen, TypedName::kEnterFolder, "x.tvx"},
        {"x", "", kSave, TypedName::kEnterFolder, "x.tvx"},
        {"x", "", kOpen, TypedName::kEnterFolder, "x.tvx"},
        // Save As: the extension goes to a name without a dot, and only once Open has set it.
        {"name", "", kSave, TypedName::kTakeFile, "name.tvx"},
        {"name.tvx", "", kSave, TypedName::kTakeFile, "name.tvx"},
        {"name.TVX", "", kSave, TypedName::kTakeFile, "name.TVX"},
        {"my.game", "", kSave, TypedName::kTakeFile, "my.game"},
        {"plain", "", kSave, TypedName::kTakeFile, "plain.tvx"},
        {"name", "", kFirstSave, TypedName::kTakeFile, "name"},
        {"a/b/name", "", kSave, TypedName::kTakeFile, "a/b/name.tvx"},
        {"~/x", "", kSave, TypedName::kTakeFile, "home/x.tvx"},
        {"pa ste", "", kSave, TypedName::kTakeFile, "pa ste.tvx"},
        // A trailing separator names a folder: a missing one, or a file, is where the save fails
        // as it does for a name in a missing folder.
        {"nope/", "", kSave, TypedName::kTakeFile, "nope/"},
        {"@/nope/", "t", kSave, TypedName::kTakeFile, "nope/"},
        {"nope/x", "", kSave, TypedName::kTakeFile, "nope/x.tvx"},
        {"t/newdir/", "", kFirstSave, TypedName::kTakeFile, "t/newdir/"},
        {"game.tvx/", "", kSave, TypedName::kTakeFile, "game.tvx/"},
        {"nope/", "", kOpen, TypedName::kFileNotFound, "nope"},
        {"game.tvx/", "", kOpen, TypedName::kFileNotFound, "game.tvx"},
        // Open: the extension only where the name with it exists, or the name as typed does not.
        {"game", "", kOpen, TypedName::kTakeFile, "game.tvx"},
        {"game.tvx", "", kOpen, TypedName::kTakeFile, "game.tvx"},
        {"plain", "", kOpen, TypedName::kTakeFile, "plain"},
        {"both", "", kOpen, TypedName::kTakeFile, "both.tvx"},
        {"../plain", "t", kOpen, TypedName::kTakeFile, "plain"},
        {"missing", "", kOpen, TypedName::kFileNotFound, "missing.tvx"},
        {"plain.tvx", "", kOpen, TypedName::kFileNotFound, "plain.tvx"},
        {"game.TVX", "", kOpen, TypedName::kFileNotFound, "game.TVX"},
        // Nothing typed, or a list of names, is left to the dialog.
        {"", "", kSave, TypedName::kNone, ""},
        {"\"game.tvx\" \"both\"", "", kOpen, TypedName::kNone, ""},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf8(c.typed).replace(u'@', root_.path());
        SCOPED_TRACE(std::string(c.typed) + " in \"" + c.in +
                     (c.rules.open ? "\", open" : "\", save"));
        const TypedName name = DecideTypedName(typed, Path(QString::fromUtf8(c.in)), c.rules);
        EXPECT_EQ(name.outcome, c.outcome);
        const QString path = QString::fromUtf8(c.path);
        // Compared as std::string, which the test output shows as text.
        EXPECT_EQ(name.path.toStdString(), (c.outcome == TypedName::kNone ? QString()
                                            : path.startsWith(u'/')       ? path
                                                                          : Path(path))
                                               .toStdString());
    }
}

// Root enters any folder; another user is refused one he may not open.
TEST_F(TypedNameTest, FolderTheUserMayNotEnterIsRefused) {
    const QString locked = Path(QStringLiteral("locked"));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    const auto decide = [&](const TypedNameRules& rules) {
        return DecideTypedName(QStringLiteral("locked"), Path(), rules);
    };
    if (geteuid() == 0) {
        for (const TypedNameRules& rules : {kOpen, kSave}) {
            EXPECT_EQ(decide(rules).outcome, TypedName::kEnterFolder);
        }
    }
    testsupport::RunUnprivileged({Path()}, [&] {
        for (const TypedNameRules& rules : {kOpen, kSave}) {
            const TypedName name = decide(rules);
            EXPECT_EQ(name.outcome, TypedName::kFolderNotFound);
            EXPECT_EQ(name.path.toStdString(), locked.toStdString());
        }
    });
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A name ending in the separator of a folder that is missing, or is a file, ends as a name in a
// missing folder does: the writer's path-not-found failure, and nothing written.
TEST_F(TypedNameTest, SaveIntoAMissingFolderFailsAsPathNotFound) {
    for (const char* typed : {"nope/x", "nope/", "t/newdir/", "plain/"}) {
        SCOPED_TRACE(typed);
        const TypedName name = DecideTypedName(QString::fromUtf8(typed), Path(), kSave);
        ASSERT_EQ(name.outcome, TypedName::kTakeFile);
        try {
            platform::FileSystemObject::CreateTextFile(name.path);
            ADD_FAILURE() << "written: " << name.path.toStdString();
        } catch (const platform::RuntimeError& error) {
            EXPECT_EQ(error.Number(), platform::ErrPathNotFound);
        }
        EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("nope"))));
        EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("t/newdir"))));
        EXPECT_TRUE(QFileInfo(Path(QStringLiteral("plain"))).isFile());
    }
}

TEST(WithoutControlCharactersTest, EachControlCharacterIsTheSpaceTheFieldShows) {
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {QStringLiteral("pa\nste"), QStringLiteral("pa ste")},
        {QStringLiteral("a\r\nb\tc"), QStringLiteral("a  b c")},
        {QStringLiteral("\x1b[0m\x7f"), QStringLiteral(" [0m ")},
        {QStringLiteral("a\u0085b\u2028c\u2029"), QStringLiteral("a b c ")},
        {QStringLiteral("Παιχνίδι 3[2].tvx"), QStringLiteral("Παιχνίδι 3[2].tvx")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::WithoutControlCharacters(c.text).toStdString(), c.shown.toStdString());
    }
}

}  // namespace
