#pragma once

#include "actions/ActionShowURL.h"

// The web kind for FTP addresses: the same parameters, description and download, with "ftp://"
// in place of "http://" (opened with the user's FTP client, or fetched by curl with "SEND").
class ActionURLFTP : public ActionShowURL {
public:
    ActionURLFTP() = default;

    using ActionShowURL::Constructor;
    // The web kind's keys; nothing added.
    void Constructor() override;

protected:
    QString actionName() const override { return QStringLiteral("ShowUrlFTP"); }
    QString urlScheme() const override { return QStringLiteral("ftp://"); }
};
