#include "platform_core/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <map>
#include <optional>
#include <string>

#include "platform_core/RuntimeError.h"
#include "platform_core/TextFile.h"

namespace platform {

namespace {

// Far above any store the program writes (ten paths, escaped at worst to four bytes a letter):
// a larger file is not read, and the next save replaces it.
constexpr qint64 kLargestStore = 1024 * 1024;

// A key and its value as the file holds them, escaped; `key` is the name it is looked up by.
struct Entry {
    QByteArray rawKey;
    QString key;
    QByteArray value;
};

struct Section {
    QByteArray header;  // the line that opens it, brackets included
    QString name;
    std::vector<Entry> entries;
};

using Sections = std::vector<Section>;

QString& FolderInUse() {
    static QString folder;
    return folder;
}

std::map<QString, Sections>& Stores() {
    static std::map<QString, Sections> stores;
    return stores;
}

bool IsHexDigit(char16_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexValue(char16_t c) {
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// The control characters a value writes as a backslash and a letter, and those letters.
constexpr char kNamedControls[] = "\a\b\f\n\r\t\v";
constexpr char kControlLetters[] = "abfnrtv";

// The place of c in `among` (one of the two above), or -1.
int NamedIndex(const char* among, char16_t c) {
    const char* found =
        c < 0x80 ? std::char_traits<char>::find(among, 7, static_cast<char>(c)) : nullptr;
    return found == nullptr ? -1 : static_cast<int>(found - among);
}

// The INI escapes of a key or a section name: '/' as '\', letters, digits, '-', '.' and '_' as
// they are, any other character as %XX or %UXXXX.
QByteArray EscapedKey(const QString& key) {
    QByteArray escaped;
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if (u == '/') {
            escaped += '\\';
        } else if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                   u == '-' || u == '.' || u == '_') {
            escaped += static_cast<char>(u);
        } else if (u <= 0xFF) {
            escaped += '%' + QByteArray::number(u, 16).toUpper().rightJustified(2, '0');
        } else {
            escaped += "%U" + QByteArray::number(u, 16).toUpper().rightJustified(4, '0');
        }
    }
    return escaped;
}

QString UnescapedKey(const QString& raw) {
    QString key;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char16_t u = raw[i].unicode();
        const qsizetype digits = i + 1 < raw.size() && raw[i + 1] == u'U' ? 4 : 2;
        const qsizetype from = i + 1 + (digits == 4);
        bool escape = u == '%' && from + digits <= raw.size();
        for (qsizetype d = from; escape && d < from + digits; ++d) {
            escape = IsHexDigit(raw[d].unicode());
        }
        if (escape) {
            char16_t code = 0;
            for (qsizetype d = from; d < from + digits; ++d) {
                code = static_cast<char16_t>(code * 16 + HexValue(raw[d].unicode()));
            }
            key += QChar(code);
            i = from + digits - 1;
        } else {
            key += u == '\\' ? QChar(u'/') : raw[i];
        }
    }
    return key;
}

// A text value as QSettings writes it: a leading '@' doubled, a text holding NUL as
// @String(...), control characters, '"' and '\' escaped, other characters in UTF-8, and the
// whole in quotes when it holds ';', ',' or '=' or starts or ends with a blank.
QByteArray EscapedValue(const QString& value) {
    QString text = value;
    if (value.contains(QChar(0))) {
        text = QStringLiteral("@String(") + value + QLatin1Char(')');
    } else if (value.startsWith(u'@')) {
        text.prepend(u'@');
    }
    QString escaped;
    bool quoted = text.startsWith(u' ') || text.endsWith(u' ');
    bool escapeHexDigit = false;  // a hex digit right after \x.. or \0 would lengthen it
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        quoted = quoted || u == ';' || u == ',' || u == '=';
        if (escapeHexDigit && IsHexDigit(u)) {
            escaped += QStringLiteral("\\x") + QString::number(u, 16);
            continue;
        }
        escapeHexDigit = false;
        if (const int named = NamedIndex(kNamedControls, u); named >= 0) {
            escaped += QLatin1Char('\\');
            escaped += QLatin1Char(kControlLetters[named]);
        } else if (u == 0) {
            escaped += QStringLiteral("\\0");
            escapeHexDigit = true;
        } else if (u == '"' || u == '\\') {
            escaped += QLatin1Char('\\');
            escaped += c;
        } else if (u <= 0x1F) {
            escaped += QStringLiteral("\\x") + QString::number(u, 16);
            escapeHexDigit = true;
        } else {
            escaped += c;
        }
    }
    if (quoted) {
        escaped = QLatin1Char('"') + escaped + QLatin1Char('"');
    }
    return escaped.toUtf8();
}

