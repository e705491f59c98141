#pragma once

#include "platform/CFBase.h"
#include "platform/CFInvalidReferenceException.h"
#include "platform/CFNumber.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// The Core Foundation-like object layer: reference-counted objects (strings, numbers, Booleans,
// data, URLs, arrays, dictionaries, bundles) reached through 32-bit references (CFTypeRef).
//
// Ownership. A function whose name holds "Create" or "Copy" hands the caller a new reference
// (retain count 1 for a new object) that the caller gives up with CFRelease. A "Get" function
// hands out a reference that the caller does not own: it stays valid while its owner (the
// container, the URL, the bundle, the layer itself) holds it; CFRetain it to keep it longer.
//
// References that are not alive. Every reference argument must name a live object of the kind
// the function works on, unless the argument is marked optional (0 = none). Otherwise the function
// raises CFInvalidReferenceException (a RuntimeException) and changes nothing: this covers 0,
// negative values, values never handed out, references of destroyed objects, objects of another
// kind, and immutable containers given to an editing function. Nothing here crashes on a bad
// reference. Indexes and ranges outside an object raise OutOfBoundsException, a null buffer where
// one is written raises NilObjectException. Refusals of a value (a text that is not a URL, bytes
// that are not in the encoding) are answered by value: 0 or false, as each function says.

// ---- Every object

// Adds one retain and returns ref.
CFTypeRef CFRetain(CFTypeRef ref);
// Gives up one retain; the last one destroys the object and its reference is dead from then on
// (what it held is released in turn). The shared Boolean constants are never destroyed: their count
// stays at 1 or above.
void CFRelease(CFTypeRef ref);
CFIndex CFGetRetainCount(CFTypeRef ref);
CFTypeID CFGetTypeID(CFTypeRef ref);
// Value equality for strings, numbers (across kinds: 1 equals 1.0), Booleans, data, URLs (text and
// base), arrays (pairwise) and dictionaries (same keys, equal values); identity for bundles. Objects
// of different kinds are never equal. Both references must be alive.
bool CFEqual(CFTypeRef a, CFTypeRef b);
// Equal objects have equal hash codes.
CFHashCode CFHash(CFTypeRef ref);

CFTypeID CFStringGetTypeID();
CFTypeID CFURLGetTypeID();
CFTypeID CFDataGetTypeID();
CFTypeID CFBooleanGetTypeID();
CFTypeID CFNumberGetTypeID();
CFTypeID CFArrayGetTypeID();
CFTypeID CFDictionaryGetTypeID();
CFTypeID CFBundleGetTypeID();
CFTypeID CFDateGetTypeID();

// ---- Descriptions (texts for people; their wording is the layer's own)

// A new string naming the kind of the type id ("CFString", "CFArray" ...); 0 for a type id that
// names no kind.
CFTypeRef CFCopyTypeIDDescription(CFTypeID typeID);
// A new string describing the object: a string's text, a number's or Boolean's value, a URL's
// absolute text, a date in UTC, a data object's length and bytes, the elements of an array and
// the pairs of a dictionary (described in turn, nested containers indented), a bundle's folder.
CFTypeRef CFCopyDescription(CFTypeRef ref);

// ---- Strings (UTF-16 code units)

// A new string from zero-terminated bytes in the encoding. 0 when bytes is null, for the invalid
// encoding 0xFFFFFFFF and any encoding other than UTF-8, and when the bytes are not valid in it.
CFTypeRef CFStringCreateWithCString(const char* bytes, CFStringEncoding encoding);
CFTypeRef CFStringCreateWithQString(const QString& text);
// The text of a string (a copy).
QString CFStringGetQString(CFTypeRef string);
// The length in UTF-16 code units: a character outside the Basic Multilingual Plane counts 2.
CFIndex CFStringGetLength(CFTypeRef string);
// Copies the code units of range into buffer (range.length units). OutOfBoundsException when the
// range is not inside the string.
void CFStringGetCharacters(CFTypeRef string, CFRange range, UniChar* buffer);
// The most bytes that length code units can take in the encoding (without the terminating zero);
// kCFNotFound for a negative length or an encoding other than UTF-8.
CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding);
// Writes the text and a terminating zero into buffer of bufferSize bytes. false, with buffer left
// as it was, when buffer is null, too small for text and zero, the encoding is not UTF-8, or the
// text cannot be written in it (a lone surrogate).
bool CFStringGetCString(CFTypeRef string, char* buffer, CFIndex bufferSize, CFStringEncoding encoding);

// ---- Booleans

// The shared constants: the same non-zero reference on every call, not owned by the caller.
CFTypeRef kCFBooleanTrue();
CFTypeRef kCFBooleanFalse();
bool CFBooleanGetValue(CFTypeRef boolean);

