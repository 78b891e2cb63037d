/*
 * Turns a file dialog's typed name into an outcome: the text is expanded for '~', resolved against
 * the dialog's folder and cleaned, then judged as a folder, as a name ending in '/', and last as a
 * file with the default extension.
 */
#include "platform/TypedName.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

// cleanPath keeps ".." above the root, where the system stays at the root.
QString Clean(const QString& path) {
    QString clean = QDir::cleanPath(path);
    // Strips each leading "/.." in turn: "/../../etc" becomes "/etc", and "/.." alone becomes
    // empty, then "/".
    while (clean == QLatin1String("/..") || clean.startsWith(QLatin1String("/../"))) {
        clean.remove(0, 3);
    }
    return clean.isEmpty() ? QStringLiteral("/") : clean;
}

// The folder is shown, or refused when the user may not list it or pass through it.
TypedName Folder(const QString& path) {
    const QFileInfo info(path);
    return {info.isReadable() && info.isExecutable() ? TypedName::kEnterFolder
                                                     : TypedName::kFolderNotFound,
            path};
}

}  // namespace

TypedName DecideTypedName(const QString& text, const QString& folder, const TypedNameRules& rules) {
    // A double quote marks a list of quoted names, which is left to the dialog.
    if (text.isEmpty() || text.contains(u'"')) {
        return {};
    }
    QString typed = QDir::fromNativeSeparators(text);
    // Only "~" and "~/..." expand to the home folder; "~name" stays a plain name.
    if (typed == u'~' || typed.startsWith(QLatin1String("~/"))) {
        typed.replace(0, 1, QDir::homePath());
    }
    const QString path = Clean(QDir(folder).absoluteFilePath(typed));
    if (QFileInfo(path).isDir()) {
        return Folder(path);
    }
    if (typed.endsWith(u'/')) {
        if (rules.mustExist) {
            return {TypedName::kFileNotFound, path};
        }
        return {TypedName::kTakeFile, path + u'/'};
    }

    QString file = path;
    if (!rules.defaultExt.isEmpty() && !QFileInfo(path).fileName().contains(u'.')) {
        const QString withExt = path + u'.' + rules.defaultExt;
        // In the open dialog with extension "txt" and "notes" typed: "notes.txt" is taken if it
        // exists; if it does not, "notes" is taken when that exists, else "notes.txt".
        if (!rules.open || QFileInfo::exists(withExt) || !QFileInfo::exists(path)) {
            file = withExt;
        }
    }
    const QFileInfo info(file);
    // The added extension can name a folder.
    if (info.isDir()) {
        return Folder(file);
    }
    if (rules.mustExist && !info.exists()) {
        return {TypedName::kFileNotFound, file};
    }
    return {TypedName::kTakeFile, file};
}

QString WithoutControlCharacters(const QString& text) {
    QString shown = text;
    for (QChar& c : shown) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph) {
            c = u' ';
        }
    }
    return shown;
}

}  // namespace platform
