// The element form of actions, combined actions included: an action file's root element names the
// kind; the action reads it, describes itself, is copied and written back. Nothing is executed.
#include "FuzzEnvironment.h"

#include "platform/XmlDocument.h"
#include "timers/ActionFactory.h"

#include <exception>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzEnvironment::prepare(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        XmlDocument document;
        document.loadBytes(FuzzEnvironment::bytes(data, size));
        for (XmlNode element = document.documentElement(); !element.isNull();
             element = element.firstChild()) {
            if (element.type() != XmlNodeType::Element)
                break;
            const ActionPtr action = ActionFactory::NewAction(element.attribute(QStringLiteral("NAME")));
            if (!action)
                continue;
            action->XmlRead(element);
            action->ActionDescription();
            action->ActionTime();
            action->ActionDate();
            action->IsValid();
            const ActionPtr copy = ActionFactory::NewActionCopy(action);
            XmlDocument out;
            action->XmlWrite(&out, out.appendElement(QStringLiteral("ACTION")));
            out.toString();
            break;
        }
    } catch (const std::exception&) {
        // Refused documents and read failures raise; the program catches them the same way.
    }
    FuzzEnvironment::afterInput();
    return 0;
}
