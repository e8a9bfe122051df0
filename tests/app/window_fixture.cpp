#include "window_fixture.h"

#include <fstream>
#include <iterator>
#include <random>

#include "refdata/data_folder.h"
#include "sim/callsign_pool.h"

namespace kestrix::testing {

namespace fs = std::filesystem;

namespace {
fs::path NewTempFolder(const char* prefix) {
    std::random_device seed;
    fs::path folder =
        fs::temp_directory_path() / (prefix + std::to_string(seed()) + std::to_string(seed()));
    fs::create_directories(folder);
    return folder;
}
}  // namespace

void WindowTest::SetUpTestSuite() {
    sharedData_ = NewTempFolder("kestrix-window-data-");
    // Without the built default data the window still starts, with empty lists of stations.
    if (*KESTRIX_DATA_DIR) FillDataFolder(KESTRIX_DATA_DIR, sharedData_);
}

void WindowTest::TearDownTestSuite() {
    fs::remove_all(sharedData_);
}

WindowTest::WindowTest() : personal_(NewTempFolder("kestrix-window-personal-")) {}

WindowTest::~WindowTest() {
    ResetStationData();  // the pool shrinks for good when some contests are chosen
    fs::remove_all(personal_);
}

std::unique_ptr<TKestrixMainForm> WindowTest::NewWindow() {
    // The window's timeline hands out the completions, as it does with the sound card.
    device_.SetDeliversCompletions(false);
    auto window = std::make_unique<TKestrixMainForm>(
        MainFormEnvironment{&store_, &device_, &device_.Mixer(), personal_, sharedData_, nullptr});
    window->show();
    return window;
}

void WindowTest::Play(TKestrixMainForm& window, double seconds) {
    for (double t = 0; t < seconds; t += 0.01) {
        device_.Run(VirtualSoundDevice::kDefaultChunkFrames);
        window.Timeline().Deliver();
    }
    QCoreApplication::processEvents();
}

bool WindowTest::PlayUntil(TKestrixMainForm& window, const std::function<bool()>& done,
                           double seconds) {
    for (double t = 0; t < seconds; t += 0.05) {
        if (done()) return true;
        Play(window, 0.05);
    }
    return done();
}

fs::path WindowTest::KeyFilePath() const {
    return personal_ / "ContestButtons.dat";
}

std::string WindowTest::KeyFileBytes() const {
    std::ifstream in(KeyFilePath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WindowTest::Choose(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    if (index < 0) throw std::runtime_error("no item " + text.toStdString());
    box->setCurrentIndex(index);
    emit box->activated(index);
}

void WindowTest::ClickTab(QTabWidget* tabs, int index) {
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

}  // namespace kestrix::testing
