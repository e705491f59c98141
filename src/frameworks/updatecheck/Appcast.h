#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>
#include <vector>

namespace UpdateCheck {

// The feed of released versions: an RSS 2.0 document whose channel lists one item per release,
// each with its version (the "shortVersionString" or "version" of the release namespace, as an
// attribute of the item's enclosure or as an element of the item) and the web page about it
// (the item's link, else the channel's).
class Appcast {
public:
    static inline const QString kReleaseNamespace =
        QStringLiteral("http://www.andymatuschak.org/xml-namespaces/sparkle");

    struct Item {
        QString version;
        // Empty when the feed names no http(s) page.
        QUrl link;
    };

    // The feed in bytes; nothing (with the reason in *error) when they are no RSS document or list
    // no item with a version.
    static std::optional<Appcast> parse(const QByteArray& bytes, QString* error);

    const std::vector<Item>& items() const { return mItems; }
    // The item with the highest version (the first of equals).
    const Item& newest() const;

private:
    std::vector<Item> mItems;
};

} // namespace UpdateCheck
