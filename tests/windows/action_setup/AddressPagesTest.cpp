/*
 * Drives the web, FTP and mail pages of the action setup sheet through real key and click events.
 * It checks what each page shows when it opens and what it writes into the action's parameters.
 * AddressPage rows name the action kind, the page index the sheet must show and the object names
 * of the page's fields, so one test body runs for both web and FTP. Each test passes openSheet a
 * lambda that runs while the sheet is open. Expectations placed after openSheet read the action
 * once the sheet has gone, which shows that values are written as fields change and not only on
 * closing.
 */
#include "windows/action_setup/ActionSetupFixture.h"

#include "controls/EditTimersEvents.h"
#include "gui/CheckBox.h"
#include "gui/GroupBox.h"
#include "gui/LineEditField.h"
#include "gui/RadioButton.h"
#include "gui/RadioGroup.h"
#include "storage/AppPreferences.h"

namespace {

class AddressPagesTest : public ActionSetupFixture {
protected:
    // Looks the control up once as a plain widget and reads its text when it is an EditField; any
    // other control is taken as a LineEditField, so the name must belong to one of those two
    // types.
    static QString text(ActionSetupWindow& sheet, const char* name) {
        QWidget* field = control<QWidget>(sheet, name);
        if (auto* edit = qobject_cast<EditField*>(field))
            return edit->text();
        return control<LineEditField>(sheet, name)->text();
    }
    // Replaces the field's text as a user does: select all, then type.
    static void retype(QWidget* field, const QString& typed) {
        // Focus must come first so the key events reach this field; Ctrl+A then Backspace empties
        // it, so an empty typed string leaves the field blank.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, typed);
    }
};

// One row per address page: the action kind to create, the page index the sheet should show, and
// the object names of the address, login and password fields and of the option check box.
struct AddressPage {
    const char* kind;
    int page;
    const char* address;
    const char* login;
    const char* password;
    const char* box;
};
// Web is page 2 and FTP page 3; the first test uses the page number to tell which scheme is
// stripped.
const AddressPage kWeb{"ShowUrlHTTP",         2, "EditHTTPAddress", "EditHTTPLogin", "EditHTTPPassword",
                       "CheckHTTPInteraction"};
const AddressPage kFtp{"ShowUrlFTP",         3, "EditFTPAddress", "EditFTPLogin", "EditFTPPassword",
                       "CheckFTPInteraction"};

TEST_F(AddressPagesTest, WebAndFtpActionsLoadTheirFieldsAndStoreThemBackAtOnce) {
    // Every parameter is set before the sheet opens, so the test sees what loading shows; the URL
    // carries a second scheme inside its query to show that only the leading one counts.
    for (const AddressPage& p : {kWeb, kFtp}) {
        SCOPED_TRACE(p.kind);
        const ActionPtr action = newAction(p.kind);
        action->Parameter("URL", QString("HTTP://example.org/a?b=http://c"));
        action->Parameter("USER", QString(" ann "));
        action->Parameter("PASS", QString("p\"w"));
        // As a timer file gives it back: a text.
        action->Parameter("SEND", QString("True"));
        openSheet(action, [&](ActionSetupWindow& sheet) {
            EXPECT_EQ(sheet.pageShown(), p.page);
            EXPECT_EQ(text(sheet, p.address), "HTTP://example.org/a?b=http://c");
            EXPECT_EQ(text(sheet, p.login), " ann ");
            EXPECT_EQ(text(sheet, p.password), "p\"w");
            // The password field must mask its echo while still holding the plain text that was
            // loaded.
            EXPECT_EQ(control<LineEditField>(sheet, p.password)->echoMode(), QLineEdit::Password);
            // The text True loads as a ticked box.
            EXPECT_TRUE(control<CheckBox>(sheet, p.box)->Value());
        });
        // The web page takes its scheme off the front; the FTP page has another one.
        EXPECT_EQ(action->Parameter("URL").toString(),
                  p.page == 2 ? "example.org/a?b=http://c" : "HTTP://example.org/a?b=http://c");
        // Blanks around the login survive the round trip; nothing is trimmed.
        EXPECT_EQ(action->Parameter("USER").toString(), " ann ");
        // After the sheet has been open, SEND holds Variant(true) in place of the text it started
        // with.
        EXPECT_EQ(action->Parameter("SEND"), Variant(true));
    }
}

TEST_F(AddressPagesTest, AnAddressIsStoredWithoutTheSchemeOfItsPageAtItsStart) {
    // Each case types into a fresh action and checks the stored URL at once, while the sheet is
    // still open. Only the page's own scheme is removed, matched without regard to case and only
    // at the very start. https or ftp on the web page, http on the FTP page, a scheme inside the
    // query and a leading blank all leave the text unchanged.
    const struct {
        AddressPage page;
        QString typed, stored;
    } cases[] = {
        {kWeb, "http://example.org", "example.org"},
        {kWeb, "HTTP://Example.org/x", "Example.org/x"},
        {kWeb, "https://example.org", "https://example.org"},
        {kWeb, "ftp://files.org", "ftp://files.org"},
        {kWeb, "example.org/?next=http://a.b", "example.org/?next=http://a.b"},
        {kWeb, " example.org ", " example.org "},
        {kFtp, "ftp://files.org/pub", "files.org/pub"},
        {kFtp, "http://example.org", "http://example.org"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const ActionPtr action = newAction(c.page.kind);
        openSheet(action, [&](ActionSetupWindow& sheet) {
            retype(control<QWidget>(sheet, c.page.address), c.typed);
            // The field itself keeps what was typed, scheme included; only the stored parameter
            // loses it.
            EXPECT_EQ(text(sheet, c.page.address), c.typed);
            EXPECT_EQ(action->Parameter("URL").toString(), c.stored);
        });
    }
}

TEST_F(AddressPagesTest, LoginPasswordAndDownloadOptionAreWrittenAsTheyChange) {
    for (const AddressPage& p : {kWeb, kFtp}) {
        SCOPED_TRACE(p.kind);
        const ActionPtr action = newAction(p.kind);
        openSheet(action, [&](ActionSetupWindow& sheet) {
            // A new action starts with the option unticked.
            EXPECT_FALSE(control<CheckBox>(sheet, p.box)->Value());
            // Each typed character is written at once, so the full login is stored before the next
            // step.
            QTest::keyClicks(control<QWidget>(sheet, p.login), "ann");
            EXPECT_EQ(action->Parameter("USER").toString(), "ann");
            QTest::keyClicks(control<QWidget>(sheet, p.password), "s3cret");
            EXPECT_EQ(action->Parameter("PASS").toString(), "s3cret");
            // The option toggles SEND both ways, and each click stores a boolean.
            click(control<CheckBox>(sheet, p.box));
            EXPECT_EQ(action->Parameter("SEND"), Variant(true));
            // The login fields stay usable whatever the option.
            EXPECT_TRUE(control<QWidget>(sheet, p.login)->isEnabled());
            EXPECT_TRUE(control<QWidget>(sheet, p.password)->isEnabled());
            click(control<CheckBox>(sheet, p.box));
            EXPECT_EQ(action->Parameter("SEND"), Variant(false));
        });
    }
}

TEST_F(AddressPagesTest, AnEmptyWebAddressStartsFromThePreferencesTestPageOnlyOnce) {
    // The preference is set before the sheet opens, because an empty web address takes its first
    // value from it when the page loads.
    app->gAppPref->httpUrl(QStringLiteral("http://www.example.org/timer/test.html"));
    const ActionPtr web = newAction("ShowUrlHTTP");
    openSheet(web, [&](ActionSetupWindow& sheet) {
        EXPECT_EQ(text(sheet, "EditHTTPAddress"), "http://www.example.org/timer/test.html");
        EXPECT_EQ(web->Parameter("URL").toString(), "www.example.org/timer/test.html");
        // Clearing the field afterwards stores an empty URL and the preference is not put back.
        retype(control<QWidget>(sheet, "EditHTTPAddress"), QString());
        EXPECT_EQ(web->Parameter("URL").toString(), "");
    });
    const ActionPtr ftp = newAction("ShowUrlFTP");
    // The FTP page takes nothing from that preference; its address stays empty in the field and,
    // once the sheet has gone, in the action.
    openSheet(ftp, [&](ActionSetupWindow& sheet) { EXPECT_EQ(text(sheet, "EditFTPAddress"), ""); });
    EXPECT_EQ(ftp->Parameter("URL").toString(), "");
}

TEST_F(AddressPagesTest, CaptionsComeFromTheStringTables) {
    openSheet(newAction("ShowUrlHTTP"), [&](ActionSetupWindow& sheet) {
        // Captions are compared with the English texts. Controls of other pages are found on a
        // sheet opened for a web action.
        EXPECT_EQ(control<GroupBox>(sheet, "GroupBox1")->Caption(), "Options");
        EXPECT_EQ(control<CheckBox>(sheet, "CheckHTTPInteraction")->Caption(), "Download page source");
        EXPECT_EQ(control<CheckBox>(sheet, "CheckFTPInteraction")->Caption(), "Automatic files fetching");
        EXPECT_EQ(control<RadioButton>(sheet, "RadioMailSend_1")->Caption(),
                  "Just compose the email in your email client");
    });
}

TEST_F(AddressPagesTest, MailActionsLoadTheirSendChoiceAndStoreItAsABoolean) {
    // Each case gives the SEND value as loaded, the radio index the sheet should select, and the
    // boolean it should store. A real true and the text true both select member 0; false and an
    // absent key both select member 1.
    const struct {
        Variant send;
        int selected;
        bool stored;
    } cases[] = {{Variant(true), 0, true},
                 {Variant(QString("true")), 0, true},
                 {Variant(false), 1, false},
                 {Variant(), 1, false}};
    for (const auto& c : cases) {
        const ActionPtr action = newAction("ShowUrlMAIL");
        action->Parameter("URL", QString("mailto:ann@example.org"));
        action->Parameter("SUBJ", QString("Tea \"now\""));
        action->Parameter("BODY", QString("line 1\nline 2"));
        // The mail page has no login, and USER must come through unchanged.
        action->Parameter("USER", QString("kept"));
        // A nil Variant in the table means no key at all, so the key is removed from the action's
        // properties rather than set.
        if (c.send.kind() == VariantKind::Nil)
            action->propertiesList()->remove("SEND");
        else
            action->Parameter("SEND", c.send);
        openSheet(action, [&](ActionSetupWindow& sheet) {
            // Mail is page 4.
            EXPECT_EQ(sheet.pageShown(), 4);
            EXPECT_EQ(text(sheet, "EditMailAddress"), "mailto:ann@example.org");
            EXPECT_EQ(text(sheet, "EditMailSubject"), "Tea \"now\"");
            EXPECT_EQ(text(sheet, "EditMailBody"), "line 1\nline 2");
            EXPECT_EQ(sheet.radioGroup("RadioMailSend")->selectedIndex(), c.selected);
        });
        // The field showed the mailto: prefix, but loading stores the address without it.
        EXPECT_EQ(action->Parameter("URL").toString(), "ann@example.org");
        EXPECT_EQ(action->Parameter("BODY").toString(), "line 1\nline 2");
        EXPECT_EQ(action->Parameter("SEND"), Variant(c.stored));
        EXPECT_EQ(action->Parameter("USER").toString(), "kept");
    }
}

TEST_F(AddressPagesTest, MailFieldsAndChoiceAreWrittenAsTheyChange) {
    const ActionPtr action = newAction("ShowUrlMAIL");
    openSheet(action, [&](ActionSetupWindow& sheet) {
        EXPECT_EQ(text(sheet, "EditMailAddress"), "");
        // Prefix removal ignores case and applies only at the very start: a mailto: inside the
        // query or after a leading blank stays as typed.
        for (const auto& [typed, stored] :
             {std::pair<QString, QString>{"MAILTO:ann@example.org", "ann@example.org"},
              {"ann@example.org?cc=mailto:bob", "ann@example.org?cc=mailto:bob"},
              {" mailto:ann@x ", " mailto:ann@x "}}) {
            retype(control<QWidget>(sheet, "EditMailAddress"), typed);
            EXPECT_EQ(action->Parameter("URL").toString(), stored);
        }
        QTest::keyClicks(control<QWidget>(sheet, "EditMailSubject"), "It's 5 o'clock");
        EXPECT_EQ(action->Parameter("SUBJ").toString(), "It's 5 o'clock");
        QWidget* body = control<QWidget>(sheet, "EditMailBody");
        QTest::keyClicks(body, "Hi");
        // Return in the body inserts a line break, stored as \n.
        QTest::keyClick(body, Qt::Key_Return);
        QTest::keyClicks(body, "there");
        EXPECT_EQ(action->Parameter("BODY").toString(), "Hi\nthere");
        // Member 0 stores true and member 1 stores false.
        click(sheet.radioGroup("RadioMailSend")->member(0));
        EXPECT_EQ(action->Parameter("SEND"), Variant(true));
        click(sheet.radioGroup("RadioMailSend")->member(1));
        EXPECT_EQ(action->Parameter("SEND"), Variant(false));
    });
    // The mail page never writes USER, so a new action still has it empty after the sheet closes.
    EXPECT_EQ(action->Parameter("USER").toString(), "");
}

} // namespace
