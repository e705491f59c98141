/*
 * Locates the application bundle once per process behind a mutex and answers resource and
 * localisation questions from its Resources folder. preferredLocalization matches the user's UI
 * languages against the .lproj folders and is cached per Bundle. resource and localizedString both
 * use it, trying the localised folder or table first and then plain Resources or English. Parsed
 * string tables are cached per Bundle by localisation and name, empty ones included, so each table
 * file is read at most once.
 */
#include "platform/Bundle.h"

#include "platform/ApplicationId.h"
#include "platform/SystemLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <algorithm>
#include <mutex>
#include <utility>

namespace fs = std::filesystem;

namespace {

const QString kResources = QStringLiteral("Resources");
const QString kLprojSuffix = QStringLiteral(".lproj");
const QString kEnglish = QStringLiteral("en");

// Shared by main() and resetMain(); the mutex keeps concurrent calls from racing on bundle.
struct MainBundle {
    std::mutex mutex;
    std::shared_ptr<Bundle> bundle;
};

MainBundle& mainBundle() {
    static MainBundle state;
    return state;
}

FolderItemPtr existingFolder(const QString& path) {
    FolderItemPtr folder = FolderItem::fromPath(path);
    return folder && folder->isDirectory() ? folder : nullptr;
}

bool holdsResources(const FolderItemPtr& folder) {
    const FolderItemPtr resources = folder ? folder->child(kResources) : nullptr;
    return resources && resources->isDirectory();
}

FolderItemPtr findMainFolder() {
    // The folder named by the variable is taken as it is, without the Resources test that the
    // other candidates must pass.
    if (FolderItemPtr folder = existingFolder(qEnvironmentVariable("TARVEX_BUNDLE_DIR")))
        return folder;
    // applicationDirPath() needs the application object.
    if (!QCoreApplication::instance())
        return nullptr;
    const QString executableFolder = QCoreApplication::applicationDirPath();
    // The build tree keeps the bundle beside the executable, the installed tree under share/.
    for (const QString& path :
         {executableFolder, executableFolder + QStringLiteral("/../share/tarvex-timer")}) {
        FolderItemPtr folder = existingFolder(path);
        if (holdsResources(folder))
            return folder;
    }
    return nullptr;
}

fs::path toPath(const QString& text) {
    return fs::path(text.toStdString());
}

// The localisation folder names that a user interface language such as "de-Latn-CH" stands for,
// most specific first: "de_Latn_CH", "de_CH", "de". Qt puts the script into the names it lists.
QStringList localizationCandidates(const QString& language) {
    // Example: "zh-Hant" has only two parts, so its script is not removed and the candidates are
    // "zh_Hant" and "zh"; a plain "de" yields "de" once after removeDuplicates.
    QStringList parts = language.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    QStringList candidates{parts.join(QLatin1Char('_'))};
    if (parts.size() > 2 && parts.at(1).size() == 4) {
        parts.removeAt(1);
        candidates.append(parts.join(QLatin1Char('_')));
    }
    candidates.append(parts.first());
    candidates.removeDuplicates();
    return candidates;
}

} // namespace

Bundle::Bundle(FolderItemPtr folder) : mFolder(std::move(folder)) {}

std::shared_ptr<Bundle> Bundle::main() {
    MainBundle& state = mainBundle();
    const std::lock_guard lock(state.mutex);
    // Only a bundle that was found is kept: a search before the application object exists (or
    // before the environment is set up) must not settle the answer for good.
    if (!state.bundle) {
        if (FolderItemPtr folder = findMainFolder())
            state.bundle = std::make_shared<Bundle>(std::move(folder));
    }
    return state.bundle;
}

void Bundle::resetMain() {
    MainBundle& state = mainBundle();
    const std::lock_guard lock(state.mutex);
    state.bundle.reset();
}

FolderItemPtr Bundle::resourcesFolder() const {
    return mFolder ? mFolder->child(kResources) : nullptr;
}

FolderItemPtr Bundle::privateFrameworksFolder() const {
    return mFolder ? mFolder->child(QStringLiteral("Frameworks")) : nullptr;
}

QString Bundle::identifier() const {
    return ApplicationId();
}

