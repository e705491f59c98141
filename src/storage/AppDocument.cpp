#include "storage/AppDocument.h"

#include "foundation/ZRK_LibHeader.h"
#include "platform/ApplicationId.h"
#include "platform/Dictionary.h"
#include "platform/RuntimeException.h"
#include "platform/XmlDocument.h"
#include "storage/MacRomanText.h"
#include "storage/PackageStaging.h"
#include "storage/TimerServiceHolder.h"
#include "storage/TimerWindowStatus.h"
#include "timers/TimerServiceInterface.h"

#include <QDir>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {
const QString kIdentifierKey = QStringLiteral("identifier");
const QString kEventsLogKey = QStringLiteral("eventsLog");
const QString kTimerDocsKey = QStringLiteral("timerDocs");
const QString kStatusName = QStringLiteral("WDInfo");
const QString kStatusFile = QStringLiteral("WDInfo.plist");
const QString kOldStatusFile = QStringLiteral("WDInfo.xml");
const QString kEventsLogFile = QStringLiteral("Info.rtf");
const QString kOldEventsLogFile = QStringLiteral("Info");

// RTF is 7-bit text: its bytes are kept one character each, so what was read is written back
// byte for byte.
QByteArray rtfBytes(const QString& rtf) {
    for (const QChar c : rtf)
        if (c.unicode() > 0xFF)
            return rtf.toUtf8();
    return rtf.toLatin1();
}

// The previous version's plain log: UTF-8 when it reads as such, else the Mac OS Roman it was
// written in.
QString plainLogText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? MacRomanText::toUnicode(bytes) : text;
}

TimerServiceInterface* timerOf(const Variant& element) {
    if (const auto holder = element.objectAs<TimerServiceHolder>())
        return holder->service();
    return dynamic_cast<TimerServiceInterface*>(element.toObject().get());
}

// How large a file the save carries over may be: as large as its reader takes it.
qint64 carriedFileLimit(const QString& relativePath) {
    if (relativePath == kEventsLogFile || relativePath == kOldEventsLogFile)
        return ReadLimit::kEventsLog;
    if (relativePath == kStatusFile || relativePath == kOldStatusFile)
        return ReadLimit::kWindowStatus;
    if (!relativePath.contains(QLatin1Char('/')) &&
        ZRK_LibHeader::fileExtension(relativePath) == QStringLiteral("xml"))
        return ReadLimit::kTimerSettings;
    return ReadLimit::kDefault;
}
} // namespace

QString AppDocument::documentIdentifier() {
    return ApplicationId() + QStringLiteral(".timerdocument");
}

void AppDocument::Constructor() {
    BaseArchiveItem::Constructor();
    objectProperty(kIdentifierKey, Variant(documentIdentifier()));
    data(Variant(NewObject<TimerWindowStatus>()));
}

void AppDocument::Constructor(FolderItemPtr package) {
    // What an earlier save of this package left when it was cut short goes first: a complete copy
    // back in a missing package's place, the rest away.
    if (package)
        PackageStaging::recoverLeftovers(package->path());
    BaseArchiveItem::Constructor(std::move(package));
    objectProperty(kIdentifierKey, Variant(documentIdentifier()));
}

VariantArrayPtr AppDocument::timersSettings() {
    if (objectProperties)
        if (VariantArrayPtr timers = objectProperties->lookup(kTimerDocsKey, Variant()).toArray())
            return timers;
    return std::make_shared<VariantArray>();
}

void AppDocument::timersSettings(const VariantArrayPtr& timers) {
    objectProperty(kTimerDocsKey, Variant(timers));
}

QString AppDocument::eventsLog() {
    if (!objectProperties)
        return {};
    return objectProperties->lookup(kEventsLogKey, Variant(QString())).toString();
}

void AppDocument::eventsLog(const QString& rtf) {
    objectProperty(kEventsLogKey, Variant(rtf));
}

