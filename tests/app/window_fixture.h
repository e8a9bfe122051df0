#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/guarded_tab_widget.h"
#include "app/main_form.h"
#include "audio/virtual_sound_device.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "support/temp_folder.h"

namespace kestrix::testing {

// A window on a memory store, the virtual sound device, a personal folder of its own and a
// shared copy of the default data. Questions are answered No unless a test says otherwise.
class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    ~WindowTest() override;

    // A new window, shown as at start-up; `change` may alter what it is given.
    std::unique_ptr<TKestrixMainForm> NewWindow(
        const std::function<void(MainFormEnvironment&)>& change = {});
    std::filesystem::path KeyFilePath() const;
    std::string KeyFileBytes() const;

    // The child of the window with this objectName; a test fails on a missing one.
    template <class T>
    static T* Child(QWidget& window, const char* name) {
        T* child = window.findChild<T*>(QString::fromLatin1(name));
        if (!child) throw std::runtime_error(std::string("no control ") + name);
        return child;
    }
    // The sound plays on for `seconds` in steps of 10 ms, each handed out by the window's
    // timeline as the sound card's would be.
    void Play(TKestrixMainForm& window, double seconds);
    // Plays in steps of 50 ms until `done` holds; false after `seconds`.
    bool PlayUntil(TKestrixMainForm& window, const std::function<bool()>& done, double seconds);

    // What the user does: choose a list item by its text, click a page's tab.
    static void Choose(QComboBox* box, const QString& text);
    static void ClickTab(QTabWidget* tabs, int index);
    // The radio button of the window with this text; a test fails on a missing one.
    static QRadioButton* RadioButton(QWidget& window, const QString& text);
    // Types any characters, one key each, as a keyboard of their language would
    // (QTest::keyClicks takes only ASCII).
    static void TypeCharacters(QWidget* widget, const QString& text);

    static inline std::unique_ptr<TempFolder> sharedFolder_;
    static inline std::filesystem::path sharedData_;
    // The shared data folder of the windows a test makes; empty: the suite's copy above.
    std::filesystem::path commonFolder_;
    TempFolder personalFolder_{"kestrix-window-personal-"};
    const std::filesystem::path& personal_ = personalFolder_.Path();
    MemorySettingsStore store_;
    VirtualSoundDevice device_;
    ScopedNoticeCapture notices_{NoticeAnswer::No};
};

}  // namespace kestrix::testing