QStringList Bundle::localizations() const {
    const FolderItemPtr resources = resourcesFolder();
    if (!resources)
        return {};
    // Only folders whose names end in .lproj exactly (case sensitive) are listed, sorted by name;
    // a name left empty after chopping the suffix is dropped.
    const QDir folder(resources->absolutePath());
    QStringList names = folder.entryList({QStringLiteral("*") + kLprojSuffix},
                                         QDir::Dirs | QDir::NoDotAndDotDot | QDir::CaseSensitive, QDir::Name);
    QStringList result;
    for (QString& name : names) {
        name.chop(kLprojSuffix.size());
        if (!name.isEmpty())
            result.append(name);
    }
    return result;
}

QString Bundle::preferredLocalization() const {
    // The answer is computed once per Bundle, so a later change of the default locale is not seen
    // by this object.
    if (mPreferred)
        return *mPreferred;
    const QStringList available = localizations();
    QString chosen = kEnglish;
    // QLocale() rather than QLocale::system(), so that the default locale set by the application
    // (and by tests) decides.
    const QStringList languages = QLocale().uiLanguages();
    // Languages are tried in the user's order, and within one language the most specific candidate
    // comes first. When none matches, "en" is the answer even if the bundle has no en.lproj.
    for (const QString& language : languages) {
        const QStringList candidates = localizationCandidates(language);
        const auto found = std::find_if(candidates.begin(), candidates.end(),
                                        [&](const QString& name) { return available.contains(name); });
        if (found != candidates.end()) {
            chosen = *found;
            break;
        }
    }
    mPreferred = chosen;
    return chosen;
}

FolderItemPtr Bundle::resource(const QString& name, const QString& type, const QString& subfolder) const {
    // With an empty type the name is the whole file name, so "defaults" with type "" looks for a
    // file called defaults.
    const QString fileName = type.isEmpty() ? name : name + QLatin1Char('.') + type;
    const FolderItemPtr resources = resourcesFolder();
    if (fileName.isEmpty() || !resources)
        return nullptr;
    // Example: name "alarm", type "wav", subfolder "Sounds" and localisation "de" try
    // Resources/de.lproj/Sounds/alarm.wav, then Resources/Sounds/alarm.wav.
    const fs::path inner = subfolder.isEmpty() ? toPath(fileName) : toPath(subfolder) / toPath(fileName);
    const fs::path localized = resources->path() / toPath(preferredLocalization() + kLprojSuffix) / inner;
    for (const fs::path& candidate : {localized, resources->path() / inner}) {
        auto item = std::make_shared<FolderItem>(candidate);
        if (item->exists())
            return item;
    }
    return nullptr;
}

const StringsTable* Bundle::table(const QString& localization, const QString& name) const {
    const QString cacheKey = localization + QLatin1Char('/') + name;
    // A hit returns the stored table; the pointer points into mTables and stays valid only until
    // another table is inserted.
    if (const auto cached = mTables.constFind(cacheKey); cached != mTables.constEnd())
        return &*cached;

    StringsTable parsed;
    const FolderItemPtr resources = resourcesFolder();
    const FolderItemPtr folder = resources ? resources->child(localization + kLprojSuffix) : nullptr;
    const FolderItemPtr file = folder ? folder->child(name + QStringLiteral(".strings")) : nullptr;
    // A table missing from a localisation is normal: the lookup falls back to English.
    if (file && file->exists() && !file->isDirectory()) {
        QByteArray bytes;
        if (!file->readAll(bytes)) {
            SystemLog::write(QStringLiteral("Cannot read the string table %1: %2")
                                 .arg(file->absolutePath(), file->lastErrorMessage()));
        } else {
            QString message;
            if (std::optional<StringsTable> table = StringsTable::parse(bytes, &message))
                parsed = std::move(*table);
            else
                SystemLog::write(
                    QStringLiteral("Invalid string table %1: %2").arg(file->absolutePath(), message));
        }
    }
    // The table is stored even when empty, so a missing or invalid table is looked up, and logged,
    // only once.
    return &*mTables.insert(cacheKey, std::move(parsed));
}

QString Bundle::localizedString(const QString& key, const QString& value, const QString& table) const {
    // An empty key or table name gives value unchanged, even when value is empty.
    if (key.isEmpty() || table.isEmpty())
        return value;
    const QString preferred = preferredLocalization();
    if (std::optional<QString> text = this->table(preferred, table)->value(key))
        return *text;
    // English is skipped as a second try when it was already the preferred localisation, so the
    // same table is not asked twice.
    if (preferred != kEnglish) {
        if (std::optional<QString> text = this->table(kEnglish, table)->value(key))
            return *text;
    }
    return value.isEmpty() ? key : value;
}