QString AppDocument::plainTextToRtf(const QString& text) {
    QString body;
    body.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        switch (c) {
        case u'\\':
        case u'{':
        case u'}':
            body += QLatin1Char('\\');
            body += QChar(c);
            break;
        case u'\r':
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            body += QStringLiteral("\\par\n");
            break;
        case u'\n':
            body += QStringLiteral("\\par\n");
            break;
        case u'\t':
            body += QStringLiteral("\\tab ");
            break;
        default:
            if (c < 0x80)
                body += QChar(c);
            else // RTF's Unicode escape takes a signed 16-bit number, then a stand-in for old readers
                body += QStringLiteral("\\u%1?").arg(static_cast<std::int16_t>(c));
        }
    }
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs24 ") + body +
           QStringLiteral("}");
}

bool AppDocument::_sourceIsValid(const Variant& source) {
    try {
        if (!BaseArchiveItem::_sourceIsValid(source))
            return false;
        const FolderItemPtr folder = source.objectAs<FolderItem>();
        if (ZRK_LibHeader::fileExtension(*folder) == fileExtension() &&
            FolderItem::requireChild(folder, kStatusFile)->exists())
            return true;
        return FolderItem::requireChild(folder, kOldStatusFile)->exists();
    } catch (const RuntimeException&) {
        return false;
    }
}

void AppDocument::_loadFile(const FolderItemPtr& package) {
    BaseArchiveItem::_loadFile(package);

    const FolderItemPtr statusFile = FolderItem::requireChild(package, kStatusFile);
    if (statusFile->exists())
        data(Variant(NewObject<TimerWindowStatus>(statusFile)));
    else
        _convertOldWindowStatusFile(package);

    const FolderItemPtr logFile = FolderItem::requireChild(package, kEventsLogFile);
    if (logFile->exists()) {
        QByteArray bytes;
        if (logFile->readAll(bytes, ReadLimit::kEventsLog))
            eventsLog(QString::fromLatin1(bytes));
    } else {
        _convertOldEventsLogFile(package);
    }

    auto timers = std::make_shared<VariantArray>();
    const QStringList names =
        QDir(package->absolutePath())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names)
        if (ZRK_LibHeader::fileExtension(name) == QStringLiteral("xml") && !name.contains(kStatusName))
            timers->append(Variant(FolderItem::requireChild(package, name)));
    timersSettings(timers);
}

void AppDocument::_convertOldWindowStatusFile(const FolderItemPtr& package) {
    XmlDocument document;
    try {
        document.loadFile(*FolderItem::requireChild(package, kOldStatusFile), ReadLimit::kWindowStatus);
    } catch (const XmlException&) {
        return; // a status that does not read is no status
    }
    const auto status = NewObject<TimerWindowStatus>();
    data(Variant(status));
    const auto values = std::make_shared<Dictionary>();
    for (XmlNode node = document.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.name() != QStringLiteral("WINDOW") || node.childCount() == 0)
            continue;
        for (XmlNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
            values->setValue(child.name(), Variant(child.attribute(QStringLiteral("VALUE"))));
    }
    // Checked as the current format's values are.
    status->take(*values);
}

void AppDocument::_convertOldEventsLogFile(const FolderItemPtr& package) {
    QByteArray bytes;
    if (FolderItem::requireChild(package, kOldEventsLogFile)->readAll(bytes, ReadLimit::kEventsLog))
        eventsLog(plainTextToRtf(plainLogText(bytes)));
}

bool AppDocument::_dataIsValid(const Variant& value) {
    return value.objectAs<TimerWindowStatus>() != nullptr;
}

QString AppDocument::writeFiles(const FolderItemPtr& folder, std::int32_t& code) {
    const auto status = data().objectAs<TimerWindowStatus>();
    if (!status) {
        code = -108;
        return QStringLiteral("The document has no window status to save.");
    }
    if (!status->store(FolderItem::requireChild(folder, kStatusName))) {
        code = status->error() != 0 ? status->error() : -666;
        return QStringLiteral("The window status “%1” could not be written.").arg(kStatusFile);
    }
    const FolderItemPtr logFile = FolderItem::requireChild(folder, kEventsLogFile);
    if (!logFile->writeAll(rtfBytes(eventsLog()))) {
        code = -666;
        return QStringLiteral("The event log “%1” could not be written: %2")
            .arg(kEventsLogFile, logFile->lastErrorMessage());
    }
    // Held here: the loop walks the array's items, which must outlive it.
    const VariantArrayPtr timers = timersSettings();
    for (const Variant& element : timers->items()) {
        TimerServiceInterface* timer = timerOf(element);
        if (!timer)
            continue;
        const QString name = timer->ServiceID() + QStringLiteral(".xml");
        if (!timer->Store(FolderItem::requireChild(folder, name), QString(), QString())) {
            code = -666;
            return QStringLiteral("The timer settings “%1” could not be written.").arg(name);
        }
    }
    return {};
}

