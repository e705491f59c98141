/*
 * Holds the application's file types in one function-local static record, which _Initialize fills.
 * Each entry gets a name, an extension list, a Mac type and a creator, all converted from Latin-1.
 * The accessors return the record's entries as they stand, so they give null until _Initialize has
 * run. Calling _Initialize again replaces every entry with a new object.
 */
#include "app/FileTypes.h"

namespace FileTypes {
namespace {
// The module's types, nil until _Initialize has run; they live until the program ends.
struct Types {
    FileTypePtr pText;
    FileTypePtr pDocumentAppleScript;
    FileTypePtr pAudioBasic;
    FileTypePtr pAudioAiff;
    FileTypePtr pAudiofile;
    FileTypePtr pAudioXMpeg3;
    FileTypePtr pAudioXMp3;
    FileTypePtr pTimerDocument;
    FileTypePtr pApplicationITunes;
    FileTypePtr pSpecialApplication;
    FileTypePtr pDocumentAutomator;
};

Types& types() {
    // Built on first call, so the record exists whichever of _Initialize or an accessor runs
    // first.
    static Types module;
    return module;
}

void build(FileTypePtr& property, const char* name, const char* extensions, const char* macType,
           const char* macCreator) {
    // Overwrites property with a new FileType. Extensions are one semicolon-separated string, e.g.
    // ".aiff;.aif;.aifc;.cdda" lists four extensions.
    property = std::make_shared<FileType>();
    property->Name = QString::fromLatin1(name);
    property->Extensions = QString::fromLatin1(extensions);
    property->MacType = QString::fromLatin1(macType);
    property->MacCreator = QString::fromLatin1(macCreator);
    (void)property->toText();
}
} // namespace

void _Initialize() {
    Types& t = types();
    build(t.pText, "Text", "", "TEXT", "ttxt");
    build(t.pDocumentAppleScript, "document/appleScript", ".scpt", "ToyS", "osas");
    build(t.pAudioBasic, "audio/basic", ".ul;.au;.snd;.ulw", "ULAW", "????");
    build(t.pAudioAiff, "audio/aiff", ".aiff;.aif;.aifc;.cdda", "AIFF", "????");
    // The sound files the other audio types leave out that the sound player plays here.
    build(t.pAudiofile, "audiofile", ".ogg;.oga;.wav;.flac", "sfil", "????");
    // audio/x-mpeg3 and audio/x-mp3 share the same extension list and differ only in their Mac
    // type.
    build(t.pAudioXMpeg3, "audio/x-mpeg3", ".mp3;.swa", "MPG3", "????");
    // Four characters: the code ends in a blank.
    build(t.pAudioXMp3, "audio/x-mp3", ".mp3;.swa", "Mp3 ", "????");
    build(t.pTimerDocument, "Timer/Document", ".tmr", "TMRd", "TMRA");
    build(t.pApplicationITunes, "application/iTunes", "", "APPL", "hook");
    build(t.pSpecialApplication, "special/application", ".app", "APPL", "????");
    build(t.pDocumentAutomator, "document/automator", ".workflow", "????", "????");
}

FileTypePtr DocumentAppleScript() {
    return types().pDocumentAppleScript;
}

FileTypePtr TimerDocument() {
    return types().pTimerDocument;
}

FileTypePtr SpecialApplication() {
    return types().pSpecialApplication;
}

FileTypePtr DocumentAutomator() {
    return types().pDocumentAutomator;
}

} // namespace FileTypes
