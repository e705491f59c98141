/*
 * Tests XmlDocument and its XmlNode handles. It covers building a tree, serializing it with
 * two-space indentation, and walking it back through child, sibling and parent links. It also
 * covers the rules for attributes, names and characters, and where a node may be appended. Loading
 * is checked for whitespace handling, comments, declared encodings, error positions, and leaving
 * the document untouched when a load fails. Handles share their document and keep it alive. A file
 * fixture checks saving, owner-only permissions, load errors, and that a failed save keeps the
 * previous file.
 */
#include "platform/XmlDocument.h"
#include "platform/FolderItem.h"
#include "platform/RuntimeException.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
// Loads text that should be malformed, checks that the error number is NotWellFormed, and returns
// the message so callers can check its position. A load that succeeds is recorded as a failure and
// yields an empty message.
QString loadError(const QString& text) {
    XmlDocument document;
    try {
        document.loadXml(text);
    } catch (const XmlException& e) {
        EXPECT_EQ(e.errorNumber(), XmlException::NotWellFormed) << text.toStdString();
        return e.message();
    }
    ADD_FAILURE() << "loaded: " << text.toStdString();
    return {};
}

// Round-trips through the serialized text as UTF-8 bytes, so tests see what a saved file would
// give back.
XmlDocument reloaded(const XmlDocument& document) {
    XmlDocument copy;
    copy.loadBytes(document.toString().toUtf8());
    return copy;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // A missing or unreadable file yields empty bytes rather than an error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(XmlDocument, BuildsASettingsFileAndReadsItBack) {
    XmlDocument document;
    // appendChild returns the appended node, so the new root can be configured in the same
    // statement.
    XmlNode service = document.appendChild(document.createElement(QStringLiteral("TIMERSERVICE")));
    service.setAttribute(QStringLiteral("NAME"), QStringLiteral("timer-1"));
    XmlNode status = service.appendElement(QStringLiteral("STATUS"));
    // appendElement returns the new child, so the attribute call chains onto it.
    status.appendElement(QStringLiteral("tmrAttributes"))
        .setAttribute(QStringLiteral("value"), QStringLiteral("5"));
    XmlNode action = status.appendElement(QStringLiteral("ACTION"));
    action.setAttribute(QStringLiteral("NAME"), QStringLiteral("ActionBeep"));
    // appendTextElement adds an element holding a single text child, which serializes on one line.
    action.appendTextElement(QStringLiteral("Count"), QStringLiteral("3"));
    action.appendChild(document.createElement(QStringLiteral("Sound")))
        .appendChild(document.createTextNode(QStringLiteral("complete.oga")));

    // Childless elements close with "/>", text-only elements stay on one line, and each nesting
    // level indents two more spaces below the XML declaration.
    EXPECT_EQ(document.toString(), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                  "<TIMERSERVICE NAME=\"timer-1\">\n"
                                                  "  <STATUS>\n"
                                                  "    <tmrAttributes value=\"5\"/>\n"
                                                  "    <ACTION NAME=\"ActionBeep\">\n"
                                                  "      <Count>3</Count>\n"
                                                  "      <Sound>complete.oga</Sound>\n"
                                                  "    </ACTION>\n"
                                                  "  </STATUS>\n"
                                                  "</TIMERSERVICE>\n"));

    const XmlDocument copy = reloaded(document);
    ASSERT_EQ(copy.childCount(), 1);
    const XmlNode root = copy.child(0);
    // The document's only child is its document element, and the two handles compare equal.
    EXPECT_EQ(root, copy.documentElement());
    EXPECT_EQ(root.name(), QStringLiteral("TIMERSERVICE"));
    EXPECT_EQ(root.attribute(QStringLiteral("NAME")), QStringLiteral("timer-1"));
    ASSERT_EQ(root.childCount(), 1);
    const XmlNode readStatus = root.firstChild();
    ASSERT_EQ(readStatus.childCount(), 2);
    EXPECT_EQ(readStatus.child(0).attribute(QStringLiteral("value")), QStringLiteral("5"));
    const XmlNode readAction = readStatus.lastChild();
    // Stepping from the first child with nextSibling reaches the same node that lastChild returns.
    EXPECT_EQ(readAction, readStatus.child(0).nextSibling());
    EXPECT_EQ(readAction.attribute(QStringLiteral("NAME")), QStringLiteral("ActionBeep"));
    ASSERT_EQ(readAction.childCount(), 2);
    const XmlNode count = readAction.child(0);
    EXPECT_EQ(count.type(), XmlNodeType::Element);
    EXPECT_EQ(count.name(), QStringLiteral("Count"));
    // An element's own value is empty; its text is held in a Text child, whose parent is the
    // element.
    EXPECT_EQ(count.value(), QString());
    EXPECT_EQ(count.firstChild().type(), XmlNodeType::Text);
    EXPECT_EQ(count.firstChild().value(), QStringLiteral("3"));
    EXPECT_EQ(count.firstChild().parent(), count);
    // textContent joins all descendant text in document order, with no separators: "3" then
    // "complete.oga".
    EXPECT_EQ(readAction.textContent(), QStringLiteral("3complete.oga"));
    // An index out of range, at either end, yields a nil node, not an exception. So does stepping
    // past the last sibling.
    EXPECT_TRUE(readAction.child(2).isNull());
    EXPECT_TRUE(readAction.child(-1).isNull());
    EXPECT_TRUE(readAction.lastChild().nextSibling().isNull());
    // The document has no parent and is itself a node, of type Document.
    EXPECT_TRUE(copy.parent().isNull());
    EXPECT_EQ(copy.type(), XmlNodeType::Document);
}