QStringList AppDocument::writtenNames() {
    QStringList names = {kStatusFile, kEventsLogFile};
    const VariantArrayPtr timers = timersSettings();
    for (const Variant& element : timers->items())
        if (TimerServiceInterface* timer = timerOf(element))
            names << timer->ServiceID() + QStringLiteral(".xml");
    return names;
}

void AppDocument::failStore(std::int32_t code, const QString& reason) {
    mStoreFailure = reason;
    libraryError = code;
    errorLocalizedDisplay(reason);
}

void AppDocument::_storeData(const FolderItemPtr& package) {
    namespace fs = std::filesystem;
    mStoreFailure.clear();
    if (!data().objectAs<TimerWindowStatus>()) {
        failStore(-108, QStringLiteral("The document has no window status to save."));
        return;
    }
    const FolderItemPtr parent = package->parent();
    if (!parent) {
        failStore(-50, QStringLiteral("The document cannot be saved at “%1”.").arg(package->absolutePath()));
        return;
    }

    // The new package is built beside the old one, on the same file system, so that it can take the
    // old one's place in a single rename. A package that is a link is saved where the link leads,
    // so that the link keeps pointing at the saved document.
    const fs::path place = PackageStaging::savedPlace(package->path());
    QTemporaryDir staging(PackageStaging::folderTemplate(place));
    if (!staging.isValid()) {
        failStore(-50, QStringLiteral("No new package could be made beside “%1”: %2")
                           .arg(package->absolutePath(), staging.errorString()));
        return;
    }
    staging.setAutoRemove(false);
    const fs::path stagingPath = staging.path().toStdString();
    auto discardStaging = [&stagingPath] {
        std::error_code ignored;
        fs::remove_all(stagingPath, ignored);
    };

    // What the store does not write (previous-format files, a preview, other settings files) goes
    // along as new files: never a link, nothing a reader would refuse.
    const bool ownerOnly = package->isOwnerOnly();
    std::error_code error;
    // The package folder keeps the mode it had: where it lies and who may look in is the user's choice.
    fs::permissions(stagingPath, fs::status(place).permissions(), error);
    QString copyFailure;
    const bool carried = !error && PackageStaging::carryOver(place, stagingPath, writtenNames(), ownerOnly,
                                                             carriedFileLimit, copyFailure);
    if (!carried) {
        if (error)
            copyFailure = QString::fromStdString(error.message());
        discardStaging();
        failStore(-50, QStringLiteral("The contents of “%1” could not be copied: %2")
                           .arg(package->absolutePath(), copyFailure));
        return;
    }

    const auto staged = std::make_shared<FolderItem>(stagingPath);
    staged->setOwnerOnly(ownerOnly);

    std::int32_t code = 0;
    QString reason;
    try {
        reason = writeFiles(staged, code);
    } catch (...) {
        discardStaging();
        throw;
    }
    if (reason.isEmpty() && !PackageStaging::sync(stagingPath, reason))
        code = -50;
    if (!reason.isEmpty()) {
        discardStaging();
        failStore(code,
                  reason + QStringLiteral(" The document “%1” was left as it was.").arg(package->name()));
        return;
    }

    const PackageStaging::Placed placed = PackageStaging::takePlace(stagingPath, place);
    if (placed == PackageStaging::Placed::Taken) {
        discardStaging(); // now the previous package
        return;
    }
    const QString why = QString::fromLocal8Bit(std::strerror(errno));
    const QString failure = QStringLiteral("The saved document could not take the place of “%1”: %2")
                                .arg(package->absolutePath(), why);
    if (placed == PackageStaging::Placed::PackageMissing) {
        // The old package could not go back either: the new one is the complete copy the next
        // opening puts back, so it stays.
        failStore(-50,
                  failure + QStringLiteral(" It is kept whole beside it as “%1” and takes its place when the "
                                           "document is opened again.")
                                .arg(staging.path()));
        return;
    }
    discardStaging();
    failStore(-50, failure);
}