// ---- Numbers

CFTypeRef CFNumberCreateInt32(std::int32_t value);
CFTypeRef CFNumberCreateInt64(std::int64_t value);
CFTypeRef CFNumberCreateDouble(double value);
// The kind the number was created with.
CFNumberType CFNumberGetType(CFTypeRef number);
// The value in the kind of *value; false when the conversion loses something (out of range, a
// fraction), with the nearest value stored all the same. NilObjectException for a null value.
bool CFNumberGetValue(CFTypeRef number, std::int32_t* value);
bool CFNumberGetValue(CFTypeRef number, std::int64_t* value);
bool CFNumberGetValue(CFTypeRef number, double* value);

// ---- Data

CFTypeRef CFDataCreate(const QByteArray& bytes);
CFIndex CFDataGetLength(CFTypeRef data);
// Copies range.length bytes from range.location into buffer. OutOfBoundsException when the range
// is not inside the data.
void CFDataGetBytes(CFTypeRef data, CFRange range, std::uint8_t* buffer);

// ---- Dates

CFTypeRef CFDateCreate(CFAbsoluteTime at);
CFAbsoluteTime CFDateGetAbsoluteTime(CFTypeRef date);

// ---- URLs

// A new URL from the text of string, relative to baseURL (optional; dropped when the text is
// absolute). 0 when the text is empty or not a valid URL under strict parsing.
CFTypeRef CFURLCreateWithString(CFTypeRef string, CFTypeRef baseURL);
// The file URL of an absolute POSIX path ("file:///..."; a relative path is taken from the current
// folder), with a trailing slash when isDirectory. 0 for an empty path.
CFTypeRef CFURLCreateWithFileSystemPath(CFTypeRef path, bool isDirectory);
// The URL's text as given (relative to its base, if any): a string owned by the URL.
CFTypeRef CFURLGetString(CFTypeRef url);
// The base URL, owned by the URL; 0 when it has none.
CFTypeRef CFURLGetBaseURL(CFTypeRef url);
// The URL resolved against its base: a new URL without base. For a URL without base, the same
// reference, retained once more for the caller.
CFTypeRef CFURLCopyAbsoluteURL(CFTypeRef url);
// The local POSIX path of the resolved URL, without a trailing slash (but "/"); "" when it is not a
// file URL.
QString CFURLGetLocalPath(CFTypeRef url);

// The error codes of reading a URL's resource.
inline constexpr std::int32_t kCFURLUnknownError = -10;
inline constexpr std::int32_t kCFURLUnknownSchemeError = -11;
inline constexpr std::int32_t kCFURLResourceNotFoundError = -12;
inline constexpr std::int32_t kCFURLResourceAccessViolationError = -13;

// Reads the whole content of the file that the (file) URL names into a new data object for
// *resourceData, owned by the caller. true on success, with 0 in *errorCode; otherwise false,
// *resourceData left as it was, and *errorCode (unless errorCode is null) set to
// kCFURLUnknownSchemeError for a URL that is not a file URL, kCFURLResourceNotFoundError for a
// file that does not exist, kCFURLResourceAccessViolationError for anything but a regular file of
// at most ReadLimit::kDefault bytes and for a file that cannot be read. NilObjectException for a
// null resourceData.
bool CFURLCreateDataAndPropertiesFromResource(CFTypeRef url, CFTypeRef* resourceData,
                                              std::int32_t* errorCode);

// ---- Arrays

// New arrays; each holds a retain on every element. Every element must be alive.
CFTypeRef CFArrayCreate(const std::vector<CFTypeRef>& values);
CFTypeRef CFArrayCreateMutable();
CFTypeRef CFArrayCreateCopy(CFTypeRef array);
CFTypeRef CFArrayCreateMutableCopy(CFTypeRef array);
CFIndex CFArrayGetCount(CFTypeRef array);
// The element, owned by the array. OutOfBoundsException outside 0 ... count - 1.
CFTypeRef CFArrayGetValueAtIndex(CFTypeRef array, CFIndex index);
// Copies the elements of range into values (range.length references, owned by the array).
// OutOfBoundsException when the range is not inside the array.
void CFArrayGetValues(CFTypeRef array, CFRange range, CFTypeRef* values);
// Searches within range for elements equal (CFEqual) to value, a live reference:
// how many there are, the lowest and the highest index of one (kCFNotFound when there is none).
// OutOfBoundsException when the range is not inside the array.
CFIndex CFArrayGetCountOfValue(CFTypeRef array, CFRange range, CFTypeRef value);
CFIndex CFArrayGetFirstIndexOfValue(CFTypeRef array, CFRange range, CFTypeRef value);
CFIndex CFArrayGetLastIndexOfValue(CFTypeRef array, CFRange range, CFTypeRef value);
// The editing functions need a mutable array and a live value; the array retains what it takes
// and releases what it gives up.
void CFArrayAppendValue(CFTypeRef array, CFTypeRef value);
// index 0 ... count; the elements from index on move up by one.
void CFArrayInsertValueAtIndex(CFTypeRef array, CFIndex index, CFTypeRef value);
// index 0 ... count; index count appends.
void CFArraySetValueAtIndex(CFTypeRef array, CFIndex index, CFTypeRef value);
// index 0 ... count - 1.
void CFArrayRemoveValueAtIndex(CFTypeRef array, CFIndex index);
void CFArrayRemoveAllValues(CFTypeRef array);
// Both indexes 0 ... count - 1.
void CFArrayExchangeValuesAtIndices(CFTypeRef array, CFIndex index1, CFIndex index2);
// Appends the elements of otherRange of otherArray (which may be array itself).
// OutOfBoundsException when the range is not inside otherArray.
void CFArrayAppendArray(CFTypeRef array, CFTypeRef otherArray, CFRange otherRange);

