#include "ui/frmBasicFunctions.h"

#include <QDir>

WindowPlace PlaceOnScreen(float screenWidth, float screenHeight, float currentLeft,
                          float currentTop) {
    WindowPlace place{currentLeft, currentTop};
    if (screenWidth > 9645.0f) {
        place.left = static_cast<float>((screenWidth - 9645.0f) * 0.7);
    }
    if (screenHeight > 4905.0f) {
        place.top = static_cast<float>((screenHeight - 4905.0f) / 2.0);
    }
    return place;
}

QString SaveFailureText(const platform::RuntimeError& error) {
    if (error.Number() == platform::ErrPermissionDenied) {
        return QStringLiteral("Το αρχείο αυτό είναι μόνο για ανάγνωση");
    }
    return QStringLiteral("Σφάλμα %1. Κωδικός σφάλματος %2")
        .arg(error.Description(), QString::number(error.Number()));
}

QString OpenFailureText(const platform::RuntimeError& error) {
    return QStringLiteral(
               "Προέκυψε σφάλμα κατά το άνοιγμα του αρχείου.\r"
               "Περιγραφή σφάλματος: %1\rΚωδικός σφάλματος: %2")
        .arg(error.Description(), QString::number(error.Number()));
}

QString CommandFileFromArguments(const QStringList& arguments) {
    QString line = arguments.join(QLatin1Char(' '));
    if (line.size() >= 2 && line.startsWith(QLatin1Char('"')) && line.endsWith(QLatin1Char('"'))) {
        line = line.mid(1, line.size() - 2);
    }
    if (line.isEmpty()) {
        return line;
    }
    // Held in full, so that the caption, Save and the recent list do not depend on the folder
    // the program was started in. "." and doubled separators go; ".." stays for the system to
    // resolve, as the shell does, since the folder before it may be a link.
    line = QDir::fromNativeSeparators(line);
    if (QDir::isRelativePath(line)) {
        line = QDir::currentPath() + QLatin1Char('/') + line;
    }
    const QStringList parts = line.split(QLatin1Char('/'));
    QStringList kept{parts.constFirst()};
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (!parts.at(i).isEmpty() && parts.at(i) != QLatin1String(".")) {
            kept << parts.at(i);
        }
    }
    return QDir::toNativeSeparators(kept.join(QLatin1Char('/')));
}
