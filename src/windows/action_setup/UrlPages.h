#pragma once

#include "windows/action_setup/ActionSetupPage.h"

// The web (2) and FTP (3) address pages: the address, a login, a password and the download
// option, each written into the action at every change. The address is stored without the page's
// scheme when it is typed with it; any other scheme stays and the action uses it.
class UrlPages : public ActionSetupPage {
    Q_OBJECT
public:
    explicit UrlPages(ActionSetupWindow& sheet);

    // Web and FTP actions; the mail action, an ActionShowURL too, is the mail page's.
    bool SetAction(const ActionPtr& action) override;

private:
    // The controls of one of the two pages, found by their names.
    struct Fields {
        const char* address;
        const char* login;
        const char* password;
        const char* interaction;
    };
    static const Fields kWebFields;
    static const Fields kFtpFields;

    // Binds one page's fields: the address stored without scheme, the rest as they stand.
    void bind(const Fields& fields, const QString& scheme);
    // Fills one page's fields from the edited action; each setting writes itself back.
    void load(const Fields& fields, const QString& address);
};
