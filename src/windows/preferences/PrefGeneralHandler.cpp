/*
 * Runs the general preferences pane: the start-up and quit actions, the event log and its mailing,
 * the ticker intervals and sound, and the quit alert. The constructor binds each control's Open
 * and change events through PaneSupport, so every control loads its value from the preferences as
 * it opens and writes it back on each change. An action row's popup change makes a new action of
 * the chosen kind, which goes through ActionEditing and is stored only when taken at once or
 * confirmed. The ticker-sound popup lists sound files from the system sound folder and the support
 * folder's Sounds, storing the chosen file and playing it, except while the list itself is being
 * built.
 */
#include "windows/preferences/PrefGeneralHandler.h"

#include "actions/ActionCombo.h"
#include "controls/PopUpMenuActions.h"
#include "controls/PopupLogRates.h"
#include "controls/TimeField.h"
#include "foundation/Locales.h"
#include "foundation/ZRKAppBundle.h"
#include "gui/BevelButton.h"
#include "gui/CheckBox.h"
#include "gui/DesignFonts.h"
#include "gui/LineEditField.h"
#include "gui/LittleArrows.h"
#include "gui/PaintedThen.h"
#include "gui/PopupMenu.h"
#include "gui/Separator.h"
#include "gui/Window.h"
#include "gui/WindowList.h"
#include "macsys/StoredFileRow.h"
#include "platform/BoundedFolderWalk.h"
#include "platform/Dictionary.h"
#include "platform/StaticText.h"
#include "platform/Variant.h"
#include "storage/AppPreferences.h"
#include "timers/ActionFactory.h"
#include "timers/ActionPlaySystemSnd.h"
#include "timers/ActionRunHold.h"
#include "timers/ChimeInterval.h"
#include "timers/SystemSounds.h"
#include "ui_PrefGeneralHandler.h"
#include "windows/host/ActionEditing.h"
#include "windows/host/SettingsWindowHost.h"
#include "windows/host/TimerWindowCompanions.h"
#include "windows/preferences/PaneSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace {
// The kinds of sound file that the sound output plays here.
bool isChimeSoundFile(const QFileInfo& file) {
    // Suffixes are compared in lower case, so "Bell.WAV" counts as a wav file.
    static const QStringList suffixes{"oga", "ogg", "opus", "wav",  "flac",
                                      "mp3", "aif", "aiff", "aifc", "m4a"};
    return suffixes.contains(file.suffix().toLower());
}

// The visible sound files of folder (a link to one included), in name order; a huge folder is
// listed within the music library's bounds.
QFileInfoList chimeSoundFiles(const QString& folder) {
    BoundedFolderWalk::Bounds bounds;
    bounds.depth = 0;
    const std::vector<FolderItemPtr> found = BoundedFolderWalk::run(
        QFile::encodeName(folder).toStdString(), bounds, [](const std::filesystem::directory_entry& entry) {
            // The error_code overload makes an entry whose status cannot be read count as no sound
            // instead of throwing; it follows links, so a link to a regular sound file is kept.
            std::error_code error;
            return entry.is_regular_file(error) && !error &&
                   isChimeSoundFile(QFileInfo(QFile::decodeName(entry.path().filename().c_str())));
        });
    QFileInfoList files;
    files.reserve(static_cast<qsizetype>(found.size()));
    for (const FolderItemPtr& file : found)
        files << QFileInfo(file->absolutePath());
    // QString's operator< compares UTF-16 code units, so the order depends on case: "Zed.wav"
    // sorts before "alarm.wav".
    std::sort(files.begin(), files.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.fileName() < b.fileName(); });
    return files;
}

// The row text of a sound: its name up to its first ".".
QString soundTitle(const QString& name) {
    // "Glass.aiff" becomes "Glass", and "a.b.wav" becomes "a".
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

// The frontmost timer window, which gives an action editor its context; nullptr when none is open.
Window* frontTimerWindow() {
    // PaneSupport::app throws when there is no application; the first window in WindowList's order
    // that the host calls a timer window is taken.
    const SettingsWindowHost& app = PaneSupport::app();
    for (int i = 0; i < WindowList::count(); ++i) {
        Window* const window = WindowList::at(i);
        if (app.isTimerWindow(window))
            return window;
    }
    return nullptr;
}
} // namespace

