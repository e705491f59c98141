/*
 * Parses a release feed with a streaming XML reader, counting element depth by hand so that only
 * the channel directly under the rss root, its items and its link, and the items' direct children
 * are read. Each item takes its versions from release-namespace attributes of its enclosure or
 * from release-namespace child elements, and the first non-empty value of each kind wins. Items
 * with no version are dropped. Once the whole document has read without error, each kept item gets
 * its own http(s) link or else the channel's, and newest picks the highest version by
 * VersionNumber::compare.
 */
#include "frameworks/updatecheck/Appcast.h"

#include "frameworks/updatecheck/VersionNumber.h"

#include <QXmlStreamReader>

namespace UpdateCheck {

namespace {
const QString kShortVersion = QStringLiteral("shortVersionString");
const QString kVersion = QStringLiteral("version");

// Accepts only an http or https address with a host, comparing the scheme case-insensitively;
// relative or malformed text yields an empty QUrl, which stands for no page.
QUrl webPage(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QStringLiteral("https") || scheme == QStringLiteral("http")) &&
                   !url.host().isEmpty()
               ? url
               : QUrl();
}

// The versions an item gives, the short (human) form preferred.
struct ItemVersions {
    QString shortVersion;
    QString version;
    QString preferred() const { return shortVersion.isEmpty() ? version : shortVersion; }
};
} // namespace

std::optional<Appcast> Appcast::parse(const QByteArray& bytes, QString* error) {
    const auto fail = [error](const QString& reason) -> std::optional<Appcast> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    QXmlStreamReader reader(bytes);
    if (!reader.readNextStartElement())
        return fail(reader.hasError() ? reader.errorString() : QStringLiteral("the feed is empty"));
    if (reader.name() != QStringLiteral("rss"))
        return fail(QStringLiteral("the feed is no RSS document"));

    Appcast appcast;
    QUrl channelLink;
    std::vector<std::pair<ItemVersions, QUrl>> found;
    // The rss root counts as depth 1, so channel is at 2, item and the channel's link at 3, and an
    // item's children at 4. Other elements at any depth raise and lower the count through the
    // normal start and end branches.
    int depth = 1;
    bool inChannel = false;
    bool inItem = false;
    ItemVersions versions;
    QUrl itemLink;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const bool release = reader.namespaceUri() == kReleaseNamespace;
            if (depth == 2 && reader.name() == QStringLiteral("channel") && reader.namespaceUri().isEmpty()) {
                inChannel = true;
            } else if (inChannel && depth == 3 && reader.name() == QStringLiteral("item") &&
                       reader.namespaceUri().isEmpty()) {
                inItem = true;
                // Reset for every item, so an earlier item's versions or link never carry into the
                // next one.
                versions = ItemVersions();
                itemLink = QUrl();
            } else if (inChannel && !inItem && depth == 3 && reader.name() == QStringLiteral("link") &&
                       reader.namespaceUri().isEmpty()) {
                // readElementText also consumes the end tag, which the EndElement branch then
                // never sees, so depth is undone here. Each channel link overwrites the previous
                // one, even with an empty result.
                channelLink = webPage(reader.readElementText(QXmlStreamReader::SkipChildElements));
                --depth;
            } else if (inItem && depth == 4 && reader.name() == QStringLiteral("link") &&
                       reader.namespaceUri().isEmpty()) {
                itemLink = webPage(reader.readElementText(QXmlStreamReader::SkipChildElements));
                --depth;
            } else if (inItem && depth == 4 && reader.name() == QStringLiteral("enclosure")) {
                const QXmlStreamAttributes attributes = reader.attributes();
                if (versions.shortVersion.isEmpty())
                    versions.shortVersion =
                        attributes.value(kReleaseNamespace, kShortVersion).toString().trimmed();
                if (versions.version.isEmpty())
                    versions.version = attributes.value(kReleaseNamespace, kVersion).toString().trimmed();
            } else if (inItem && depth == 4 && release &&
                       (reader.name() == kShortVersion || reader.name() == kVersion)) {
                const bool isShort = reader.name() == kShortVersion;
                const QString text = reader.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
                --depth;
                QString& target = isShort ? versions.shortVersion : versions.version;
                // Text is trimmed first, so whitespace-only text leaves the target empty and open
                // to a later source.
                if (target.isEmpty())
                    target = text;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // An end tag met at depth 3 inside an item closes that item, because depth is lowered
            // only after this check. For example, an item whose enclosure carries no version
            // attributes is skipped.
            if (inItem && depth == 3) {
                inItem = false;
                if (!versions.preferred().isEmpty())
                    found.emplace_back(versions, itemLink);
            } else if (inChannel && depth == 2) {
                inChannel = false;
            }
            --depth;
        }
    }
    // A malformed document fails as a whole, even when items were collected before the error.
    if (reader.hasError())
        return fail(reader.errorString());
    // Links are resolved only now because the channel's link may come after its items in the
    // document.
    for (const auto& [itemVersions, link] : found)
        appcast.mItems.push_back(Item{itemVersions.preferred(), link.isEmpty() ? channelLink : link});
    if (appcast.mItems.empty())
        return fail(QStringLiteral("the feed lists no version"));
    return appcast;
}

// parse returns no Appcast with an empty item list, so front() has an element. Only a strictly
// higher version replaces best, so among "1.2" and "1.2.0" the one listed first wins.
const Appcast::Item& Appcast::newest() const {
    const Item* best = &mItems.front();
    for (const Item& item : mItems)
        if (VersionNumber::compare(item.version, best->version) > 0)
            best = &item;
    return *best;
}

} // namespace UpdateCheck