TEST(XmlDocument, AttributesAreReadSetAndReplaced) {
    XmlDocument document;
    XmlNode element = document.appendElement(QStringLiteral("ACTION"));
    EXPECT_FALSE(element.hasAttribute(QStringLiteral("NAME")));
    EXPECT_EQ(element.attribute(QStringLiteral("NAME")), QString());
    // Setting an empty value still creates the attribute, so hasAttribute tells an empty value
    // apart from a missing one.
    element.setAttribute(QStringLiteral("NAME"), QString());
    EXPECT_TRUE(element.hasAttribute(QStringLiteral("NAME")));
    element.setAttribute(QStringLiteral("NAME"), QStringLiteral("ActionSay"));
    EXPECT_EQ(element.attribute(QStringLiteral("NAME")), QStringLiteral("ActionSay"));

    XmlNode text = element.appendChild(document.createTextNode(QStringLiteral("x")));
    // A text node reports that it has no attribute, but setting one throws XmlDomException with
    // NotSupported.
    EXPECT_FALSE(text.hasAttribute(QStringLiteral("NAME")));
    try {
        text.setAttribute(QStringLiteral("NAME"), QStringLiteral("y"));
        FAIL() << "a text node took an attribute";
    } catch (const XmlDomException& e) {
        EXPECT_EQ(e.errorNumber(), XmlDomException::NotSupported);
    }
}

TEST(XmlDocument, HandlesShareTheirDocumentAndKeepItAlive) {
    XmlNode element;
    {
        XmlDocument document;
        // createElement makes a node that belongs to the document but is not yet placed in its
        // tree.
        element = document.createElement(QStringLiteral("dict"));
        // Copying an XmlDocument copies the handle, not the tree, so the later load is visible
        // through sameDocument.
        const XmlDocument sameDocument = document;
        document.loadXml(QStringLiteral("<plist/>"));
        EXPECT_EQ(sameDocument.documentElement().name(), QStringLiteral("plist"));
        // The unplaced element still belongs to the same document after loadXml replaced that
        // document's content.
        EXPECT_EQ(element.ownerDocument(), document);
    }
    // The document is gone from the scope that made it; the element's handle still holds it.
    XmlDocument owner = element.ownerDocument();
    // The unplaced element can still be attached after the reload.
    owner.documentElement().appendChild(element);
    element.appendTextElement(QStringLiteral("key"), QStringLiteral("a"));
    EXPECT_EQ(owner.documentElement().textContent(), QStringLiteral("a"));
    // A document reports itself as its own owner.
    EXPECT_EQ(owner.ownerDocument(), owner);
}

