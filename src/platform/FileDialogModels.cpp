/*
 * Turns the program's "label|pattern" filter string into label and pattern pairs, and those into
 * Qt's "label (patterns)" filters. From the same pairs, FileTypes names a file's type and icon by
 * its name alone, a filter's label first and the MIME database's entry otherwise. GreekSizes
 * rewrites the size column through the Greek locale, and SampleSizes gives that column's texts for
 * sizing it before any rows arrive.
 */
#include "platform/FileDialogModels.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QIcon>
#include <QLocale>
#include <QMimeType>

namespace platform {

namespace {

QLocale GreekLocale() {
    return QLocale(QLocale::Greek, QLocale::Greece);
}

}  // namespace

std::vector<NameFilter> ParseFilter(const QString& filter) {
    std::vector<NameFilter> result;
    if (filter.isEmpty()) {
        return result;
    }
    const QStringList parts = filter.split(u'|');
    // Parts are read two at a time, and a trailing label with no pattern is dropped: "Text
    // (*.txt)|*.txt;*.log|All|*.*" gives {"Text", ["*.txt", "*.log"]} and {"All", ["*"]}.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts.at(i).trimmed();
        if (label.endsWith(u')')) {
            const qsizetype open = label.lastIndexOf(u'(');
            if (open >= 0) {
                label = label.left(open).trimmed();
            }
        }
        QStringList patterns;
        for (const QString& pattern : parts.at(i + 1).split(u';', Qt::SkipEmptyParts)) {
            const QString p = pattern.trimmed();
            patterns << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
        }
        // A pattern part of only separators, such as "Docs|;;", still lists every file.
        if (patterns.isEmpty()) {
            patterns << QStringLiteral("*");
        }
        result.push_back({label, patterns});
    }
    return result;
}

QStringList QtNameFilters(const std::vector<NameFilter>& filters) {
    QStringList result;
    for (const NameFilter& filter : filters) {
        result << filter.label + QStringLiteral(" (") + filter.patterns.join(u' ') + u')';
    }
    return result;
}

FileTypes::FileTypes(const std::vector<NameFilter>& filters) {
    for (const NameFilter& filter : filters) {
        for (const QString& pattern : filter.patterns) {
            // A "*" pattern would match every file and stop each later lookup at its label, so it
            // names no type.
            if (pattern != QLatin1String("*")) {
                types_.emplace_back(QRegularExpression::fromWildcard(pattern), filter.label);
            }
        }
    }
}

// There is one entry for each kept pattern, so a filter with two patterns appears twice and an
// all-files filter not at all.
QStringList FileTypes::Labels() const {
    QStringList result;
    for (const auto& type : types_) {
        result << type.second;
    }
    return result;
}

QString FileTypes::type(const QFileInfo& info) const {
    if (!info.isFile()) {
        return QFileIconProvider::type(info);
    }
    // Patterns are tried in filter order; the first match wins.
    for (const auto& [pattern, label] : types_) {
        if (pattern.match(info.fileName()).hasMatch()) {
            return label;
        }
    }
    const QMimeType mime = TypeByName(info);
    // The comment is the readable description; a type without one shows its MIME name.
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
}

QIcon FileTypes::icon(const QFileInfo& info) const {
    if (!info.isFile()) {
        return QFileIconProvider::icon(info);
    }
    const QMimeType mime = TypeByName(info);
    QIcon icon = QIcon::fromTheme(mime.iconName());
    if (icon.isNull()) {
        icon = QIcon::fromTheme(mime.genericIconName());
    }
    // Falls back from the specific theme icon to the generic one, then to Qt's plain file icon.
    return icon.isNull() ? QFileIconProvider::icon(File) : icon;
}

QMimeType FileTypes::TypeByName(const QFileInfo& info) const {
    return mimeTypes_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

QVariant GreekSizes::data(const QModelIndex& index, int role) const {
    if (role == Qt::DisplayRole && index.column() == kSizeColumn) {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        const QModelIndex source = mapToSource(index);
        // Folders keep the source model's text.
        if (files != nullptr && !files->isDir(source)) {
            return GreekLocale().formattedDataSize(files->size(source));
        }
    }
    return QIdentityProxyModel::data(index, role);
}

QStringList SampleSizes() {
    QStringList result;
    // Each value is one byte short of the next unit, the largest number its unit writes.
    for (const qint64 bytes : {qint64{1023}, qint64{1048575}, qint64{1073741823}}) {
        result << GreekLocale().formattedDataSize(bytes);
    }
    return result;
}

}  // namespace platform
