#pragma once

#include "ActionSetupFixture.h"
#include "RowPaints.h"
#include "controls/ActionOptionsPane.h"
#include "controls/ListBoxiTunesLike.h"
#include "platform/AlertSoundPlayer.h"
#include "platform/RecordingAlertSoundPlayer.h"
#include "platform/RecordingSoundFilePlayer.h"
#include "platform/SoundFilePlayer.h"
#include "platform/UserFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

// The sheet over a user whose Music folder, own sound library ("Sounds" in the support folder) and
// system-sound folder are small fixtures of the test's own, with players that play nothing.
class SoundPagesFixture : public ActionSetupFixture {
protected:
    void SetUp() override {
        ActionSetupFixture::SetUp();
        SoundFilePlayer::setCurrent(soundFiles);
        AlertSoundPlayer::setCurrent(alertSounds);
        QDir(musicPath()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(musicPath()));
        ASSERT_TRUE(QDir().mkpath(systemSoundsPath()));
        qputenv("TARVEX_SYSTEM_SOUNDS_DIR", QFile::encodeName(systemSoundsPath()));
    }

    void TearDown() override {
        qunsetenv("TARVEX_SYSTEM_SOUNDS_DIR");
        QDir(musicPath()).removeRecursively();
        SoundFilePlayer::setCurrent(nullptr);
        AlertSoundPlayer::setCurrent(nullptr);
        ActionSetupFixture::TearDown();
    }

    static QString musicPath() { return UserFolder::music()->absolutePath(); }
    static QString soundsPath() { return supportPath() + "/Sounds"; }
    QString systemSoundsPath() const { return systemSounds.path() + "/stereo"; }

    // Writes a file with its folders; answers its path.
    static QString write(const QString& path, const QByteArray& content = "sound") {
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(content);
        return path;
    }
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    static QStringList rows(ListBox* list) {
        QStringList texts;
        for (int row = 0; row < list->ListCount(); ++row)
            texts << list->Cell(row, 0);
        return texts;
    }
    // The path of the file a row stands for.
    static QString rowPath(ListBox* list, int row) {
        const FolderItemPtr item = list->RowTag(row).objectAs<FolderItem>();
        return item ? item->absolutePath() : QString();
    }
    // Clicks the row as the user does, scrolled into view first.
    static void clickRow(ListBox* list, int row) {
        ASSERT_LT(row, list->ListCount());
        list->verticalScrollBar()->setValue(row * list->RowHeight());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CellRect(row, 0).center());
    }

    // Lets the event loop turn, as it does between two clicks of the user: what a click queued
    // behind its paint (a sound row's preview) runs.
    static void turn() { QCoreApplication::processEvents(); }

    // Clicks the middle of widget as the user does: at that point of its window, so that whatever
    // lies on top there takes the click.
    static void clickThroughWindow(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QWidget* top = widget->window();
        const QPoint point = widget->mapTo(top, widget->rect().center());
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, point);
    }

    static QString url(const ActionPtr& action) {
        return action->Parameter(QStringLiteral("URL")).toString();
    }

    std::shared_ptr<RecordingSoundFilePlayer> soundFiles = std::make_shared<RecordingSoundFilePlayer>();
    std::shared_ptr<RecordingAlertSoundPlayer> alertSounds = std::make_shared<RecordingAlertSoundPlayer>();
    QTemporaryDir systemSounds;
};
