// Timer documents (packages): the input is cut at each "\n====\n" into the files of a package, in
// this order: the window status, the event log, a timer's settings, the previous format's status
// and log. The package is opened and saved elsewhere.
#include "FuzzEnvironment.h"

#include "storage/AppDocument.h"

#include <exception>
#include <filesystem>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzEnvironment::prepare(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const char* const kNames[] = {"WDInfo.plist", "Info.rtf", "CountDown.xml", "WDInfo.xml", "Info"};
    const fs::path scratch = FuzzEnvironment::scratchPath().toStdString();
    const fs::path package = scratch / "fuzz.tmr";
    std::error_code ignored;
    fs::remove_all(package, ignored);
    fs::remove_all(scratch / "saved.tmr", ignored);
    fs::create_directories(package, ignored);

    const QByteArray separator = "\n====\n";
    QByteArray rest = FuzzEnvironment::bytes(data, size);
    for (const char* name : kNames) {
        const qsizetype end = rest.indexOf(separator);
        const QByteArray part = end < 0 ? rest : rest.left(end);
        if (!part.isEmpty())
            FolderItem(package / name).writeAll(part);
        if (end < 0)
            break;
        rest = rest.mid(end + separator.size());
    }
    try {
        const auto document = NewObject<AppDocument>(std::make_shared<FolderItem>(package));
        document->eventsLog();
        document->timersSettings();
        if (document->file())
            document->store(Variant(std::make_shared<FolderItem>(scratch / "saved.tmr")));
    } catch (const std::exception&) {
    }
    FuzzEnvironment::afterInput();
    return 0;
}