TEST(XmlDocument, NilNodeRaisesNilObjectException) {
    const XmlNode nil;
    EXPECT_TRUE(nil.isNull());
    // A default-constructed node is nil, and any two nil nodes compare equal.
    EXPECT_EQ(nil, XmlNode());
    // Every accessor on a nil node throws NilObjectException instead of returning an empty result.
    EXPECT_THROW(nil.name(), NilObjectException);
    EXPECT_THROW(nil.value(), NilObjectException);
    EXPECT_THROW(nil.firstChild(), NilObjectException);
    EXPECT_THROW(nil.childCount(), NilObjectException);
    EXPECT_THROW(nil.attribute(QStringLiteral("NAME")), NilObjectException);
    EXPECT_THROW(nil.ownerDocument(), NilObjectException);
    XmlNode target;
    // Appending to a nil parent throws as well.
    EXPECT_THROW(target.appendElement(QStringLiteral("a")), NilObjectException);

    // "The first child's value" of an empty element is a nil-object failure, not an empty text.
    XmlDocument document;
    document.loadXml(QStringLiteral("<dict><key/></dict>"));
    // key has no children, so its firstChild is nil, and asking that nil node for its value
    // throws.
    EXPECT_THROW(document.documentElement().firstChild().firstChild().value(), NilObjectException);
}

TEST(XmlDocument, LoadingDropsLayoutWhitespaceOnly) {
    XmlDocument document;
    document.loadXml(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<!DOCTYPE plist PUBLIC \"-//X//DTD PLIST 1.0//EN\" \"http://x/plist.dtd\">\n"
                       "<plist version=\"1.0\">\n"
                       "  <dict>\n"
                       "\t<key>blank</key>\n"
                       "    <string>   </string>\n"
                       "    <string> padded\n text </string>\n"
                       "    <string><![CDATA[ ]]></string>\n"
                       "  </dict>\n"
                       "</plist>\n"));
    // Neither the declaration nor the document type is a node.
    ASSERT_EQ(document.childCount(), 1);
    const XmlNode plist = document.firstChild();
    EXPECT_EQ(plist.name(), QStringLiteral("plist"));
    // Whitespace between the tags of an element that has child elements is dropped, so plist holds
    // only dict.
    ASSERT_EQ(plist.childCount(), 1);
    const XmlNode dict = plist.firstChild();
    // The tab and the indentation around the four entries leave no text nodes behind.
    ASSERT_EQ(dict.childCount(), 4);
    // An element without child elements keeps its text as it is, whitespace alone included.
    ASSERT_EQ(dict.child(1).childCount(), 1);
    EXPECT_EQ(dict.child(1).firstChild().value(), QStringLiteral("   "));
    EXPECT_EQ(dict.child(2).firstChild().value(), QStringLiteral(" padded\n text "));
    // CDATA loads as an ordinary Text node, and its single space is kept.
    EXPECT_EQ(dict.child(3).firstChild().type(), XmlNodeType::Text);
    EXPECT_EQ(dict.child(3).firstChild().value(), QStringLiteral(" "));
}

