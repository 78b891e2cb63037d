/*
 * Passes the show calls to its Desktop with Owner, so each dialog stands over that window; open
 * and save share ShowFileDialog, which stores the answer in Properties.FileName.
 */
#include "platform/CommonDialog.h"

#include <QDir>
#include <QFileInfo>

#include "platform_core/RuntimeError.h"

namespace platform {

QString DialogStartFolder(const QString& initDir) {
    return QFileInfo(initDir).isDir() ? initDir : QDir::toNativeSeparators(QDir::homePath());
}

void CommonDialog::ShowOpen() {
    ShowFileDialog(&Desktop::ShowOpen);
}

void CommonDialog::ShowSave() {
    ShowFileDialog(&Desktop::ShowSave);
}

void CommonDialog::ShowFileDialog(FileDialogCall show) {
    Properties.FileName = (desktop_->*show)(Owner, Properties);
    // Desktop answers a cancel with an empty name, and that name is stored before the throw.
    if (Properties.FileName.isEmpty() && Properties.CancelError) {
        throw RuntimeError(ErrDialogCancelled);
    }
}

void CommonDialog::ShowHelp() {
    desktop_->ShowHelp(Owner, HelpFile, HelpCommand, HelpContext);
}

}  // namespace platform
