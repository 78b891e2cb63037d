#include "platform/FileDialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QLocale>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStyle>
#include <QTime>
#include <QTreeView>
#include <QValidator>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/CommonDialog.h"
#include "platform/FileDialogModels.h"
#include "platform/MessageBox.h"
#include "platform/TypedName.h"
#include "platform_core/SaveCheck.h"

namespace platform {

namespace {

// The name column opens with room for this many characters at least.
constexpr int kNameCharacters = 24;

// The width the view's items take for `text`, after an icon when `decorated`: the margins of
// the common styles, which the rows, once they arrive, put right.
int ItemWidth(const QAbstractItemView& view, const QString& text, bool decorated) {
    const QStyle* style = view.style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    int width = view.fontMetrics().horizontalAdvance(text) + 2 * margin;
    if (decorated) {
        width += (view.iconSize().isValid()
                      ? view.iconSize().width()
                      : style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view)) +
                 2 * margin;
    }
    return width;
}

// Texts of the kinds the date column shows, among them the widest.
QStringList SampleDates() {
    QStringList result;
    const QLocale system = QLocale::system();
    for (int month = 1; month <= 12; ++month) {
        for (const QTime time : {QTime(12, 58, 58), QTime(23, 58, 58)}) {
            result << system.toString(QDateTime(QDate(2028, month, 28), time),
                                      QLocale::ShortFormat);
        }
    }
    return result;
}

// Why `path` may not be returned under cdlOFNNoReadOnlyReturn, or "" when it may: a save to it
// would be refused for the file or for the folder it is really written in.
QString ReadOnlyRefusal(const QString& path) {
    const SaveCheck check = CheckSave(path);
    if (check.refusal == SaveCheck::kFileReadOnly) {
        return QStringLiteral("Το αρχείο ") + QDir::toNativeSeparators(path) +
               QStringLiteral(" είναι μόνο για ανάγνωση.\nΔώστε άλλο όνομα αρχείου.");
    }
    if (check.refusal == SaveCheck::kFolderReadOnly) {
        return QStringLiteral("Ο φάκελος ") + QDir::toNativeSeparators(check.folder) +
               QStringLiteral(" δεν επιτρέπει εγγραφή.\nΕπιλέξτε άλλο φάκελο.");
    }
    return QString();
}

// The name field holds one line: a control character, a pasted line break among them, becomes
// the space the field shows for it, so that the name taken is the name shown.
class OneLineName final : public QValidator {
  public:
    using QValidator::QValidator;

    State validate(QString& input, int& /*position*/) const override {
        input = WithoutControlCharacters(input);
        return Acceptable;
    }
};

}  // namespace

namespace detail {

NativeDialogsHeldOff::NativeDialogsHeldOff()
    : wereOff_(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs)) {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
}

void NativeDialogsHeldOff::Release() {
    if (held_) {
        held_ = false;
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, wereOff_);
    }
}

}  // namespace detail

