#include "platform/HelpOpener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <utility>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

extern char** environ;
#endif

#include "platform/MessageBox.h"

namespace platform {

namespace {

const QString kHelpTitle = QStringLiteral("Βοήθεια");

void TellHelp(QWidget* owner, const QString& text, const QString& helpFile) {
    MsgBoxOver(owner, text + helpFile, vbOKOnly | vbExclamation, kHelpTitle);
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)

// Watches a started opener from the event loop until it ends, reaps it, and runs `failed` when it
// ended otherwise than by saying it opened the file. A child of the application: when the
// application goes first, the opener is let go as it is, neither killed nor waited for (the
// system reaps it after the program's exit), and `failed` never runs.
class OpenerWatch final : public QObject {
  public:
    OpenerWatch(pid_t opener, std::function<void()> failed)
        : QObject(QCoreApplication::instance()), opener_(opener), failed_(std::move(failed)) {
#ifdef SYS_pidfd_open
        endFd_ = static_cast<int>(::syscall(SYS_pidfd_open, opener, 0));
#endif
        if (endFd_ >= 0) {
            // A process descriptor reads ready when the process has ended.
            end_ = new QSocketNotifier(endFd_, QSocketNotifier::Read, this);
            connect(end_, &QSocketNotifier::activated, this, &OpenerWatch::Reap);
        } else {
            poll_ = new QTimer(this);
            connect(poll_, &QTimer::timeout, this, &OpenerWatch::Reap);
            poll_->start(100);
        }
    }

    ~OpenerWatch() override {
        if (endFd_ >= 0) {
            ::close(endFd_);
        }
    }

  private:
    void Reap() {
        int status = 0;
        pid_t done = 0;
        do {
            done = ::waitpid(opener_, &status, WNOHANG);
        } while (done < 0 && errno == EINTR);
        if (done == 0) {
            return;
        }
        // Reaped elsewhere (done < 0): how it ended is unknown, so nothing is told.
        if (end_ != nullptr) {
            end_->setEnabled(false);
        }
        if (poll_ != nullptr) {
            poll_->stop();
        }
        deleteLater();
        if (done > 0 && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
            const std::function<void()> failed = std::move(failed_);
            failed();
        }
    }

    pid_t opener_;
    std::function<void()> failed_;
    int endFd_ = -1;
    QSocketNotifier* end_ = nullptr;
    QTimer* poll_ = nullptr;
};

// Starts the desktop's opener on `file` and returns without waiting for it: outside a desktop
// session it runs as long as the viewer it starts. It reads nothing, writes its complaints where
// the program writes its own, and starts with every signal's default action. Unless the
// application goes first, `failed` runs from the event loop if it cannot start, or when it ends
// saying that nothing opened the file.
void OpenWithDesktop(const QString& file, std::function<void()> failed) {
    const QByteArray name = QFile::encodeName(file);
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(name.constData()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t opener = 0;
    const int error = posix_spawnp(&opener, program, &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(failed));
        return;
    }
    new OpenerWatch(opener, std::move(failed));
}

#else

// Hands `file` to the system's own opener; `failed` runs from the event loop when it refuses.
void OpenWithDesktop(const QString& file, std::function<void()> failed) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file))) {
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(failed));
    }
}

#endif

}  // namespace

void OpenHelpFile(QWidget* owner, const QString& helpFile) {
    const QFileInfo info(helpFile);
    if (helpFile.isEmpty() || !info.isFile()) {
        TellHelp(owner, QStringLiteral("Το αρχείο βοήθειας δεν βρέθηκε: "), helpFile);
        return;
    }
    const QPointer<QWidget> asking(owner);
    OpenWithDesktop(info.absoluteFilePath(), [asking, helpFile] {
        TellHelp(asking.data(), QStringLiteral("Δεν ήταν δυνατό να ανοίξει το αρχείο βοήθειας: "),
                 helpFile);
    });
}

}  // namespace platform
