/*
 * Backs the action setup sheet's web and FTP address pages, which have the same four fields under
 * different control names. The constructor sets the captions when each control opens and binds
 * both field sets once, so that every edit writes straight into the sheet's edited action as a
 * parameter. SetAction takes URL actions other than mail actions, fills the FTP or web fields from
 * the action and shows the matching page.
 */
#include "windows/action_setup/UrlPages.h"

#include "actions/ActionURLFTP.h"
#include "actions/ActionURLMail.h"
#include "controls/EditTimersEvents.h"
#include "gui/CheckBox.h"
#include "gui/GroupBox.h"
#include "gui/LineEditField.h"
#include "storage/AppPreferences.h"
#include "windows/action_setup/PageCaptions.h"
#include "windows/host/SettingsWindowHost.h"

namespace {
// Parameter keys of the edited action, shared by bind (which writes them) and load (which reads
// them back).
const QString kURL = QStringLiteral("URL");
const QString kUser = QStringLiteral("USER");
const QString kPassword = QStringLiteral("PASS");
const QString kSend = QStringLiteral("SEND");

// Page numbers passed to the sheet's showPage.
constexpr int kWebPage = 2;
constexpr int kFtpPage = 3;
} // namespace

// Control names of the web page's address, login, password and interaction fields, in Fields
// order.
const UrlPages::Fields UrlPages::kWebFields{"EditHTTPAddress", "EditHTTPLogin", "EditHTTPPassword",
                                            "CheckHTTPInteraction"};
const UrlPages::Fields UrlPages::kFtpFields{"EditFTPAddress", "EditFTPLogin", "EditFTPPassword",
                                            "CheckFTPInteraction"};

UrlPages::UrlPages(ActionSetupWindow& window) : ActionSetupPage(window) {
    PageCaptions::labels(window, this, {{"StaticText2", "Address"}, {"StaticText5", "Address"}});
    for (const char* box : {"GroupBox1", "GroupBox2"}) {
        GroupBox* group = control<GroupBox>(box);
        onOpen(group, [group] { group->setCaption(localized("Options")); });
    }
    CheckBox* download = control<CheckBox>("CheckHTTPInteraction");
    onOpen(download, [download] { download->setCaption(localized("Download page source")); });
    CheckBox* fetch = control<CheckBox>("CheckFTPInteraction");
    onOpen(fetch, [fetch] { fetch->setCaption(localized("Automatic files fetching")); });

    bind(kWebFields, QStringLiteral("http://"));
    bind(kFtpFields, QStringLiteral("ftp://"));
}

void UrlPages::bind(const Fields& fields, const QString& scheme) {
    EditTimersEvents* address = control<EditTimersEvents>(fields.address);
    // Every text change replaces "URL" with the typed address, passed through withoutScheme with
    // this page's scheme.
    on(address, &EditField::TextChange, [this, address, scheme] {
        sheet().actionEdited()->Parameter(kURL, ActionShowURL::withoutScheme(address->text(), scheme));
    });
    EditTimersEvents* login = control<EditTimersEvents>(fields.login);
    on(login, &EditField::TextChange,
       [this, login] { sheet().actionEdited()->Parameter(kUser, login->text()); });
    LineEditField* password = control<LineEditField>(fields.password);
    on(password, &LineEditField::TextChange,
       [this, password] { sheet().actionEdited()->Parameter(kPassword, password->text()); });
    CheckBox* interaction = control<CheckBox>(fields.interaction);
    // The check box's value is stored as "SEND" each time it is clicked.
    on(interaction, &CheckBox::Action,
       [this, interaction] { sheet().actionEdited()->Parameter(kSend, interaction->Value()); });
}

// The address comes in as an argument, not from the action, so that a web action without an
// address can be shown a default; the other three fields are read from the action.
void UrlPages::load(const Fields& fields, const QString& address) {
    const ActionPtr& action = sheet().actionEdited();
    control<EditTimersEvents>(fields.address)->setText(address);
    control<EditTimersEvents>(fields.login)->setText(action->Parameter(kUser).toString());
    control<LineEditField>(fields.password)->setText(action->Parameter(kPassword).toString());
    control<CheckBox>(fields.interaction)->setValue(action->Parameter(kSend).toBool());
}

bool UrlPages::SetAction(const ActionPtr& action) {
    // An action that is not a URL action, or is a mail action, is not this page's: false, and
    // nothing is loaded or shown.
    if (!std::dynamic_pointer_cast<ActionShowURL>(action) || std::dynamic_pointer_cast<ActionURLMail>(action))
        return false;
    const QString address = action->Parameter(kURL).toString();
    // The FTP case is tested first and returns early; any other URL action that got past the first
    // test falls through to the web page.
    if (std::dynamic_pointer_cast<ActionURLFTP>(action)) {
        load(kFtpFields, address);
        sheet().showPage(kFtpPage);
        return true;
    }
    // A web action without an address starts from the test page the preferences name.
    QString shown = address;
    // When there is no application or no preferences, the web page shows an empty address.
    if (shown.isEmpty()) {
        if (SettingsWindowHost* app = SettingsWindowHost::current()) {
            if (const std::shared_ptr<AppPreferences> prefs = app->gAppPref())
                shown = prefs->httpUrl();
        }
    }
    load(kWebFields, shown);
    sheet().showPage(kWebPage);
    return true;
}