PrefGeneralHandler::PrefGeneralHandler(QWidget* parent)
    : ContainerControl(parent), ui(std::make_unique<Ui::PrefGeneralHandler>()) {
    ui->setupUi(this);
    DesignFonts::apply(this);
    using PaneSupport::on;
    using PaneSupport::onOpen;
    struct Label {
        StaticText* label;
        const char* key;
        bool colon;
    };
    // A colon is appended only where colon is true, for example "When opening perform action" plus
    // ":"; the other keys are shown as translated.
    for (const Label& label :
         {Label{ui->StaticText1, "When opening perform action", true},
          Label{ui->StaticText2, "When quitting perform action", true}, Label{ui->StaticMailLog, "to", false},
          Label{ui->StaticText3, "Ticker for Stopwatch and Countdown every:", false},
          Label{ui->StaticText4, "Ticker for Alarm Clock every:", false},
          Label{ui->StaticText8, "Ticker Sound:", false}}) {
        onOpen(label.label, this, [label] {
            QString text = Locales::localizedString(QString::fromLatin1(label.key));
            if (label.colon)
                text += QLatin1Char(':');
            label.label->setText(text);
        });
    }
    // Row 0 is the start-up action and row 1 the quit action; popupAction, btnEditAction,
    // storedAction and storeAction all map the indices the same way.
    for (int i = 0; i < 2; ++i) {
        onOpen(popupAction(i), this, [this, i] { PopupAction_Open(i); });
        on(popupAction(i), &PopupMenu::Change, this, [this, i] { PopupAction_Change(i); });
        on(btnEditAction(i), &BevelButton::Action, this, [this, i] { BtnEditAction_Action(i); });
    }
    onOpen(ui->CheckUpdateLog, this, [this] { CheckUpdateLog_Open(); });
    on(ui->CheckUpdateLog, &CheckBox::Action, this, [this] { CheckUpdateLog_Action(); });
    onOpen(ui->CheckMailLog, this, [this] { CheckMailLog_Open(); });
    on(ui->CheckMailLog, &CheckBox::Action, this, [this] { CheckMailLog_Action(); });
    onOpen(ui->PopupMailLog, this, [this] { PopupMailLog_Open(); });
    on(ui->PopupMailLog, &PopupMenu::Change, this, [this] { PopupMailLog_Change(); });
    onOpen(ui->EditMailLog, this, [this] { EditMailLog_Open(); });
    on(ui->EditMailLog, &LineEditField::TextChange, this, [this] { EditMailLog_TextChange(); });
    // A chime rings at most once a second: the fields stop at the shortest interval it uses.
    for (TimeField* field : {ui->TickerTime1, ui->TickerTime2})
        field->Lowest(ChimeInterval::kShortestSeconds);
    onOpen(ui->TickerTime1, this, [this] { TickerTime1_Open(); });
    // The ticker fields are connected directly because PaneSupport::on drops a signal's arguments,
    // and these handlers need the seconds DataChange carries.
    connect(ui->TickerTime1, &TimeField::DataChange, this,
            [this](double seconds) { RunGuarded([&] { TickerTime1_DataChange(seconds); }); });
    onOpen(ui->TickerTime2, this, [this] { TickerTime2_Open(); });
    connect(ui->TickerTime2, &TimeField::DataChange, this,
            [this](double seconds) { RunGuarded([&] { TickerTime2_DataChange(seconds); }); });
    on(ui->LittleArrows1, &LittleArrows::Up, this, [this] { ui->TickerTime1->Increment(); });
    on(ui->LittleArrows1, &LittleArrows::Down, this, [this] { ui->TickerTime1->Decrement(); });
    on(ui->LittleArrows2, &LittleArrows::Up, this, [this] { ui->TickerTime2->Increment(); });
    on(ui->LittleArrows2, &LittleArrows::Down, this, [this] { ui->TickerTime2->Decrement(); });
    onOpen(ui->PopupTickerSound, this, [this] { PopupTickerSound_Open(); });
    on(ui->PopupTickerSound, &PopupMenu::Change, this, [this] { PopupTickerSound_Change(); });
    onOpen(ui->CheckAlertOnQuit, this, [this] { CheckAlertOnQuit_Open(); });
    on(ui->CheckAlertOnQuit, &CheckBox::Action, this, [this] { CheckAlertOnQuit_Action(); });
}

