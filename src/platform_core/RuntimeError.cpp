/*
 * Gives each run-time error number its Greek description: ErrorDescription picks a sentence by
 * number, and QuotedDescription wraps it, and any other sentence, in the same quotation marks.
 */
#include "platform_core/RuntimeError.h"

namespace platform {

QString QuotedDescription(const QString& sentence) {
    // Guillemets, so that the description fits inside the message's own wording.
    return QStringLiteral("«") + sentence + QStringLiteral("»");
}

QString ErrorDescription(int number) {
    // Each a sentence of its own: none starts with "Σφάλμα", which the save message puts first.
    const char* sentence = nullptr;
    switch (number) {
        case ErrOverflow:
            sentence = "Ένας αριθμός δεν χωρά στο πεδίο του";
            break;
        case ErrOutOfMemory:
            sentence = "Η μνήμη δεν επαρκεί";
            break;
        case ErrFileNotFound:
            sentence = "Το αρχείο δεν βρέθηκε";
            break;
        case ErrBadFileMode:
            sentence = "Το αρχείο χρησιμοποιήθηκε με λάθος τρόπο";
            break;
        case ErrDiskFull:
            sentence = "Ο δίσκος είναι γεμάτος";
            break;
        case ErrInputPastEndOfFile:
            sentence = "Το αρχείο τελειώνει πριν από τα δεδομένα που χρειάζονται";
            break;
        case ErrPermissionDenied:
            sentence = "Δεν επιτρέπεται η πρόσβαση";
            break;
        case ErrPathFileAccess:
            sentence = "Η πρόσβαση στη διαδρομή ή στο αρχείο απέτυχε";
            break;
        case ErrPathNotFound:
            sentence = "Η διαδρομή δεν βρέθηκε";
            break;
        case ErrDialogCancelled:
            sentence = "Ο διάλογος ακυρώθηκε";
            break;
        // Covers ErrInternal and every number without its own sentence, such as 52.
        default:
            sentence = "Το πρόγραμμα συνάντησε απρόβλεπτη δυσλειτουργία";
            break;
    }
    // The sentences are read as UTF-8, since they hold Greek letters.
    return QuotedDescription(QString::fromUtf8(sentence));
}

}  // namespace platform
