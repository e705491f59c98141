#pragma once

#include "foundation/BaseXmlPlistParser.h"
#include "foundation/ZRKAppBundle.h"
#include "platform/Dictionary.h"
#include "platform/FolderItem.h"
#include "support/TestEnvironment.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// The application object, with a "defaults" property list of the test's choosing (none unless set).
class StorageAppBundle : public ZRKAppBundle {
public:
    FolderItemPtr getCFBundleResource(const QString& name, const QString& type,
                                      const QString& subfolder) override {
        if (name == QStringLiteral("defaults") && type == QStringLiteral("plist") && subfolder.isEmpty())
            return defaults;
        return ZRKAppBundle::getCFBundleResource(name, type, subfolder);
    }

    FolderItemPtr defaults;
};

// An opened application object, recorded dialogs and a temporary folder for the test's files.
class StorageFixture : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        app = std::make_unique<StorageAppBundle>();
        app->open();
    }
    void TearDown() override { app.reset(); }

    FolderItemPtr temporaryFile(const QString& name) const {
        return FolderItem::fromPath(folder.filePath(name));
    }

    static QByteArray contents(const FolderItemPtr& item) {
        QByteArray bytes;
        EXPECT_TRUE(item->readAll(bytes));
        return bytes;
    }

    // The root dictionary of a property-list file, read back with the application's own reader.
    static DictionaryPtr readPlist(const FolderItemPtr& file) {
        const auto parser = NewObject<BaseXmlPlistParser>(file);
        return parser->data().toDictionary();
    }

    static void writePlist(const Variant& root, const FolderItemPtr& file) {
        auto parser = NewObject<BaseXmlPlistParser>();
        parser->data(root);
        ASSERT_TRUE(parser->write(file));
    }

    std::unique_ptr<StorageAppBundle> app;
    QTemporaryDir folder;
};
