/*
 * Test fixture for the main window: the suite copies the built default data once into a temporary
 * folder, and each test builds windows on its own memory store, virtual sound device and personal
 * folder. Play and PlayUntil advance the device and have the window's timeline deliver
 * completions. The remaining helpers act as the user would.
 */
#include "window_fixture.h"

#include "refdata/data_folder.h"
#include "refdata/text.h"
#include "sim/callsign_pool.h"
#include "support/built_data.h"

namespace kestrix::testing {

namespace fs = std::filesystem;

// Runs once per suite, so every test's windows share this one copy of the data.
void WindowTest::SetUpTestSuite() {
    sharedFolder_ = std::make_unique<TempFolder>("kestrix-window-data-");
    sharedData_ = sharedFolder_->Path();
    // Without the built default data the window still starts, with empty lists of stations.
    if (HaveBuiltData()) FillDataFolder(KESTRIX_DATA_DIR, sharedData_);
}

void WindowTest::TearDownTestSuite() {
    sharedFolder_.reset();
}

WindowTest::~WindowTest() {
    ResetStationData();  // the pool shrinks for good when some contests are chosen
}

std::unique_ptr<TKestrixMainForm> WindowTest::NewWindow(
    const std::function<void(MainFormEnvironment&)>& change) {
    // The window's timeline hands out the completions, as it does with the sound card.
    device_.SetDeliversCompletions(false);
    // A test's own commonFolder_ wins over the suite copy. The change callback sees the
    // environment before the window is built, so it can replace any part of it.
    MainFormEnvironment environment{&store_,   &device_,    &device_.Mixer(),
                                    personal_, commonFolder_.empty() ? sharedData_ : commonFolder_,
                                    nullptr};
    if (change) change(environment);
    auto window = std::make_unique<TKestrixMainForm>(std::move(environment));
    window->show();
    return window;
}

void WindowTest::Play(TKestrixMainForm& window, double seconds) {
    // Each step runs one default chunk, then delivers its completions. The floating-point sum can
    // add one step more than seconds divided by 0.01.
    for (double t = 0; t < seconds; t += 0.01) {
        device_.Run(VirtualSoundDevice::kDefaultChunkFrames);
        window.Timeline().Deliver();
    }
    // Lets queued Qt events from these deliveries run before the test checks the window.
    QCoreApplication::processEvents();
}

bool WindowTest::PlayUntil(TKestrixMainForm& window, const std::function<bool()>& done,
                           double seconds) {
    for (double t = 0; t < seconds; t += 0.05) {
        // The condition is checked before playing, so a condition already true returns at once
        // without sound.
        if (done()) return true;
        Play(window, 0.05);
    }
    return done();
}

fs::path WindowTest::KeyFilePath() const {
    return personal_ / "ContestButtons.dat";
}

std::string WindowTest::KeyFileBytes() const {
    std::string bytes;
    ReadFileBytes(KeyFilePath(), bytes);
    return bytes;
}

void WindowTest::Choose(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    if (index < 0) throw std::runtime_error("no item " + text.toStdString());
    box->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so the signal is raised by hand to reach handlers
    // that listen for user choices.
    emit box->activated(index);
}

QRadioButton* WindowTest::RadioButton(QWidget& window, const QString& text) {
    for (auto* button : window.findChildren<QRadioButton*>())
        if (button->text() == text) return button;
    throw std::runtime_error("no radio button " + text.toStdString());
}

void WindowTest::TypeCharacters(QWidget* widget, const QString& text) {
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()),
                            QString(c), {});
}

void WindowTest::ClickTab(QTabWidget* tabs, int index) {
    QTabBar* bar = tabs->tabBar();
    // Clicking the centre of the tab sends the change through the tab bar's own mouse handling, as
    // a user's click would.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

}  // namespace kestrix::testing