PrefGeneralHandler::~PrefGeneralHandler() = default;

// ---------------------------------------------------------------------------------------------
// The start-up and quit action rows

PopUpMenuActions* PrefGeneralHandler::popupAction(int index) const {
    // Any index other than 0 gives the quit row.
    return index == 0 ? ui->PopupAction0 : ui->PopupAction1;
}

BevelButton* PrefGeneralHandler::btnEditAction(int index) const {
    return index == 0 ? ui->BtnEditAction0 : ui->BtnEditAction1;
}

// Throws through PaneSupport::prefs when the preferences are not read; the stored action may be
// nil.
ActionPtr PrefGeneralHandler::storedAction(int index) {
    AppPreferences& prefs = PaneSupport::prefs();
    return index == 0 ? prefs.actionOnOpen() : prefs.actionOnExit();
}

void PrefGeneralHandler::storeAction(int index, const ActionPtr& action) {
    AppPreferences& prefs = PaneSupport::prefs();
    if (index == 0)
        prefs.actionOnOpen(action);
    else
        prefs.actionOnExit(action);
}

void PrefGeneralHandler::PopupAction_Open(int index) {
    PopUpMenuActions* popup = popupAction(index);
    // The rows are reloaded from the "actions" xml resource each time the popup opens.
    popup->Load(ZRKAppBundle::require().getCFBundleResource(QStringLiteral("actions"), QStringLiteral("xml"),
                                                            QString()));
    // A stored action selects its row by name, and the edit button shows unless that row's tag is
    // "ActionNone"; without one the first row is selected and the button is hidden.
    if (const ActionPtr stored = storedAction(index)) {
        popup->SelectAction(stored->Name());
        btnEditAction(index)->setVisible(popup->RowTag(popup->ListIndex()).toString() !=
                                         QLatin1String("ActionNone"));
        return;
    }
    popup->setListIndex(0);
    btnEditAction(index)->setVisible(false);
}

void PrefGeneralHandler::PopupAction_Change(int index) {
    PopUpMenuActions* popup = popupAction(index);
    // Choosing the kind already stored gives changedKind's nil, Action_Setup sees Nothing and
    // returns true, and the edit button is only refreshed.
    const QString kind = popup->RowTag(popup->ListIndex()).toString();
    // False only when the window closed during editing; the pane's controls are then left alone.
    if (Action_Setup(ActionEditing::changedKind(kind, storedAction(index)), index))
        showEditButton(index);
}

void PrefGeneralHandler::showEditButton(int index) {
    BevelButton* button = btnEditAction(index);
    const ActionPtr stored = storedAction(index);
    // The button shows only for a stored action not named "ActionNone", captioned "Edit..." or
    // "Test" by ActionEditing.
    button->setVisible(stored && stored->Name() != QLatin1String("ActionNone"));
    if (stored)
        button->setCaption(ActionEditing::buttonCaption(stored));
}

void PrefGeneralHandler::BtnEditAction_Action(int index) {
    // Editing works on a copy, so a cancelled editor leaves the stored action as it was; the copy
    // replaces it only once taken.
    const ActionPtr copy = ActionFactory::NewActionCopy(storedAction(index));
    if (!copy)
        return;
    // An action with settings goes to its editor; one without is run once as it stands.
    if (copy->HasGUI()) {
        Action_Setup(copy, index);
        return;
    }
    // Once, as it is: no validity test, no beep and no alert. The preferences window may be closed
    // while the action waits on the event loop: it stays until the run returns, which it does at once.
    const ActionRunHold hold(copy, {window()});
    ActionFactory::ActionExecuteAlone(copy);
}