FileDialog::FileDialog(QWidget* parent, const FileDialogProperties& properties, AcceptMode mode)
    : QFileDialog(parent,
                  mode == AcceptOpen ? QStringLiteral("Άνοιγμα") : QStringLiteral("Αποθήκευση ως")),
      nameEdit_(findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))),
      tree_(findChild<QTreeView*>(QStringLiteral("treeView"))),
      sidebar_(findChild<QListView*>(QStringLiteral("sidebar"))),
      splitter_(findChild<QSplitter*>(QStringLiteral("splitter"))),
      flags_(properties.Flags) {
    setOption(DontUseNativeDialog, true);
    Release();
    const std::vector<NameFilter> filters = ParseFilter(properties.Filter);
    // Before any folder is read, so that every file gets its type from here.
    auto types = std::make_unique<FileTypes>(filters);
    typeLabels_ = types->Labels();
    fileTypes = std::move(types);
    setIconProvider(fileTypes.get());
    setProxyModel(new GreekSizes(this));

    setAcceptMode(mode);
    // Qt's other texts in the dialog come from the Greek translation installed at start-up.
    setLabelText(LookIn, mode == AcceptOpen ? QStringLiteral("Αναζήτηση σε:")
                                            : QStringLiteral("Αποθήκευση σε:"));
    setLabelText(FileName, QStringLiteral("Όνομα αρχείου:"));
    setLabelText(FileType, QStringLiteral("Αρχεία τύπου:"));
    setLabelText(Accept,
                 mode == AcceptOpen ? QStringLiteral("Άνοιγμα") : QStringLiteral("Αποθήκευση"));
    setLabelText(Reject, QStringLiteral("Άκυρο"));
    const bool mustExist = mode == AcceptOpen && (properties.Flags & cdlOFNFileMustExist);
    // The typed name's decision tests for existence, under the program's own extension rule;
    // Qt's test, under its own, would grey the accept button out for a file it does not find.
    setFileMode(AnyFile);
    rules_ = {mode == AcceptOpen, mustExist, properties.DefaultExt};
    if (nameEdit_ != nullptr) {
        nameEdit_->setValidator(new OneLineName(nameEdit_));
        connect(nameEdit_, &QLineEdit::textEdited, this, [this] { completionHeld_ = false; });
        if (const QCompleter* completer = nameEdit_->completer();
            completer != nullptr && completer->popup() != nullptr) {
            completer->popup()->installEventFilter(this);
        }
    }
    // The overwrite question is asked in done(), after the read-only test.
    setOption(DontConfirmOverwrite, true);
    if (!filters.empty()) {
        setNameFilters(QtNameFilters(filters));
    }
    if (!properties.DefaultExt.isEmpty()) {
        setDefaultSuffix(properties.DefaultExt);
    }
    if (!properties.InitDir.isEmpty()) {
        setDirectory(properties.InitDir);
    }
    QString proposed = properties.FileName;
    if (!proposed.isEmpty() && QFileInfo(proposed).isRelative() && !properties.InitDir.isEmpty()) {
        proposed = QDir(properties.InitDir).filePath(proposed);
    }
    // A start folder that does not exist (the program never creates its own) gives way to the
    // player's home folder; the proposed name is kept.
    const QString folder =
        proposed.isEmpty() ? properties.InitDir : QFileInfo(proposed).absolutePath();
    const QString start = folder.isEmpty() ? folder : DialogStartFolder(folder);
    if (start != folder) {
        setDirectory(start);
        if (!proposed.isEmpty()) {
            proposed = QDir(start).filePath(QFileInfo(proposed).fileName());
        }
    }
    if (!proposed.isEmpty()) {
        selectFile(proposed);
        proposedName_ = QFileInfo(proposed).fileName();
    }

    // Rows, and their types, arrive from Qt's file information thread; one fit follows a burst.
    fitTimer_.setSingleShot(true);
    fitTimer_.setInterval(0);
    connect(&fitTimer_, &QTimer::timeout, this, [this] { FitToContents(false); });
    const auto fitLater = [this] {
        if (opened_) {
            fitTimer_.start();
        }
    };
    if (QAbstractItemModel* rows = proxyModel()) {
        connect(rows, &QAbstractItemModel::rowsInserted, this, fitLater);
        connect(rows, &QAbstractItemModel::dataChanged, this, fitLater);
        connect(rows, &QAbstractItemModel::layoutChanged, this, fitLater);
        connect(rows, &QAbstractItemModel::modelReset, this, fitLater);
        if (const auto* files = qobject_cast<QFileSystemModel*>(proxyModel()->sourceModel())) {
            connect(files, &QFileSystemModel::directoryLoaded, this, fitLater);
        }
    }
    if (sidebar_ != nullptr && sidebar_->model() != nullptr) {
        connect(sidebar_->model(), &QAbstractItemModel::rowsInserted, this, fitLater);
        connect(sidebar_->model(), &QAbstractItemModel::dataChanged, this, fitLater);
    }
    if (tree_ != nullptr) {
        connect(tree_->header(), &QHeaderView::sectionResized, this, [this] {
            if (!fitting_) {
                columnsSizedByPlayer_ = true;
            }
        });
    }
    // Only the player moves the splitter's handle; setSizes() does not signal.
    if (splitter_ != nullptr) {
        connect(splitter_, &QSplitter::splitterMoved, this,
                [this] { sidebarSizedByPlayer_ = true; });
    }
}

void FileDialog::showEvent(QShowEvent* event) {
    // Before QDialog places the window, so that it is placed at its final size.
    if (!event->spontaneous() && !opened_) {
        opened_ = true;
        FitToContents(true);
    }
    QFileDialog::showEvent(event);
}