TEST(XmlDocument, LoadingKeepsCommentsAndMixedText) {
    XmlDocument document;
    document.loadXml(QStringLiteral("<!-- saved -->\n<a>x <b/> y<!--c--></a>\n"));
    // The comment before the root counts as a document child of type Other. Its value is the text
    // between the markers, spaces included.
    ASSERT_EQ(document.childCount(), 2);
    EXPECT_EQ(document.child(0).type(), XmlNodeType::Other);
    EXPECT_EQ(document.child(0).value(), QStringLiteral(" saved "));
    const XmlNode a = document.child(1);
    // In mixed content both text runs keep their spaces. Together with <b/> and the trailing
    // comment, a has four children.
    ASSERT_EQ(a.childCount(), 4);
    EXPECT_EQ(a.child(0).value(), QStringLiteral("x "));
    EXPECT_EQ(a.child(2).value(), QStringLiteral(" y"));
    EXPECT_EQ(a.child(3).type(), XmlNodeType::Other);
    // textContent leaves out the comment, giving "x " followed by " y".
    EXPECT_EQ(a.textContent(), QStringLiteral("x  y"));
}

TEST(XmlDocument, MalformedTextRaisesWithLineAndColumn) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"<a>\n  <b></a>", "line 2, column"},
        {"<a>", "line 1, column 3"},
        {"", "line 1"},
        {"   \n", "line 2"},
        {"<a/><b/>", "line 1, column"},
        {"text<a/>", "line 1, column"},
        {"<a>&undeclared;</a>", "line 1, column"},
        {"<a x=\"1\" x=\"2\"/>", "line 1, column"},
        {"<a><!DOCTYPE a></a>", "line 1, column"},
        {"<a b=unquoted/>", "line 1, column"},
        {"<1a/>", "line 1, column"},
    };
    for (const Case& c : cases) {
        const QString message = loadError(QString::fromUtf8(c.text));
        // Each message must include the expected line, and the column where one is given.
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.where))) << c.text << " → " << message.toStdString();
    }
}

TEST(XmlDocument, FailedLoadLeavesTheDocumentAsItWas) {
    XmlDocument document;
    document.loadXml(QStringLiteral("<plist version=\"1.0\"><dict/></plist>"));
    const QString before = document.toString();
    // A failed load must leave the earlier tree intact, identical down to its serialized text.
    EXPECT_THROW(document.loadXml(QStringLiteral("<plist><dict></plist>")), XmlException);
    EXPECT_EQ(document.toString(), before);
}

