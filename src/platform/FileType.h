#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class FileType;
using FileTypePtr = std::shared_ptr<FileType>;

// A file type that file dialogs take as a filter: a name, its file-name extensions (each with its
// leading ".", joined by ";"), and the four-character type and creator codes ("????" matches any).
// Giving a type to a dialog converts it to text: that registers it with the application once and
// gives its name, and the dialogs show the files of a registered type's name by its extensions.
class FileType : public std::enable_shared_from_this<FileType> {
public:
    QString Name;
    QString Extensions;
    QString MacType;
    QString MacCreator;

    // Registers the type when it is not yet registered and gives its Name.
    QString toText();
    bool isRegistered() const { return mRegistered; }

    // The registered types, in the order they were first registered (a later type of the same name
    // takes its place).
    static std::vector<FileTypePtr> registeredTypes();
    // The registered type of that name, or nil.
    static FileTypePtr registeredType(const QString& name);
    // The file-name patterns of a registered type ("*.mp3", "*.swa"); none for an unknown name or a
    // type without extensions.
    static QStringList patterns(const QString& name);

private:
    bool mRegistered = false;
};