bool PrefGeneralHandler::Action_Setup(const ActionPtr& action, int index) {
    // Read before the editor runs, because storeAction may replace it before the cancel case needs
    // the old kind.
    const ActionPtr previous = storedAction(index);
    // The editors need a timer window as the action's context: without one they close at once. The
    // setup sheet belongs to the preferences, where the user chose the action: it comes up on their
    // window, which stays in front of the timer window.
    Window* const timerWindow = frontTimerWindow();
    // The modal editor may outlive this pane: the guarded pointer is null then, and is checked
    // before the popup is touched.
    const QPointer<PrefGeneralHandler> self(this);
    switch (
        ActionEditing::setup(action, &PaneSupport::prefs(), dynamic_cast<Window*>(window()), timerWindow)) {
    // Both outcomes store the action passed in: a new action of the chosen kind, or the edited
    // copy.
    case ActionEditing::Outcome::TakenAtOnce:
    case ActionEditing::Outcome::Confirmed:
        storeAction(index, action);
        break;
    // With nothing stored before, the popup keeps the kind just chosen.
    case ActionEditing::Outcome::Cancelled:
        // Back to the kind that stays stored, while the pane is still there to show it.
        if (previous && self)
            popupAction(index)->SelectAction(previous->Name());
        break;
    case ActionEditing::Outcome::Nothing:
        break;
    // The only false answer, so the caller does not refresh the edit button of a closing window.
    case ActionEditing::Outcome::WindowClosed:
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Event log, mailing, chime and quit

void PrefGeneralHandler::CheckAlertOnQuit_Open() {
    ui->CheckAlertOnQuit->setCaption(
        Locales::localizedString(QStringLiteral("Display alert on quit if one or more timers are running")));
    // The box shows the opposite of quitSilently: checked means an alert on quit.
    ui->CheckAlertOnQuit->setValue(!PaneSupport::prefs().quitSilently());
}

void PrefGeneralHandler::CheckAlertOnQuit_Action() {
    PaneSupport::prefs().quitSilently(!ui->CheckAlertOnQuit->Value());
}

void PrefGeneralHandler::CheckUpdateLog_Open() {
    ui->CheckUpdateLog->setCaption(
        Locales::localizedString(QStringLiteral("Keep log updated when some event occurs")));
    ui->CheckUpdateLog->setValue(PaneSupport::prefs().eventLogUpdate());
    // The mailing controls follow the update-log box both when it opens and on each click.
    MailLogOptionsEnabled(ui->CheckUpdateLog->Value());
}

void PrefGeneralHandler::CheckUpdateLog_Action() {
    PaneSupport::prefs().eventLogUpdate(ui->CheckUpdateLog->Value());
    MailLogOptionsEnabled(ui->CheckUpdateLog->Value());
}

void PrefGeneralHandler::MailLogOptionsEnabled(bool enabled) {
    for (QWidget* control : std::initializer_list<QWidget*>{ui->CheckMailLog, ui->PopupMailLog,
                                                            ui->StaticMailLog, ui->EditMailLog})
        control->setEnabled(enabled);
}

void PrefGeneralHandler::CheckMailLog_Open() {
    ui->CheckMailLog->setCaption(Locales::localizedString(QStringLiteral("Send log via email every")));
    ui->CheckMailLog->setValue(PaneSupport::prefs().eventLogSend());
}

void PrefGeneralHandler::CheckMailLog_Action() {
    PaneSupport::prefs().eventLogSend(ui->CheckMailLog->Value());
}

void PrefGeneralHandler::PopupMailLog_Open() {
    try {
        // Loading or reading the preferences may throw; rows and selection reached before the
        // failure stay as they are.
        ui->PopupMailLog->Load(ZRKAppBundle::require().getCFBundleResource(QStringLiteral("maillogrates"),
                                                                           QStringLiteral("xml"), QString()));
        // An empty popup gets no selection.
        if (ui->PopupMailLog->ListCount() > 0)
            ui->PopupMailLog->SelectItem(Variant(PaneSupport::prefs().eventLogSendRate()));
    } catch (const std::exception&) {
        // The popup keeps the rows and the selection it got so far.
    }
}

void PrefGeneralHandler::PopupMailLog_Change() {
    const int row = ui->PopupMailLog->ListIndex();
    if (row < 0)
        return;
    bool number = false;
    // The row tag holds the rate as text, for example "3600" gives 3600 seconds; a tag that is not
    // a number leaves the stored rate unchanged.
    const double seconds = ui->PopupMailLog->RowTag(row).toString().toDouble(&number);
    if (number)
        PaneSupport::prefs().eventLogSendRate(seconds);
}

void PrefGeneralHandler::EditMailLog_Open() {
    ui->EditMailLog->setText(PaneSupport::prefs().eventLogSendToMailAddress());
}

void PrefGeneralHandler::EditMailLog_TextChange() {
    PaneSupport::prefs().eventLogSendToMailAddress(ui->EditMailLog->text());
}

void PrefGeneralHandler::TickerTime1_Open() {
    ui->TickerTime1->Data(PaneSupport::prefs().tickerTimeForStopWatchAndCountDown());
}

void PrefGeneralHandler::TickerTime1_DataChange(double seconds) {
    // Whole seconds are stored, rounded down: 90.7 becomes 90.
    PaneSupport::prefs().tickerTimeForStopWatchAndCountDown(static_cast<std::int32_t>(std::floor(seconds)));
}

void PrefGeneralHandler::TickerTime2_Open() {
    ui->TickerTime2->Data(PaneSupport::prefs().tickerTimeForAlarm());
}

void PrefGeneralHandler::TickerTime2_DataChange(double seconds) {
    PaneSupport::prefs().tickerTimeForAlarm(static_cast<std::int32_t>(std::floor(seconds)));
}

void PrefGeneralHandler::PopupTickerSound_Open() {
    const FolderItemPtr stored = PaneSupport::prefs().tickerSoundFile();
    // Set for the list building only, so that any Change it triggers stores the file but plays
    // nothing.
    pJustOpenFlag = true;
    SoundsSystemCreateList(stored);
    pJustOpenFlag = false;
}

void PrefGeneralHandler::SoundsSystemCreateList(const FolderItemPtr& selected) {
    PopupMenu& popup = *ui->PopupTickerSound;
    std::vector<FolderItemPtr> items;
    try {
        // The system folder is listed first, then the support folder's Sounds, each in name order;
        // a failure ends the listing with the rows found so far.
        QStringList folders{SystemSounds::folderPath()};
        if (const FolderItemPtr support = PaneSupport::app().am_FolderSupport())
            folders << support->absolutePath() + QStringLiteral("/Sounds");
        for (const QString& folder : folders) {
            for (const QFileInfo& file : chimeSoundFiles(folder)) {
                popup.AddRow(soundTitle(file.fileName()));
                items.push_back(FolderItem::fromPath(file.absoluteFilePath()));
                // Each row's tag holds its FolderItem, and items grows with every row added, so an
                // index into items is used as a row.
                popup.setRowTag(popup.ListCount() - 1, Variant(items.back()));
            }
        }
    } catch (const std::exception&) {
        // The rows added so far stay.
    }
    // The theme links several sounds to one file: the row of the stored path is the one chosen.
    const int row = StoredFileRow::find(items, selected);
    // The stored file's row is selected when found, else the first row; an empty popup gets no
    // selection.
    if (row >= 0)
        popup.setListIndex(row);
    else if (popup.ListCount() > 0)
        popup.setListIndex(0);
}

void PrefGeneralHandler::PopupTickerSound_Change() {
    const int row = ui->PopupTickerSound->ListIndex();
    if (row < 0)
        return;
    // A row without a file, or whose file is gone, changes nothing.
    const FolderItemPtr file = ui->PopupTickerSound->RowTag(row).objectAs<FolderItem>();
    if (!file || !file->exists())
        return;
    // Stored before playing, so the choice is kept even though playback is deferred until the
    // popup has painted.
    PaneSupport::prefs().tickerSoundFile(file);
    // The popup shows the sound chosen before the sound starts: the first sound of a run may wait
    // for the media backend to start.
    if (!pJustOpenFlag)
        PaintedThen::run(*ui->PopupTickerSound, [file] { PlaySystemSound(file); });
}

// Plays by running a system-sound action with the file's absolute path as its "URL", as a timer's
// action would.
void PrefGeneralHandler::PlaySystemSound(const FolderItemPtr& file) {
    if (!file || !file->exists())
        return;
    auto sound = NewObject<ActionPlaySystemSnd>();
    sound->Parameter(QStringLiteral("URL"), Variant(file->absolutePath()));
    sound->Execute();
}
