#pragma once

#include <QString>
#include <memory>

// The two preferences that govern the periodic mail of a window's event log, as the timer manager
// reads them. The application's preference store installs itself here; until then (and in tests
// that install nothing) the defaults apply: no log mail, one day apart.
class MailLogSettings {
public:
    // The preference keys under which the store keeps the two settings.
    static inline const QString kSendKey = QStringLiteral("sendEvtLog");
    static inline const QString kRateKey = QStringLiteral("sendEvtLogRate");
    static constexpr bool kDefaultSend = false;
    static constexpr double kDefaultRate = 86400.0;

    virtual ~MailLogSettings() = default;

    // Mail the event log periodically.
    virtual bool eventLogSend() const { return kDefaultSend; }
    // Seconds between two log mails.
    virtual double eventLogSendRate() const { return kDefaultRate; }

    // The settings in use; the defaults unless others were installed.
    static const MailLogSettings& current();
    // Installs settings; nullptr goes back to the defaults.
    static void setCurrent(std::shared_ptr<const MailLogSettings> settings);
};