// ---- Dictionaries (insertion order; keys compared with CFEqual)

// New dictionaries; each holds a retain on every key and value. OutOfBoundsException when keys and
// values differ in length; a later pair with an equal key replaces the earlier value.
CFTypeRef CFDictionaryCreate(const std::vector<CFTypeRef>& keys, const std::vector<CFTypeRef>& values);
CFTypeRef CFDictionaryCreateMutable();
CFTypeRef CFDictionaryCreateCopy(CFTypeRef dictionary);
CFTypeRef CFDictionaryCreateMutableCopy(CFTypeRef dictionary);
CFIndex CFDictionaryGetCount(CFTypeRef dictionary);
// The value under key, owned by the dictionary; 0 when the key is absent.
CFTypeRef CFDictionaryGetValue(CFTypeRef dictionary, CFTypeRef key);
// true when the key is present; the value goes to *value unless value is null.
bool CFDictionaryGetValueIfPresent(CFTypeRef dictionary, CFTypeRef key, CFTypeRef* value);
bool CFDictionaryContainsKey(CFTypeRef dictionary, CFTypeRef key);
// Keys and values in insertion order, owned by the dictionary; either pointer may be null.
void CFDictionaryGetKeysAndValues(CFTypeRef dictionary, std::vector<CFTypeRef>* keys,
                                  std::vector<CFTypeRef>* values);
// The editing functions need a mutable dictionary and live keys and values. Setting an existing
// key replaces its value and keeps the key object and its place.
void CFDictionarySetValue(CFTypeRef dictionary, CFTypeRef key, CFTypeRef value);
// Nothing happens when the key is absent.
void CFDictionaryRemoveValue(CFTypeRef dictionary, CFTypeRef key);
void CFDictionaryRemoveAllValues(CFTypeRef dictionary);

// ---- Bundles

