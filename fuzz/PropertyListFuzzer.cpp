// Property lists of the value layer: read, written back and read again; the same file as a timer
// window's status, loaded and stored.
#include "FuzzEnvironment.h"

#include "foundation/BaseXmlPlistParser.h"
#include "storage/TimerWindowStatus.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzEnvironment::prepare(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FolderItemPtr file =
        FuzzEnvironment::scratchFile(QStringLiteral("read.plist"), FuzzEnvironment::bytes(data, size));
    const auto parser = NewObject<BaseXmlPlistParser>(file);
    if (parser->isValid()) {
        const FolderItemPtr out = FolderItem::fromPath(FuzzEnvironment::scratchPath() + "/written.plist");
        if (parser->write(out))
            NewObject<BaseXmlPlistParser>(out);
    }
    const auto status = NewObject<TimerWindowStatus>(file);
    status->title();
    status->left();
    status->nextLogSendDate();
    status->hasValidWindowBounds();
    status->store(FolderItem::fromPath(FuzzEnvironment::scratchPath() + "/status.plist"));
    FuzzEnvironment::afterInput();
    return 0;
}
