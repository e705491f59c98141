// String tables (".strings"): parsed, and every key the input names looked up.
#include "FuzzEnvironment.h"

#include "platform/StringsTable.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzEnvironment::prepare(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QString message;
    const std::optional<StringsTable> table =
        StringsTable::parse(FuzzEnvironment::bytes(data, size), &message);
    if (table) {
        table->value(QStringLiteral("Stopwatch"));
        table->value(QString::fromUtf8(FuzzEnvironment::bytes(data, size < 16 ? size : 16)));
    }
    return 0;
}