// The text QSettings reads from a value as the file holds it. A list (a comma outside quotes)
// reads as empty text, as does a value of another type.
QString UnescapedValue(const QByteArray& rawBytes) {
    const QString raw = QString::fromUtf8(rawBytes);
    QString text;
    bool inQuotes = false;
    for (qsizetype i = 0; i < raw.size();) {
        const char16_t u = raw[i++].unicode();
        if (u == '"') {
            inQuotes = !inQuotes;
            while (!inQuotes && i < raw.size() && (raw[i] == u' ' || raw[i] == u'\t')) {
                ++i;
            }
        } else if (u == ',' && !inQuotes) {
            return QString();
        } else if (u != '\\') {
            text += QChar(u);
        } else if (i < raw.size()) {
            const char16_t e = raw[i++].unicode();
            if (const int letter = NamedIndex(kControlLetters, e); letter >= 0) {
                text += QLatin1Char(kNamedControls[letter]);
            } else if (e == '"' || e == '\'' || e == '?' || e == '\\') {
                text += QChar(e);
            } else if (e == 'x' || (e >= '0' && e <= '7')) {
                const int base = e == 'x' ? 16 : 8;
                char16_t code = e == 'x' ? 0 : e - '0';
                while (i < raw.size() && (base == 16 ? IsHexDigit(raw[i].unicode())
                                                     : raw[i] >= u'0' && raw[i] <= u'7')) {
                    code = static_cast<char16_t>(code * base + HexValue(raw[i++].unicode()));
                }
                text += QChar(code);
            }
            // Any other escape stands for nothing.
        }
    }
    if (!text.startsWith(u'@')) {
        return text;
    }
    if (text.startsWith(QLatin1String("@@"))) {
        return text.mid(1);
    }
    for (const QLatin1String wrapped : {QLatin1String("@String("), QLatin1String("@ByteArray(")}) {
        if (text.startsWith(wrapped) && text.endsWith(u')')) {
            return text.mid(wrapped.size(), text.size() - wrapped.size() - 1);
        }
    }
    return text.endsWith(u')') && text.contains(u'(') ? QString() : text;
}

Section& SectionNamed(Sections& sections, const QString& name, const QByteArray& header) {
    for (Section& section : sections) {
        if (section.name == name) {
            return section;
        }
    }
    return sections.emplace_back(Section{header, name, {}});
}

void SetEntry(Section& section, Entry entry) {
    for (Entry& old : section.entries) {
        if (old.key == entry.key) {
            old = std::move(entry);
            return;
        }
    }
    section.entries.push_back(std::move(entry));
}

// Takes one line of the file: a section's header, a key with its value, or nothing (blank
// lines, comments and lines without a key).
void TakeLine(QByteArray line, Sections& sections) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(';')) {
        return;
    }
    if (line.startsWith('[')) {
        const qsizetype end = line.indexOf(']');
        const QByteArray name = line.mid(1, end < 0 ? -1 : end - 1).trimmed();
        const QString unescaped = UnescapedKey(QString::fromUtf8(name));
        SectionNamed(sections, unescaped, '[' + name + ']');
        return;
    }
    const qsizetype equals = line.indexOf('=');
    const QByteArray rawKey = line.left(equals).trimmed();
    if (equals < 0 || rawKey.isEmpty()) {
        return;
    }
    if (sections.empty()) {
        sections.push_back(Section{"[General]", QStringLiteral("General"), {}});
    }
    SetEntry(sections.back(), Entry{rawKey, UnescapedKey(QString::fromUtf8(rawKey)),
                                    line.mid(equals + 1).trimmed()});
}

