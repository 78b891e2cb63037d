/*
 * Supplies the Desktop interface through Qt: message boxes over their owner, the program's own
 * open and save dialogs, help files handed to the desktop's viewer, modal dialogs and URLs.
 * QtDesktop hands out one function-static instance, built on its first call and shared by every
 * caller.
 */
#include "platform/QtDesktop.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

#include "platform/FileDialog.h"
#include "platform/HelpOpener.h"
#include "platform/MessageBox.h"

namespace platform {

namespace {

class QtDesktopImpl final : public Desktop {
  public:
    int MsgBox(QWidget* owner, const QString& prompt, int style, const QString& title) override {
        return MsgBoxOver(owner, prompt, style, title);
    }

    QString ShowOpen(QWidget* owner, const FileDialogProperties& properties) override {
        return ShowFileDialog(owner, properties, QFileDialog::AcceptOpen);
    }

    QString ShowSave(QWidget* owner, const FileDialogProperties& properties) override {
        return ShowFileDialog(owner, properties, QFileDialog::AcceptSave);
    }

    void ShowHelp(QWidget* owner, const QString& helpFile, int /*command*/,
                  int /*context*/) override {
        // The viewer opens the file as a whole; it is not told about topics.
        OpenHelpFile(owner, helpFile);
    }

    int ShowModal(QDialog& dialog) override { return dialog.exec(); }

    bool ShellOpen(const QString& target) override {
        // QUrl reads the target as given, with no conversion from a local path.
        return QDesktopServices::openUrl(QUrl(target));
    }

  private:
    static QString ShowFileDialog(QWidget* owner, const FileDialogProperties& properties,
                                  QFileDialog::AcceptMode mode) {
        FileDialog dialog(owner, properties, mode);
        // A cancelled or rejected dialog gives "", the same as an accepted one with no choice.
        if (dialog.exec() != QDialog::Accepted) {
            return QString();
        }
        return dialog.ChosenPath();
    }
};

}  // namespace

Desktop& QtDesktop() {
    static QtDesktopImpl desktop;
    return desktop;
}

}  // namespace platform
