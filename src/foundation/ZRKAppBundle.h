#pragma once

#include "platform/Application.h"
#include "platform/CoreFoundation.h"
#include "platform/Dictionary.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "platform/Sound.h"

#include <QString>
#include <cstdint>

// The application class of the library: it holds the application's main bundle from Open to Close,
// finds the bundle's resources, looks up localised texts in its string tables and shows the
// localised error dialogs. The application object derives from it, and everything reaches these
// services through the current application object.
class ZRKAppBundle : public Application {
public:
    ZRKAppBundle() = default;
    ~ZRKAppBundle() override;

    // The current application object as a ZRKAppBundle, or nullptr when there is none.
    static ZRKAppBundle* current();
    // The same, raising NilObjectException when there is none.
    static ZRKAppBundle& require();

    virtual bool hasBundleRef() const;
    virtual FolderItemPtr getCFBundleResource(const QString& name, const QString& type,
                                              const QString& subfolder);
    virtual FolderItemPtr getBundleFolderContents();
    virtual PicturePtr getCFBundleResourceAsImage(const QString& name, const QString& type,
                                                  const QString& subfolder);
    virtual QString getCFBundleResourceAsString(const QString& name, const QString& type,
                                                const QString& subfolder);
    virtual SoundPtr getCFBundleResourceAsSound(const QString& name, const QString& type,
                                                const QString& subfolder);
    virtual QString getCFBundleLocalizedString(const QString& table, const QString& key,
                                               const QString& defaultValue);
    virtual void displayLocalizedErrorMessage(std::int32_t code);
    virtual QString getLocalizedStringErrorUnknown() const;
    virtual void setCursor(std::uint32_t themeCursor);
    virtual std::int32_t eventTarget();
    virtual void displayLocalizedErrorMessage(const QString& message, const QString& explanation);
    virtual FolderItemPtr getBundleFolderResource();
    virtual QString bundleIdentifier();
    virtual FolderItemPtr getBundleFolderFrameworks();

protected:
    // Raised to the subclass after the bundle and the error texts are in place, and at quit.
    virtual void Open() {}
    virtual void Close() {}

    // Cache of the lookups made without a bundle: table name → Dictionary of key → text.
    DictionaryPtr localizedStringsDictionary;

private:
    void Event_Open() final;
    void Event_Close() final;

    FolderItemPtr getBundleResource(const QString& name, const QString& type, const QString& subfolder);
    QString getBundleLocalizedStrings(const QString& table, const QString& key, const QString& defaultValue);
    QString getDictionaryLocalizedString(const QString& table, const QString& key) const;
    FolderItemPtr getBundleLocalizedFolder();
    QString getBundleCurLocalizedFolderName();
    FolderItemPtr getBundleFolderFromUrl(CFTypeRef url);
    CFTypeRef natStringToUrl(const QString& text);

    CFTypeRef mainbundle = 0;
    QString localizedUnknownErr;
    QString localizedErrorType;
    QString mWin_localeLanguageName;
};
