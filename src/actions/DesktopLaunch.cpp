#include "actions/DesktopLaunch.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

namespace {
// The value of "Exec" in the group [Desktop Entry], with the general escapes of desktop files undone.
QString execValue(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    bool inMainGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup || !line.startsWith(QLatin1String("Exec")))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0 || line.left(equals).trimmed() != QLatin1String("Exec"))
            continue;
        const QString raw = line.mid(equals + 1).trimmed();
        QString value;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw.at(i) == QLatin1Char('\\') && i + 1 < raw.size()) {
                const QChar next = raw.at(++i);
                switch (next.unicode()) {
                case 's':
                    value += QLatin1Char(' ');
                    break;
                case 'n':
                    value += QLatin1Char('\n');
                    break;
                case 't':
                    value += QLatin1Char('\t');
                    break;
                case 'r':
                    value += QLatin1Char('\r');
                    break;
                case '\\':
                    value += QLatin1Char('\\');
                    break;
                default:
                    value += QLatin1Char('\\');
                    value += next;
                    break;
                }
            } else {
                value += raw.at(i);
            }
        }
        return value;
    }
    return {};
}

// Splits an Exec value into arguments: blanks separate them, double quotes group, and inside quotes
// a backslash takes the next character literally.
QStringList splitExec(const QString& exec) {
    QStringList arguments;
    QString current;
    bool hasArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size())
                current += exec.at(++i);
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                current += c;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            hasArgument = true;
        } else if (c.isSpace()) {
            if (hasArgument)
                arguments << current;
            current.clear();
            hasArgument = false;
        } else {
            current += c;
            hasArgument = true;
        }
    }
    if (hasArgument)
        arguments << current;
    return arguments;
}

// Field codes stand for files, addresses, the icon or the name; none is handed over here, so an
// argument that is only a field code goes, and codes inside an argument are dropped ("%%" is "%").
QStringList withoutFieldCodes(const QStringList& arguments) {
    QStringList result;
    for (const QString& argument : arguments) {
        if (argument.size() == 2 && argument.at(0) == QLatin1Char('%') && argument.at(1) != QLatin1Char('%'))
            continue;
        QString cleaned;
        for (qsizetype i = 0; i < argument.size(); ++i) {
            if (argument.at(i) == QLatin1Char('%') && i + 1 < argument.size()) {
                if (argument.at(++i) == QLatin1Char('%'))
                    cleaned += QLatin1Char('%');
            } else {
                cleaned += argument.at(i);
            }
        }
        result << cleaned;
    }
    return result;
}
} // namespace

namespace DesktopLaunch {
QStringList command(const FolderItem& application) {
    const QString path = application.absolutePath();
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return {};
    if (path.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive))
        return withoutFieldCodes(splitExec(execValue(path)));
    return {path};
}

bool start(const FolderItem& application) {
    QStringList arguments = command(application);
    if (arguments.isEmpty())
        return false;
    const QString program = arguments.takeFirst();
    return QProcess::startDetached(program, arguments);
}
} // namespace DesktopLaunch