// The store's file as sections, or nothing when it is missing, is not a regular file, cannot be
// read or is larger than the program ever writes it.
std::optional<Sections> ReadStore(const QString& path) {
    if (path.isEmpty() || QFileInfo(path).size() > kLargestStore) {
        return std::nullopt;
    }
    Sections sections;
    try {
        const auto stream = FileSystemObject::OpenTextFile(path);
        qint64 total = 0;
        QByteArray continued;  // a line ended by a lone '\' goes on in the next
        for (;;) {
            QByteArrayView line;
            try {
                line = stream->ReadLineView();
            } catch (const RuntimeError& error) {
                if (error.Number() != ErrInputPastEndOfFile) {
                    throw;
                }
                break;
            }
            total += line.size() + 1;
            if (line.size() >= kLongestLine || total > kLargestStore) {
                return std::nullopt;
            }
            qsizetype backslashes = 0;
            while (backslashes < line.size() && line[line.size() - 1 - backslashes] == '\\') {
                ++backslashes;
            }
            if (backslashes % 2 == 1) {
                continued += line.chopped(1);
                continue;
            }
            TakeLine(continued.append(line), sections);
            continued.clear();
        }
        if (!continued.isEmpty()) {
            TakeLine(continued, sections);
        }
        stream->Close();
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
    return sections;
}

void WriteStore(const QString& path, const Sections& sections) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    const auto stream = FileSystemObject::CreateTextFile(path);
    bool first = true;
    for (const Section& section : sections) {
        if (section.entries.empty()) {
            continue;
        }
        if (!first) {
            stream->WriteLine(QByteArray());
        }
        first = false;
        stream->WriteLine(section.header);
        for (const Entry& entry : section.entries) {
            stream->WriteLine(entry.rawKey + '=' + entry.value);
        }
    }
    stream->Close();
}

Sections& Store(const QString& appName) {
    auto found = Stores().find(appName);
    if (found == Stores().end()) {
        found =
            Stores().emplace(appName, ReadStore(SettingsFile(appName)).value_or(Sections{})).first;
    }
    return found->second;
}

}  // namespace

QString SettingsFile(const QString& AppName) {
    QString folder = FolderInUse();
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    }
    if (folder.isEmpty()) {
        return QString();
    }
    return folder + QStringLiteral("/Tarvex/") + AppName + QStringLiteral(".ini");
}

void SetSettingsFolder(const QString& folder) {
    FolderInUse() = folder;
    Stores().clear();
}

QString GetSetting(const QString& AppName, const QString& Section, const QString& Key,
                   const QString& Default) {
    for (const auto& section : Store(AppName)) {
        if (section.name == Section) {
            for (const Entry& entry : section.entries) {
                if (entry.key == Key) {
                    return UnescapedValue(entry.value);
                }
            }
        }
    }
    return Default;
}

void SaveSetting(const QString& AppName, const QString& Section, const QString& Key,
                 const QString& Setting) {
    SaveSettings(AppName, Section, {{Key, Setting}});
}

// The keys are set on what the file holds now, so that what another copy of the program wrote
// there since this one read it stays, but for these keys: the copy that saves last decides
// them. No lock is taken; the replacement is atomic, so a reader sees one save or the other.
void SaveSettings(const QString& AppName, const QString& Section,
                  const std::vector<std::pair<QString, QString>>& KeysAndSettings) {
    const QString path = SettingsFile(AppName);
    // Unread until now, or unreadable now, the store is what this run holds of it.
    Sections& store = Stores()[AppName];
    if (std::optional<Sections> now = ReadStore(path)) {
        store = std::move(*now);
    }
    const QByteArray name = EscapedKey(Section);
    auto& section = SectionNamed(store, Section, '[' + name + ']');
    for (const auto& [key, setting] : KeysAndSettings) {
        SetEntry(section, Entry{EscapedKey(key), key, EscapedValue(setting)});
    }
    if (path.isEmpty()) {
        return;
    }
    try {
        WriteStore(path, store);
    } catch (const RuntimeError&) {
        // The file keeps the list of the last save that reached it; this run keeps its own.
    }
}

}  // namespace platform
