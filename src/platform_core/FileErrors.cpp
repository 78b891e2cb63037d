/*
 * Turns error numbers and system write errors into the program's RuntimeError, whose descriptions
 * are Greek sentences in the quotation marks that QuotedDescription adds.
 */
#include "platform_core/FileErrors.h"

#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace platform {

[[noreturn]] void RaiseFileError(int number) {
    throw RuntimeError(number);
}

bool FolderMissing(const QString& path) {
    // The parent is taken from the absolute path, so a relative path is judged against the current
    // folder.
    return !QFileInfo(QFileInfo(path).absolutePath()).isDir();
}

RuntimeError WriteFailure(int systemError) {
    const char* sentence = nullptr;
    switch (systemError) {
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return RuntimeError(ErrDiskFull);
        case EACCES:
        case EPERM:
        case EROFS:
            return RuntimeError(ErrPermissionDenied);
        case EFBIG:
            sentence = "Το αρχείο ξεπερνά το μέγεθος που επιτρέπεται";
            break;
        case EIO:
            sentence = "Η συσκευή του δίσκου δεν ολοκλήρωσε την εγγραφή";
            break;
        case EISDIR:
            sentence = "Η διαδρομή είναι φάκελος";
            break;
        case ENAMETOOLONG:
            sentence = "Το όνομα του αρχείου είναι πολύ μεγάλο";
            break;
        default:
            // A failure the program has no sentence for: the system's own words.
            return RuntimeError(
                ErrPathFileAccess,
                QuotedDescription(QStringLiteral("Η εγγραφή του αρχείου απέτυχε (") +
                                  QString::fromLocal8Bit(std::strerror(systemError)) +
                                  QLatin1Char(')')));
    }
    // The cases that only pick a sentence all end here with number 75.
    return RuntimeError(ErrPathFileAccess, QuotedDescription(QString::fromUtf8(sentence)));
}

}  // namespace platform
