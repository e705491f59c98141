#pragma once

#include "macsys/AuthorizationService.h"

#include "platform/RuntimeException.h"

#include <QStringList>

// An authorization for tests: records every right asked for and gives the answer a test sets;
// with `fails` it raises a RuntimeException as an interrupted request would.
class RecordingAuthorizationService final : public AuthorizationService {
public:
    std::int32_t authorize(const QString& rightName) override {
        rights << rightName;
        if (fails)
            throw RuntimeException(QStringLiteral("authorization interrupted"));
        return answer;
    }

    QStringList rights;
    std::int32_t answer = kGranted;
    bool fails = false;
};
