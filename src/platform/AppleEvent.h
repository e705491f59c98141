#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

// An event another program sent to the application: its parameters by four-character keyword
// ("----" is the direct parameter) and the reply being built. The application's event hook reads
// the parameters and writes at most one reply value; a reply error tells the sender that the event
// was refused.
class AppleEvent {
public:
    static inline const QString kDirectParameter = QStringLiteral("----");

    void setParameter(const QString& keyword, const QVariant& value) { mParameters.insert(keyword, value); }
    bool hasParameter(const QString& keyword) const { return mParameters.contains(keyword); }

    // The parameter as a 32-bit signed integer or a Boolean; 0 / false when the event has none or
    // it is of another kind.
    std::int32_t IntegerParam(const QString& keyword) const;
    bool BooleanParam(const QString& keyword) const;

    // The reply's one value.
    void ReplyInteger(std::int32_t value) { mReplyInteger = value; }
    const std::optional<std::int32_t>& replyInteger() const { return mReplyInteger; }

    // The reply's error: a number and a text for the sender.
    void ReplyError(std::int32_t number, const QString& message);
    bool hasReplyError() const { return mErrorNumber != 0; }
    std::int32_t errorNumber() const { return mErrorNumber; }
    const QString& errorMessage() const { return mErrorMessage; }

private:
    QHash<QString, QVariant> mParameters;
    std::optional<std::int32_t> mReplyInteger;
    std::int32_t mErrorNumber = 0;
    QString mErrorMessage;
};
