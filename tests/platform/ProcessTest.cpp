#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <cstdio>
#include <memory>

#include "platform/CommonDialog.h"
#include "platform/Process.h"
#include "platform/QtDesktop.h"
#include "platform_core/RuntimeError.h"
#include "platform_core/TextFile.h"
#include "support/ChildProcess.h"
#include "support/WrittenFiles.h"

namespace {

using platform::RuntimeError;

// What the child reports by its exit code. A child that a signal ends reports nothing.
constexpr int kSizeErrorThenSaved = 0;
constexpr int kNoError = 1;
constexpr int kOtherError = 2;
constexpr int kNoLimit = 3;
constexpr int kSecondSaveFailed = 4;

// The program's start-up under a file-size limit, with the signal's default action as a shell
// leaves it: a save that outgrows the limit is the size error, and the program goes on (a
// smaller save after it succeeds).
int SaveUnderSizeLimit(const QString& path) {
    signal(SIGXFSZ, SIG_DFL);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 300;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        return kNoLimit;
    }
    static int argc = 1;
    static char name[] = "tarvex";
    static char* argv[] = {name, nullptr};
    const auto app = platform::StartApplication(argc, argv);
    try {
        testsupport::WriteLetterLines(path, 48);
        return kNoError;
    } catch (const RuntimeError& error) {
        if (error.Number() != platform::ErrPathFileAccess ||
            error.Description() !=
                QStringLiteral("«Το αρχείο ξεπερνά το μέγεθος που επιτρέπεται»")) {
            return kOtherError;
        }
    }
    try {
        testsupport::WriteLetterLines(path, 2);
    } catch (const RuntimeError&) {
        return kSecondSaveFailed;
    }
    return kSizeErrorThenSaved;
}

TEST(ProcessTest, FileSizeLimitFailsTheSaveWithoutEndingTheProgram) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("game.tvx"));
    ASSERT_TRUE(testsupport::PutFile(path, testsupport::kPreviousFile));

    const auto code =
        testsupport::RunInChild([&] { return SaveUnderSizeLimit(path); }, std::chrono::seconds(20));
    ASSERT_TRUE(code.has_value()) << "the child did not exit by itself (ended by a signal?)";
    EXPECT_EQ(*code, kSizeErrorThenSaved);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(40, 'a') + "\r\n" + QByteArray(40, 'b') + "\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("game.tvx")});
}

// What the quitting child reports by its exit code.
constexpr int kQuitQuietly = 0;
constexpr int kViewerNotStarted = 1;
constexpr int kToldBeforeQuitting = 2;
constexpr int kWarnedAboutTheOpener = 3;

bool warnedAboutTheOpener = false;

void NoteOpenerWarning(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (message.contains(QStringLiteral("QProcess")) ||
        message.contains(QStringLiteral("QWidget"))) {
        warnedAboutTheOpener = true;
    }
    std::fputs(qPrintable(message + QLatin1Char('\n')), stderr);
}

// The program's start, the rules asked for, and the program closed while the opener still waits
// for its viewer, as the window and then the application go at its end.
int QuitWhileTheOpenerRuns(const QString& bin, const QString& helpFile, const QString& viewerPid) {
    qInstallMessageHandler(NoteOpenerWarning);
    qputenv("PATH", bin.toLocal8Bit() + ':' + qgetenv("PATH"));
    static int argc = 1;
    static char name[] = "tarvex";
    static char* argv[] = {name, nullptr};
    auto app = platform::StartApplication(argc, argv);
    auto window = std::make_unique<QWidget>();
    window->show();
    platform::QtDesktop().ShowHelp(window.get(), helpFile, platform::cdlHelpContents, 0);
    for (int i = 0; QFileInfo(viewerPid).size() == 0; ++i) {
        if (i == 500) {
            return kViewerNotStarted;
        }
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    QCoreApplication::processEvents();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(widget) != nullptr) {
            return kToldBeforeQuitting;
        }
    }
    window.reset();
    app.reset();
    return warnedAboutTheOpener ? kWarnedAboutTheOpener : kQuitQuietly;
}

// Whether the process `pid` runs (a process that has ended but is not yet reaped does not).
bool Runs(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return kill(pid, 0) == 0;
    }
    const QByteArray line = stat.readAll();
    const qsizetype afterName = line.lastIndexOf(')');
    return afterName >= 0 && line.mid(afterName + 2, 1) != "Z";
}

// Outside a desktop session the opener waits for the viewer it starts. Closing the program
// meanwhile ends it normally, tells nothing, and leaves the viewer open.
TEST(ProcessTest, QuittingWhileTheHelpViewerRunsLeavesItOpenAndEndsNormally) {
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QDir dir(bin.path());
    const QString helpFile = dir.filePath(QStringLiteral("Tarvex.hlp"));
    ASSERT_TRUE(testsupport::PutFile(helpFile, "rules\r\n"));
    const QString viewerPid = dir.filePath(QStringLiteral("viewer.pid"));
    const QString opener = dir.filePath(QStringLiteral("xdg-open"));
    ASSERT_TRUE(testsupport::PutFile(
        opener, QStringLiteral("#!/bin/sh\nsleep 60 &\necho $! > '%1'\nwait $!\n")
                    .arg(viewerPid)
                    .toLocal8Bit()));
    ASSERT_TRUE(QFile::setPermissions(opener, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    const auto code = testsupport::RunInChild(
        [&] { return QuitWhileTheOpenerRuns(bin.path(), helpFile, viewerPid); },
        std::chrono::seconds(20));

    QFile pidFile(viewerPid);
    const pid_t viewer =
        pidFile.open(QIODevice::ReadOnly) ? pidFile.readAll().trimmed().toInt() : 0;
    const bool viewerRuns = viewer > 0 && Runs(viewer);
    if (viewer > 0) {
        kill(viewer, SIGKILL);
    }
    ASSERT_TRUE(code.has_value()) << "the program did not end by itself (aborted?)";
    EXPECT_EQ(*code, kQuitQuietly);
    EXPECT_TRUE(viewerRuns) << "the viewer went with the program";
}

}  // namespace
