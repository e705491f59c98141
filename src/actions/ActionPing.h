#pragma once

#include "actions/ActionKind.h"

// Sends a few network echo requests to a host when a timer fires: "URL" holds the host, "PACK" the
// number of requests and "TRNG" the seconds between them; ping's report is appended to the log file
// when "LOGF" names one.
//
// ping runs with an argument list ("--" before the host, so no host is read as an option) and its
// run is bounded: a count below 1 is sent as 1, and a run that outlasts the requests by far is
// stopped. ShellEquivalent still shows the command line that does the same through sh. A ping that
// does not succeed (ping missing, no answer, an unknown host) is reported.
//
// "PACK" and "TRNG" read from a file (an action element, a timer's settings) are held to what the
// ping page's sliders offer, kFewestRequests … kMostRequests and kShortestInterval …
// kLongestInterval seconds (the nearest end; what is no number is the default), with a line in the
// system log.
class ActionPing : public ActionKind {
public:
    ActionPing() = default;

    using ActionKind::Constructor;
    // The common keys, then "PACK" 2 and "TRNG" 1.
    void Constructor() override;

    // The element's or the dictionary's values, then "PACK" and "TRNG" brought into range.
    void XmlRead(const XmlNode& element) override;
    using ActionKind::propertiesList;
    void propertiesList(const DictionaryPtr& dict) override;

    static constexpr std::int32_t kFewestRequests = 1;
    static constexpr std::int32_t kMostRequests = 10;
    static constexpr std::int32_t kShortestInterval = 1;
    static constexpr std::int32_t kLongestInterval = 10;

    // Invalid: the failure report and nothing else; otherwise ping, waited for.
    void Execute() override;
    // "" when invalid; "ping ", "-c N" when "PACK" > 0, " -i T" when "TRNG" > 0, the host, and
    // " >> " with the log file between double quotes when "LOGF" is set.
    QString ShellEquivalent() override;
    // "" without a host; otherwise the localised kind name with the quoted host.
    QString ActionDescription() override;
    // "URL" holds more than white space.
    bool IsValid() override;
    bool HasGUI() override { return true; }

protected:
    QString actionName() const override { return QStringLiteral("ActionPing"); }

private:
    QString host() const;
    // "PACK" and "TRNG" as numbers, whatever type they are stored as; 0 on any failure.
    std::int32_t count() const;
    std::int32_t interval() const;
    // Replaces a stored "PACK" or "TRNG" outside the sliders' range.
    void bringRequestsIntoRange();
};
