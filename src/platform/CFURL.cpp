/*
 * Builds URL objects from text or a string object, holding retains on the string and an optional
 * base. It compares and resolves URLs by following base references through the registry.
 */
#include "platform/CFURL.h"

#include "platform/CFRegistry.h"
#include "platform/CFString.h"

#include <QHash>
#include <memory>

CFURL::CFURL(CFTypeRef string, QString text, CFTypeRef base)
    : mString(string), mText(std::move(text)), mBase(base) {}

CFURL::~CFURL() {
    CFRegistry::releaseIfAlive(mString);
    if (mBase)
        CFRegistry::releaseIfAlive(mBase);
}

bool CFURL::isValidText(const QString& text) {
    return !text.isEmpty() && QUrl(text, QUrl::StrictMode).isValid();
}

CFTypeRef CFURL::create(const QString& text, CFTypeRef base) {
    if (!isValidText(text))
        return 0;
    const CFTypeRef string = CFString::create(text);
    const CFTypeRef url = createWithString(string, base);
    // The URL took its own retain on the string, so the retain from CFString::create is given back
    // here.
    CFRegistry::release(string);
    return url;
}

CFTypeRef CFURL::createWithString(CFTypeRef string, CFTypeRef base) {
    const QString text = CFRegistry::get<CFString>(string)->text();
    // The base is checked before the text, so a dead or non-URL base raises even when the text is
    // invalid.
    if (base)
        CFRegistry::get<CFURL>(base);
    if (!isValidText(text))
        return 0;
    // An absolute text needs no base; keeping one would only make equal URLs unequal.
    if (!QUrl(text, QUrl::StrictMode).isRelative())
        base = 0;
    // The retains come after the checks that return 0 or raise, so those exits leave no count
    // raised.
    CFRegistry::retain(string);
    if (base)
        CFRegistry::retain(base);
    return CFRegistry::add(std::make_shared<CFURL>(string, text, base));
}

QUrl CFURL::absoluteUrl() const {
    const QUrl url(mText, QUrl::StrictMode);
    // A base that has died or is not a URL is skipped, and the text resolves alone.
    if (const std::shared_ptr<CFObject> base = CFRegistry::find(mBase); base && base->typeID() == kTypeID)
        return static_cast<const CFURL&>(*base).absoluteUrl().resolved(url);
    return url;
}

bool CFURL::equals(const CFObject& other) const {
    const auto& url = static_cast<const CFURL&>(other);
    if (mText != url.mText)
        return false;
    // When exactly one side has a base, the two differ; when neither has one, they are equal.
    if (!mBase || !url.mBase)
        return mBase == url.mBase;
    return equalReferences(mBase, url.mBase);
}

CFHashCode CFURL::hash() const {
    return qHash(mText);
}