TEST(XmlDocument, LoadsBytesInTheirDeclaredEncoding) {
    XmlDocument document;
    // loadBytes honours the encoding named in the declaration, so the byte E9 read as ISO-8859-1
    // becomes é.
    document.loadBytes(QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>caf\xe9</a>"));
    EXPECT_EQ(document.documentElement().textContent(), QStringLiteral("café"));
    // A UTF-8 byte order mark followed by C3 A9 also reads as é, and the mark itself does not
    // become text.
    document.loadBytes(QByteArray("\xef\xbb\xbf<a>caf\xc3\xa9</a>"));
    EXPECT_EQ(document.documentElement().textContent(), QStringLiteral("café"));
    // loadXml takes text that is already decoded, so the declared ISO-8859-1 is not applied a
    // second time and é stays é.
    document.loadXml(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>café</a>"));
    EXPECT_EQ(document.documentElement().textContent(), QStringLiteral("café"));
}

TEST(XmlDocument, TextAndAttributesRoundTripExactly) {
    // The texts cover markup characters, entity-like text, both kinds of quote, non-Latin and
    // astral characters, each kind of line end, tabs, padding, whitespace-only text, CDATA
    // markers, and something that looks like a tag.
    const QString texts[] = {
        QStringLiteral("a < b > c"),
        QStringLiteral("fish & chips &amp;"),
        QStringLiteral("\"double\" and 'single'"),
        QStringLiteral("été, Größe, 日本, 😀"),
        QStringLiteral("line 1\nline 2\n"),
        QStringLiteral("windows\r\nline\rends"),
        QStringLiteral("\ttabbed\t"),
        QStringLiteral("  padded  "),
        QStringLiteral("   "),
        QStringLiteral("]]> and <![CDATA["),
        QStringLiteral("<tag attr=\"v\"/>"),
    };
    for (const QString& text : texts) {
        XmlDocument document;
        XmlNode root = document.appendElement(QStringLiteral("ACTION"));
        root.setAttribute(QStringLiteral("NAME"), text);
        root.appendTextElement(QStringLiteral("Message"), text);

        const XmlDocument copy = reloaded(document);
        const XmlNode readRoot = copy.documentElement();
        // The attribute must come back unchanged, line ends, quotes and padding included.
        EXPECT_EQ(readRoot.attribute(QStringLiteral("NAME")), text) << text.toStdString();
        ASSERT_EQ(readRoot.childCount(), 1) << text.toStdString();
        ASSERT_EQ(readRoot.firstChild().childCount(), 1) << text.toStdString();
        EXPECT_EQ(readRoot.firstChild().firstChild().value(), text) << text.toStdString();
        // Serializing the reloaded copy gives the same text again, so escaping stays stable over
        // repeated saves.
        EXPECT_EQ(copy.toString(), document.toString());
    }
}

TEST(XmlDocument, RefusesNamesThatAreNotXmlNames) {
    struct Case {
        const char* name;
        bool valid;
    };
    // Non-ASCII letters, underscores, colons, digits, hyphens and dots inside the name are
    // accepted. Names that are empty, start with a digit, hyphen or dot, or contain a space, a
    // markup character, a slash or a line feed are refused.
    const Case cases[] = {
        {"TIMERSERVICE", true},
        {"tmr_Attributes-2.x", true},
        {"_key", true},
        {"ns:key", true},
        {"Größe", true},
        {"日本", true},
        {"", false},
        {"1st", false},
        {"-a", false},
        {".a", false},
        {"a b", false},
        {"a<b", false},
        {"a&b", false},
        {"a\"b", false},
        {"a/b", false},
        {"key\n", false},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        XmlDocument document;
        XmlNode root = document.appendElement(QStringLiteral("root"));
        const QString before = document.toString();
        EXPECT_EQ(XmlNode::isValidName(name), c.valid) << c.name;
        if (c.valid) {
            // A valid name works both as an element name and as an attribute name.
            EXPECT_EQ(document.createElement(name).name(), name);
            root.setAttribute(name, QStringLiteral("v"));
            EXPECT_EQ(root.attribute(name), QStringLiteral("v"));
            continue;
        }
        try {
            document.createElement(name);
            ADD_FAILURE() << "created element " << c.name;
        } catch (const XmlDomException& e) {
            // A refused name gives InvalidCharacter, and the message quotes the name.
            EXPECT_EQ(e.errorNumber(), XmlDomException::InvalidCharacter);
            EXPECT_TRUE(e.message().contains(name)) << e.message().toStdString();
        }
        EXPECT_THROW(root.setAttribute(name, QStringLiteral("v")), XmlDomException) << c.name;
        EXPECT_THROW(root.appendTextElement(name, QStringLiteral("v")), XmlDomException) << c.name;
        // Each refusal leaves the serialized document exactly as it was.
        EXPECT_EQ(document.toString(), before) << c.name;
    }
}

TEST(XmlDocument, RefusesCharactersThatXmlCannotCarry) {
    // The refused texts are a control character other than tab, LF and CR, a NUL, U+FFFE, a high
    // surrogate followed by a plain letter, and a lone low surrogate.
    const QString refused[] = {QStringLiteral("bell \a"), QString(QChar(0)), QString(QChar(0xFFFE)),
                               QString(QChar(0xD800)) + QStringLiteral("x"), QString(QChar(0xDC00))};
    for (const QString& text : refused) {
        XmlDocument document;
        XmlNode root = document.appendElement(QStringLiteral("root"));
        EXPECT_THROW(document.createTextNode(text), XmlDomException);
        EXPECT_THROW(root.setAttribute(QStringLiteral("a"), text), XmlDomException);
        EXPECT_THROW(root.appendTextElement(QStringLiteral("key"), text), XmlDomException);
        // Each failed call adds nothing: no child and no attribute.
        EXPECT_EQ(root.childCount(), 0);
        EXPECT_FALSE(root.hasAttribute(QStringLiteral("a")));
    }
    // Tab, LF, CR, a surrogate pair forming one character, and U+FFFD are all accepted.
    EXPECT_TRUE(XmlNode::isValidText(QStringLiteral("tab\t lf\n cr\r 😀 \uFFFD")));
}

TEST(XmlDocument, AppendChildRefusesWhatCannotGoThere) {
    XmlDocument document;
    XmlNode root = document.appendElement(QStringLiteral("root"));
    XmlNode child = root.appendElement(QStringLiteral("child"));
    XmlNode text = child.appendChild(document.createTextNode(QStringLiteral("t")));
    XmlDocument other;
    const QString before = document.toString();

    struct Case {
        const char* what;
        XmlNode parent;
        XmlNode node;
        int errorNumber;
    };
    // A node from another document gives WrongDocument. Every other case gives HierarchyRequest: a
    // nil node, a node into itself, an ancestor into its descendant, a second document element,
    // text directly under the document, a child under text, and a document under an element.
    const Case cases[] = {
        {"nil node", root, XmlNode(), XmlDomException::HierarchyRequest},
        {"node of another document", root, other.createElement(QStringLiteral("x")),
         XmlDomException::WrongDocument},
        {"node into itself", child, child, XmlDomException::HierarchyRequest},
        {"ancestor into descendant", child, root, XmlDomException::HierarchyRequest},
        {"second document element", document, document.createElement(QStringLiteral("x")),
         XmlDomException::HierarchyRequest},
        {"text into the document", document, document.createTextNode(QStringLiteral("x")),
         XmlDomException::HierarchyRequest},
        {"child into a text node", text, document.createElement(QStringLiteral("x")),
         XmlDomException::HierarchyRequest},
        {"document into an element", root, other, XmlDomException::HierarchyRequest},
    };
    for (const Case& c : cases) {
        XmlNode parent = c.parent;
        try {
            parent.appendChild(c.node);
            ADD_FAILURE() << "appended " << c.what;
        } catch (const XmlDomException& e) {
            EXPECT_EQ(e.errorNumber(), c.errorNumber) << c.what;
            EXPECT_FALSE(e.message().isEmpty()) << c.what;
        }
        // The tree must be unchanged after every refused append.
        EXPECT_EQ(document.toString(), before) << c.what;
    }

    // Appending a node that is already placed moves it.
    XmlNode second = root.appendElement(QStringLiteral("second"));
    // appendChild returns the node it moved. child leaves its first place, so root ends with
    // second then child, two children rather than three.
    EXPECT_EQ(root.appendChild(child), child);
    EXPECT_EQ(root.firstChild(), second);
    EXPECT_EQ(root.lastChild(), child);
    EXPECT_EQ(root.childCount(), 2);
}

// Gives each test its own temporary folder, removed along with the fixture.
class XmlDocumentFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return mFolder.filePath(name); }
    // Hidden files are listed too, so a leftover temporary file from a failed save would show up.
    QStringList entries() const { return QDir(mFolder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir mFolder;
};

TEST_F(XmlDocumentFileTest, SavesAndLoadsAFile) {
    XmlDocument document;
    document.appendElement(QStringLiteral("ACTIONSLIST"))
        .appendElement(QStringLiteral("ACTION"))
        .setAttribute(QStringLiteral("NAME"), QStringLiteral("Ansage – “ä”"));
    FolderItem file(path(QStringLiteral("recent.xml")).toStdString());
    // saveFile reports success as a bool instead of throwing.
    ASSERT_TRUE(document.saveFile(file));
    // The file holds exactly the UTF-8 bytes of toString, with nothing added.
    EXPECT_EQ(fileBytes(file.absolutePath()), document.toString().toUtf8());

    XmlDocument copy;
    copy.loadFile(file);
    EXPECT_EQ(copy.toString(), document.toString());
}

TEST_F(XmlDocumentFileTest, SavesOwnerOnlyWhenAsked) {
    XmlDocument document;
    document.appendElement(QStringLiteral("TIMERSERVICE"));
    FolderItem file(path(QStringLiteral("secret.xml")).toStdString());
    // Passing true asks for an owner-only file, and the test expects read and write for the owner
    // alone, mode 0600.
    ASSERT_TRUE(document.saveFile(file, true));
    struct stat st {};
    ASSERT_EQ(stat(file.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(XmlDocumentFileTest, LoadFileReportsUnreadableAndMalformedFiles) {
    XmlDocument document;
    try {
        document.loadFile(FolderItem(path(QStringLiteral("missing.xml")).toStdString()));
        FAIL() << "loaded a missing file";
    } catch (const XmlException& e) {
        // A missing file gives CannotRead, and the message names the file.
        EXPECT_EQ(e.errorNumber(), XmlException::CannotRead);
        EXPECT_TRUE(e.message().contains(QStringLiteral("missing.xml"))) << e.message().toStdString();
    }

    writeFile(path(QStringLiteral("broken.xml")), "<plist>\n<dict>\n</plist>\n");
    try {
        document.loadFile(FolderItem(path(QStringLiteral("broken.xml")).toStdString()));
        FAIL() << "loaded a malformed file";
    } catch (const XmlException& e) {
        EXPECT_EQ(e.errorNumber(), XmlException::NotWellFormed);
        EXPECT_TRUE(e.message().contains(QStringLiteral("broken.xml"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("line 3, column"))) << e.message().toStdString();
    }
}

TEST_F(XmlDocumentFileTest, FailedSaveKeepsThePreviousFile) {
    XmlDocument document;
    document.appendElement(QStringLiteral("plist"));

    // The new content is written beside the target first: a name that leaves no room for the temporary
    // name's suffix makes that step fail, whoever runs the test.
    const QString longName = QString(250, QLatin1Char('p')) + QStringLiteral(".xml");
    writeFile(path(longName), "previous");
    FolderItem file(path(longName).toStdString());
    EXPECT_FALSE(document.saveFile(file));
    EXPECT_FALSE(file.lastErrorMessage().isEmpty());
    EXPECT_EQ(fileBytes(path(longName)), QByteArray("previous"));
    // After the failure only the original file is in the folder; no temporary file is left beside
    // it.
    EXPECT_EQ(entries(), QStringList{longName});

    // A folder that refuses writes (not one for root, who writes anyway).
    const QString lockedFolder = path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(lockedFolder));
    writeFile(lockedFolder + QStringLiteral("/prefs.plist"), "previous");
    ASSERT_EQ(chmod(lockedFolder.toLocal8Bit().constData(), 0555), 0);
    // A probe file checks whether the folder really refuses writes. The save assertions run only
    // when it does.
    const bool refuses = !QFile(lockedFolder + QStringLiteral("/probe")).open(QIODevice::WriteOnly);
    FolderItem locked((lockedFolder + QStringLiteral("/prefs.plist")).toStdString());
    const bool saved = document.saveFile(locked);
    // Write permission is restored right after the save, so the temporary folder can still be
    // cleaned up.
    chmod(lockedFolder.toLocal8Bit().constData(), 0755);
    if (refuses) {
        EXPECT_FALSE(saved);
        EXPECT_FALSE(locked.lastErrorMessage().isEmpty());
        EXPECT_EQ(fileBytes(lockedFolder + QStringLiteral("/prefs.plist")), QByteArray("previous"));
    }

    FolderItem noFolder(path(QStringLiteral("no/such/folder.xml")).toStdString());
    // A path whose parent folders do not exist fails to save and leaves an error message on the
    // item.
    EXPECT_FALSE(document.saveFile(noFolder));
    EXPECT_FALSE(noFolder.lastErrorMessage().isEmpty());
}
