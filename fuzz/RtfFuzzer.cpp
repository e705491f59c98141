// RTF text (the event log of a timer document, a styled file loaded into a log field): read into a
// styled text, and what was read written again and read back.
#include "FuzzEnvironment.h"

#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QTextDocument>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzEnvironment::prepare(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QTextDocument document;
    RtfReader reader;
    if (reader.read(FuzzEnvironment::bytes(data, size), document)) {
        const QString written = RtfWriter::write(document);
        QTextDocument again;
        RtfReader second;
        if (!second.read(written, again))
            __builtin_trap(); // what we write we must read
    }
    return 0;
}