// The main bundle (Bundle::main()), kept alive by the layer: not owned by the caller, the same
// reference while the main bundle stays the same. 0 when there is no main bundle.
CFTypeRef CFBundleGetMainBundle();
// A new bundle over the folder that the file URL names; 0 when the URL is not a file URL or the
// folder does not exist.
CFTypeRef CFBundleCreate(CFTypeRef url);
// The absolute file URL of the bundle folder, with a trailing slash.
CFTypeRef CFBundleCopyBundleURL(CFTypeRef bundle);
// The Resources and private Frameworks folders as URLs relative to the bundle URL (their base):
// "Resources/" and "Frameworks/".
CFTypeRef CFBundleCopyResourcesDirectoryURL(CFTypeRef bundle);
CFTypeRef CFBundleCopyPrivateFrameworksURL(CFTypeRef bundle);
// The absolute file URL of the resource name.type (just name for an empty or absent type) in
// subfolder (optional), first in the preferred localisation, then in Resources; 0 when there is none.
// type and subfolder are optional strings.
CFTypeRef CFBundleCopyResourceURL(CFTypeRef bundle, CFTypeRef name, CFTypeRef type, CFTypeRef subfolder);
// A new string: the entry for key in the string table, else value, else key itself when value is
// empty (the table's localisation as Bundle::localizedString chooses). key, value and table are
// optional strings (absent counts as ""); an empty key or table gives value.
CFTypeRef CFBundleCopyLocalizedString(CFTypeRef bundle, CFTypeRef key, CFTypeRef value, CFTypeRef table);
// The identifier, a string owned by the bundle; 0 when the bundle has none. (See CFBundle.h for
// where a bundle's information comes from.)
CFTypeRef CFBundleGetIdentifier(CFTypeRef bundle);
// The information keys of the bundle name and of the executable's name: shared string constants,
// the same reference on every call, not owned by the caller.
CFTypeRef kCFBundleNameKey();
CFTypeRef kCFBundleExecutableKey();
// The application's main bundle when its identifier equals the text of identifier (a string): the
// only bundle whose code is loaded. Not owned by the caller; 0 when it does not match.
CFTypeRef CFBundleGetBundleWithIdentifier(CFTypeRef identifier);
// The information dictionary ("Info.plist"), empty when there is none, and the localised
// information ("InfoPlist.strings" of the preferred localisation), empty when there is none: immutable
// dictionaries owned by the bundle.
CFTypeRef CFBundleGetInfoDictionary(CFTypeRef bundle);
CFTypeRef CFBundleGetLocalInfoDictionary(CFTypeRef bundle);
// The value of the information key (a string): the localised value, else the information's; owned
// by the bundle; 0 when the key is absent.
CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFTypeRef bundle, CFTypeRef key);
// The four-character package type and creator codes (most significant byte first) of the
// information's "CFBundlePackageType" and "CFBundleSignature"; a value that is not a text of four
// characters of code 0 ... 255 gives the defaults 'BNDL' and '????'. Either pointer may be null.
void CFBundleGetPackageInfo(CFTypeRef bundle, std::uint32_t* packageType, std::uint32_t* packageCreator);
// The information's "CFBundleDevelopmentRegion", a string owned by the bundle; 0 when absent.
CFTypeRef CFBundleGetDevelopmentRegion(CFTypeRef bundle);
// A new array of the names (strings) of the bundle's localisation folders, in name order; 0 when it
// has none.
CFTypeRef CFBundleCopyBundleLocalizations(CFTypeRef bundle);
// As CFBundleCopyResourceURL, looking in the folder of localization (a string) instead of the
// preferred localisation's.
CFTypeRef CFBundleCopyResourceURLForLocalization(CFTypeRef bundle, CFTypeRef name, CFTypeRef type,
                                                 CFTypeRef subfolder, CFTypeRef localization);
// A new array of the absolute URLs of the resources "*.type" (every resource for an absent or
// empty type) in subfolder (optional), in the preferred localisation and directly in Resources
// (a name found in the localisation hides the same name in Resources), in name order; empty when
// there is none.
CFTypeRef CFBundleCopyResourceURLsOfType(CFTypeRef bundle, CFTypeRef type, CFTypeRef subfolder);
// The same in the folder of localization (a string) instead of the preferred localisation's.
CFTypeRef CFBundleCopyResourceURLsOfTypeForLocalization(CFTypeRef bundle, CFTypeRef type, CFTypeRef subfolder,
                                                        CFTypeRef localization);

// The address of the C function named by functionName (a string) in the bundle's executable, which
// is loaded at the first such question and stays loaded for the life of the process (see
// CFBundle::functionPointer for where the executable is looked for). nullptr when the executable
// or the function is missing.
void* CFBundleGetFunctionPointerForName(CFTypeRef bundle, CFTypeRef functionName);

// ---- User defaults of the application (Qt's application settings, QSettings())

// The domain of the running application: a shared string constant, not owned by the caller. 0 when
// the application has no settings domain: no application object, or an empty application or
// organisation name.
CFTypeRef kCFPreferencesCurrentApplication();
// Stores value (a string, a Boolean or a number) under key (a string) in the domain applicationID,
// which must be kCFPreferencesCurrentApplication(); value 0 removes the key. Values of other kinds
// and other domains are not kept. The settings are written back by Qt in due course.
void CFPreferencesSetAppValue(CFTypeRef key, CFTypeRef value, CFTypeRef applicationID);

// ---- Property lists (the XML form; see CFPropertyListXml.h)

// Mutability of the objects a parse creates. Strings, numbers, data and dates have no mutable
// form here, so "containers and leaves" makes the containers mutable.
inline constexpr CFOptionFlags kCFPropertyListImmutable = 0;
inline constexpr CFOptionFlags kCFPropertyListMutableContainers = 1;
inline constexpr CFOptionFlags kCFPropertyListMutableContainersAndLeaves = 2;

// The root object of the XML property list in the data object: new, owned by the caller. 0 when
// the bytes are not a property list; then *errorString (unless errorString is null) receives a new
// string, owned by the caller, that says why.
CFTypeRef CFPropertyListCreateFromXMLData(CFTypeRef xmlData, CFOptionFlags mutabilityOption,
                                          CFTypeRef* errorString);
// A new data object holding the XML text (UTF-8) of the tree below propertyList; 0 when the tree
// is not a property list (see CFPropertyListXml::write).
CFTypeRef CFPropertyListCreateXMLData(CFTypeRef propertyList);
