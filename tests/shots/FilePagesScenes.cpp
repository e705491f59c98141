// Gallery scenes of the action setup sheet's address, mail, application and script pages, with
// targets whose names are long enough to need shortening.
#include "GalleryScene.h"

#include "actions/ActionExecAutomator.h"
#include "actions/ActionExecScript.h"
#include "actions/ActionLaunchDocument.h"
#include "actions/ActionQuitApp.h"
#include "actions/ActionSHExec.h"
#include "actions/ActionURLFTP.h"
#include "actions/ActionURLMail.h"
#include "controls/DraggableWindow.h"
#include "foundation/BaseObject.h"
#include "platform/Dictionary.h"
#include "platform/Variant.h"
#include "windows/action_setup/ActionSetupWindow.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The files the pages show, for the gallery's run.
const QTemporaryDir& galleryFiles() {
    // The folder is made on the first call and never deleted here, so its files outlast every
    // scene of the run.
    static const QTemporaryDir* const folder = [] {
        auto* made = new QTemporaryDir();
        // Each file is written and closed before its permissions change; executable files get
        // read, write and execute for the owner only.
        const auto write = [&](const QString& name, const QByteArray& content, bool executable) {
            QFile file(made->filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write(content);
            file.close();
            if (executable)
                file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        };
        // An application entry for the application page to show.
        write(
            QStringLiteral("org.example.Editor.desktop"),
            "[Desktop Entry]\nType=Application\nName=Text Editor\nIcon=accessories-text-editor\nExec=true\n",
            false);
        // A document name long enough that the page has to shorten it.
        write(QStringLiteral("Quarterly report of the garden club, final version with comments.odt"), "text",
              false);
        // Marked executable, as the shell-script page's target.
        write(QStringLiteral("nightly-backup-of-the-photo-library.sh"), "#!/bin/sh\n", true);
        // An empty script file: only its name and path are shown.
        write(QStringLiteral("Backup.scpt"), "", false);
        // mkpath makes the workflow name a folder with a Contents subfolder inside it, not a plain
        // file.
        QDir(made->path()).mkpath(QStringLiteral("Tidy.workflow/Contents"));
        return made;
    }();
    return *folder;
}

// Any call creates the gallery folder if it does not exist yet.
QString galleryFile(const char* name) {
    return galleryFiles().filePath(QString::fromUtf8(name));
}

// The sheet on action as the timer window opens it, left up without its modal run so that the
// gallery can draw it.
std::unique_ptr<QWidget> sheetOn(const ActionPtr& action) {
    // One parent window is made once and shared by every sheet.
    static DraggableWindow* const parent = new DraggableWindow();
    auto editor = std::make_shared<Dictionary>();
    editor->setValue(QStringLiteral("ACTION"), Variant(std::static_pointer_cast<Object>(action)));
    auto sheet = std::make_unique<ActionSetupWindow>();
    // A raw pointer is kept because the unique_ptr is moved out to the caller at the return.
    ActionSetupWindow* const shown = sheet.get();
    // Queued before EntryPoint, this fires at the next turn of the event loop, which may come
    // inside EntryPoint itself. Because the sheet is the context object, the call is dropped if
    // the sheet is already gone. The gallery's main shows each scene's window again before drawing
    // it.
    QTimer::singleShot(0, shown, [shown] { shown->hide(); });
    shown->EntryPoint(editor, parent);
    return sheet;
}

// Creates the action through NewObject, then sets the parameters in the order they are listed.
template <typename Kind> ActionPtr made(std::initializer_list<std::pair<const char*, Variant>> parameters) {
    const ActionPtr action = NewObject<Kind>();
    for (const auto& [key, value] : parameters)
        action->Parameter(QString::fromLatin1(key), value);
    return action;
}

} // namespace

std::vector<GalleryScene> filePagesScenes() {
    std::vector<GalleryScene> scenes;
    // The web page with its user and password fields filled.
    scenes.push_back({QStringLiteral("action-setup-web"), [] {
                          return sheetOn(
                              made<ActionShowURL>({{"URL", QString("https://www.example.org/news")},
                                                   {"USER", QString("ann")},
                                                   {"PASS", QString("secret")}}));
                      }});
    scenes.push_back(
        {QStringLiteral("action-setup-ftp"), [] {
             // The FTP page with SEND turned on.
             return sheetOn(made<ActionURLFTP>({{"URL", QString("files.example.org/pub")}, {"SEND", true}}));
         }});
    scenes.push_back(
        {QStringLiteral("action-setup-mail"), [] {
             // The mail body holds line breaks and an empty line, so the page shows text across
             // several lines.
             return sheetOn(made<ActionURLMail>({{"URL", QString("ann@example.org")},
                                                 {"SUBJ", QString("The count-down is over")},
                                                 {"BODY", QString("Hello Ann,\nthe tea is ready.\n\nBob")}}));
         }});
    scenes.push_back(
        {QStringLiteral("action-setup-launch-application"), [] {
             // The application page's target is the entry file written into the gallery folder.
             return sheetOn(made<ActionLaunch>({{"URL", galleryFile("org.example.Editor.desktop")}}));
         }});
    scenes.push_back({QStringLiteral("action-setup-launch-document-long-name"), [] {
                          // A long document name, with FORE set to false.
                          return sheetOn(made<ActionLaunchDocument>(
                              {{"URL", galleryFile("Quarterly report of the garden club, final version with "
                                                   "comments.odt")},
                               {"FORE", false}}));
                      }});
    scenes.push_back({QStringLiteral("action-setup-quit-application-empty"),
                      [] { return sheetOn(made<ActionQuitApp>({})); }});
    scenes.push_back({QStringLiteral("action-setup-applescript"), [] {
                          return sheetOn(made<ActionExecScript>({{"URL", galleryFile("Backup.scpt")}}));
                      }});
    scenes.push_back({QStringLiteral("action-setup-shell-script-long-name"), [] {
                          // A long script name together with parameters that span two lines.
                          return sheetOn(made<ActionSHExec>(
                              {{"URL", galleryFile("nightly-backup-of-the-photo-library.sh")},
                               {"SHPM", QString("--verbose --keep 7\n--target /media/backup")}}));
                      }});
    scenes.push_back(
        {QStringLiteral("action-setup-shell-script-empty"), [] { return sheetOn(made<ActionSHExec>({})); }});
    scenes.push_back({QStringLiteral("action-setup-workflow"), [] {
                          // The target is the folder that galleryFiles created, not a file.
                          return sheetOn(made<ActionExecAutomator>({{"URL", galleryFile("Tidy.workflow")}}));
                      }});
    return scenes;
}
