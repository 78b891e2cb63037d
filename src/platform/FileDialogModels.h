#pragma once

#include <QFileIconProvider>
#include <QIdentityProxyModel>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// What the file dialog shows of its files: the filters, the files' types and their sizes.
namespace platform {

// Columns of Qt's file system model.
inline constexpr int kNameColumn = 0;
inline constexpr int kSizeColumn = 1;
inline constexpr int kTypeColumn = 2;
inline constexpr int kDateColumn = 3;

struct NameFilter {
    QString label;
    QStringList patterns;  // "*" for every file
};

// "label|pattern|label|pattern". A pattern may list several, separated by ";"; "*.*" means every
// file. A label's own "(…)" ending is not part of it.
std::vector<NameFilter> ParseFilter(const QString& filter);

// Qt reads a name filter's patterns from its "(…)" ending.
QStringList QtNameFilters(const std::vector<NameFilter>& filters);

// Qt's icons and types, but a file matched by a filter's pattern is of that filter's type. Types
// go by the name whatever its case.
class FileTypes final : public QFileIconProvider {
  public:
    explicit FileTypes(const std::vector<NameFilter>& filters);

    // The filters' labels, in their order.
    QStringList Labels() const;

    // A file's type and icon are told from its name: Qt would read the file's content to
    // recognise it, on the window's thread, and a file such as /proc/kmsg never answers.
    QString type(const QFileInfo& info) const override;
    QIcon icon(const QFileInfo& info) const override;
    using QFileIconProvider::icon;

  private:
    QMimeType TypeByName(const QFileInfo& info) const;

    std::vector<std::pair<QRegularExpression, QString>> types_;
    QMimeDatabase mimeTypes_;
};

// Qt writes sizes as the system's locale has them; the program's are written as the Greek
// locale has them, whatever the system's.
class GreekSizes final : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override;
};

// The size column's texts for sizes of each unit, the widest among them.
QStringList SampleSizes();

}  // namespace platform