void FileDialog::FitToContents(bool opening) {
    if (tree_ == nullptr || sidebar_ == nullptr || splitter_ == nullptr ||
        splitter_->count() != 2) {
        return;
    }
    const QScopedValueRollback<bool> fitting(fitting_, true);
    QHeaderView* header = tree_->header();
    const QAbstractItemView& view = *tree_;

    if (!columnsSizedByPlayer_) {
        QStringList expected[kDateColumn + 1];
        if (opening) {
            expected[kNameColumn] << QString(kNameCharacters, u'n');
            if (!proposedName_.isEmpty()) {
                expected[kNameColumn] << proposedName_;
            }
            expected[kSizeColumn] = SampleSizes();
            expected[kTypeColumn] = typeLabels_;
            expected[kTypeColumn] << fileTypes->type(QFileInfo(directory().absolutePath()));
            expected[kDateColumn] = SampleDates();
        }
        for (int column = 0; column < header->count(); ++column) {
            if (header->isSectionHidden(column)) {
                continue;
            }
            int width = std::max(header->sectionSizeHint(column), view.sizeHintForColumn(column));
            if (column <= kDateColumn) {
                for (const QString& text : expected[column]) {
                    width = std::max(width, ItemWidth(view, text, column == kNameColumn));
                }
            }
            // Once open, a column only widens, so that it does not shake as rows come and go.
            if (!opening) {
                width = std::max(width, header->sectionSize(column));
            }
            header->resizeSection(column, width);
        }
    }

    // Room for a vertical scroll bar is kept, so that one never brings a horizontal one.
    const int treeRoom =
        tree_->width() - 2 * tree_->frameWidth() - tree_->verticalScrollBar()->sizeHint().width();
    const int treeShort = tree_->isVisible() ? std::max(0, header->length() - treeRoom) : 0;
    const QList<int> sizes = splitter_->sizes();
    int sidebarWidth = sizes.at(0);
    if (!sidebarSizedByPlayer_) {
        sidebarWidth =
            std::max(sidebarWidth, sidebar_->sizeHintForColumn(0) + 2 * sidebar_->frameWidth());
    }
    const int grow = (sidebarWidth - sizes.at(0)) + treeShort;
    if (grow <= 0) {
        return;
    }
    const QRect available = screen()->availableGeometry();
    const int frame = frameGeometry().width() - width();
    resize(std::min(width() + grow, available.width() - frame), height());
    if (!opening && frameGeometry().right() > available.right()) {
        move(std::max(available.left(), available.right() - frameGeometry().width() + 1), y());
    }
    splitter_->setSizes(
        {sidebarWidth, splitter_->width() - splitter_->handleWidth() - sidebarWidth});
}

void FileDialog::accept() {
    const QString text = nameEdit_ != nullptr ? nameEdit_->text() : QString();
    const TypedName name = DecideTypedName(text, directory().absolutePath(), rules_);
    switch (name.outcome) {
        case TypedName::kNone:
            QFileDialog::accept();
            return;
        case TypedName::kEnterFolder:
            EnterFolder(name.path);
            return;
        case TypedName::kFileNotFound:
            MsgBoxOver(this,
                       tr("%1\nFile not found.\nPlease verify the correct file name was given.")
                           .arg(QFileInfo(name.path).fileName()),
                       vbOKOnly | vbExclamation, windowTitle());
            return;
        case TypedName::kFolderNotFound:
            MsgBoxOver(
                this,
                tr("%1\nDirectory not found.\nPlease verify the correct directory name was given.")
                    .arg(QDir::toNativeSeparators(name.path)),
                vbOKOnly | vbExclamation, windowTitle());
            return;
        case TypedName::kTakeFile:
            break;
    }
    const QScopedValueRollback<QString> choice(typedChoice_, name.path);
    QDialog::accept();
}

void FileDialog::EnterFolder(const QString& folder) {
    setDirectory(folder);
    // Qt's completer reopens its list when the folder's rows arrive; it stays shut until the
    // player types again.
    completionHeld_ = true;
    nameEdit_->clear();
    if (const QCompleter* completer = nameEdit_->completer();
        completer != nullptr && completer->popup() != nullptr) {
        completer->popup()->hide();
    }
}

bool FileDialog::eventFilter(QObject* watched, QEvent* event) {
    if (completionHeld_ && event->type() == QEvent::Show) {
        if (auto* popup = qobject_cast<QWidget*>(watched)) {
            popup->hide();
        }
    }
    return QFileDialog::eventFilter(watched, event);
}

void FileDialog::done(int result) {
    if (result == Accepted) {
        // The typed file, or else the choice QFileDialog has taken: a name with the default
        // extension, never a folder.
        const QString chosen = typedChoice_.isEmpty() ? selectedFiles().value(0) : typedChoice_;
        // Refused, the dialog stays as the player left it: the name as typed, the selection.
        if (!chosen.isEmpty() && !Confirmed(chosen)) {
            return;
        }
        chosen_ = QDir::toNativeSeparators(chosen);
    }
    QFileDialog::done(result);
}

bool FileDialog::Confirmed(const QString& chosen) {
    if (flags_ & cdlOFNNoReadOnlyReturn) {
        const QString refusal = ReadOnlyRefusal(chosen);
        if (!refusal.isEmpty()) {
            MsgBoxOver(this, refusal, vbOKOnly | vbExclamation, windowTitle());
            return false;
        }
    }
    if (acceptMode() == AcceptSave && (flags_ & cdlOFNOverwritePrompt) &&
        QFileInfo::exists(chosen)) {
        const QString question = QStringLiteral("Το αρχείο ") + QDir::toNativeSeparators(chosen) +
                                 QStringLiteral(" υπάρχει ήδη.\nΘέλετε να αντικατασταθεί;");
        return MsgBoxOver(this, question, vbYesNo | vbExclamation | vbDefaultButton2,
                          windowTitle()) == vbYes;
    }
    return true;
}

}  // namespace platform
