// Property lists of the object layer, immutable and mutable: read, written back and read again.
#include "FuzzEnvironment.h"

#include "platform/CoreFoundation.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzEnvironment::prepare(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CFTypeRef bytes = CFDataCreate(FuzzEnvironment::bytes(data, size));
    // Each input is parsed twice, once per mutability option, so both container kinds go through
    // the reader, the writer and the second read.
    for (const CFOptionFlags option : {kCFPropertyListImmutable, kCFPropertyListMutableContainers}) {
        CFTypeRef error = 0;
        const CFTypeRef root = CFPropertyListCreateFromXMLData(bytes, option, &error);
        // The error object is released whenever one is set, whether or not a root came back.
        if (error)
            CFRelease(error);
        if (!root)
            continue;
        if (const CFTypeRef written = CFPropertyListCreateXMLData(root)) {
            // The second read passes no error pointer, because only whether it gives a root
            // matters.
            const CFTypeRef again = CFPropertyListCreateFromXMLData(written, option, nullptr);
            if (again)
                CFRelease(again);
            CFRelease(written);
        }
        CFRelease(root);
    }
    CFRelease(bytes);
    FuzzEnvironment::afterInput();
    return 0;
}
