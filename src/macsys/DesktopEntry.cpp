/*
 * Reads the "[Desktop Entry]" group of a desktop file into a table of raw values and turns its
 * Exec value into launch words. read loads the file and hands its UTF-8 text to parse; value
 * resolves escapes only when a key is asked for; launchArguments splits Exec with splitExec, then
 * drops or expands field codes word by word and may put a terminal program in front.
 */
#include "macsys/DesktopEntry.h"

namespace {
const QString kGroup = QStringLiteral("[Desktop Entry]");

// Resolves escapes one character at a time: a\sb gives "a b"; a backslash as the last character is
// kept as it is.
QString unescapeValue(const QString& raw) {
    QString text;
    text.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c != QLatin1Char('\\') || i + 1 == raw.size()) {
            text += c;
            continue;
        }
        const QChar next = raw.at(++i);
        switch (next.unicode()) {
        case 's':
            text += QLatin1Char(' ');
            break;
        case 'n':
            text += QLatin1Char('\n');
            break;
        case 't':
            text += QLatin1Char('\t');
            break;
        case 'r':
            text += QLatin1Char('\r');
            break;
        case '\\':
            text += QLatin1Char('\\');
            break;
        default:
            // Other escapes (such as "\;" in lists) keep both characters for the next reader.
            text += c;
            text += next;
            break;
        }
    }
    return text;
}

// Matches whole words only: a word such as x%f is not dropped here but goes to the per-character
// pass in launchArguments, which drops just the %f.
bool isDroppedFieldCode(const QString& word) {
    static const QStringList dropped{QStringLiteral("%f"), QStringLiteral("%F"), QStringLiteral("%u"),
                                     QStringLiteral("%U"), QStringLiteral("%d"), QStringLiteral("%D"),
                                     QStringLiteral("%n"), QStringLiteral("%N"), QStringLiteral("%v"),
                                     QStringLiteral("%m")};
    return dropped.contains(word);
}
} // namespace

std::optional<DesktopEntry> DesktopEntry::read(const FolderItem& file) {
    QByteArray bytes;
    if (!file.readAll(bytes, kSizeLimit))
        return std::nullopt;
    return parse(QString::fromUtf8(bytes), file.absolutePath());
}

std::optional<DesktopEntry> DesktopEntry::parse(const QString& text, const QString& file) {
    DesktopEntry entry;
    entry.mFile = file;
    bool inGroup = false;
    bool sawGroup = false;
    // Lines are split on newline only; trimmed() also strips a trailing carriage return, so CRLF
    // files parse the same.
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Each group header sets inGroup again, so keys of later groups are ignored, and a
            // second "[Desktop Entry]" header switches reading back on.
            inGroup = line == kGroup;
            sawGroup = sawGroup || inGroup;
            continue;
        }
        if (!inGroup)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A line with no "=" (-1) or one starting with "=" (0) has no key and is skipped.
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // The first value of a key counts; localised keys (Name[de]) are other keys.
        if (!entry.mValues.contains(key))
            entry.mValues.insert(key, line.mid(equals + 1).trimmed());
    }
    if (!sawGroup)
        return std::nullopt;
    return entry;
}

QString DesktopEntry::value(const QString& key) const {
    return unescapeValue(mValues.value(key));
}

bool DesktopEntry::isApplication() const {
    const QString type = value(QStringLiteral("Type"));
    return type.isEmpty() || type == QLatin1String("Application");
}

std::optional<QStringList> DesktopEntry::splitExec(const QString& exec) {
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < exec.size() &&
                       QStringLiteral("\"`$\\").contains(exec.at(i + 1))) {
                word += exec.at(++i);
            } else {
                word += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            inWord = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // An unclosed quote, as in echo "hi, fails the whole split.
    if (quoted)
        return std::nullopt;
    if (inWord)
        words << word;
    return words;
}

std::optional<QStringList> DesktopEntry::launchArguments(const QString& terminalProgram) const {
    if (!isApplication())
        return std::nullopt;
    // A missing Exec resolves to "", which splits into no words and is refused below.
    const std::optional<QStringList> words = splitExec(value(QStringLiteral("Exec")));
    if (!words)
        return std::nullopt;

    QStringList expanded;
    for (const QString& word : *words) {
        if (isDroppedFieldCode(word))
            continue;
        // %i counts only as a whole word; it becomes two words, or nothing when Icon is empty.
        if (word == QLatin1String("%i")) {
            const QString icon = value(QStringLiteral("Icon"));
            if (!icon.isEmpty())
                expanded << QStringLiteral("--icon") << icon;
            continue;
        }
        QString text;
        for (qsizetype i = 0; i < word.size(); ++i) {
            // Other words expand %%, %c and %k inside their text, and a lone % at the end is kept:
            // run%c with Name "Edit" gives runEdit.
            if (word.at(i) != QLatin1Char('%') || i + 1 == word.size()) {
                text += word.at(i);
                continue;
            }
            const QChar code = word.at(++i);
            if (code == QLatin1Char('%'))
                text += QLatin1Char('%');
            else if (code == QLatin1Char('c'))
                text += value(QStringLiteral("Name"));
            else if (code == QLatin1Char('k'))
                text += mFile;
            // Every other field code stands for files or is deprecated: it is dropped.
        }
        expanded << text;
    }
    // No words, or an empty program word (from Exec="" or an Exec of only %f), gives nullopt.
    if (expanded.isEmpty() || expanded.first().isEmpty())
        return std::nullopt;

    // Terminal is compared ignoring case: with terminalProgram "xterm", Exec "vi %f" becomes xterm
    // -e vi.
    if (!terminalProgram.isEmpty() &&
        value(QStringLiteral("Terminal")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return QStringList{terminalProgram, QStringLiteral("-e")} + expanded;
    return expanded;
}
