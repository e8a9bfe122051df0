#include "audio/pulse/pulse_output.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace kestrix {
namespace {

using namespace std::chrono_literals;

// A PulseAudio server of the test's own, with a null sink, on a socket in a folder of its own;
// the test's connections go to it while it lives. Not there where the machine has no
// pulseaudio program.
class PulseServer {
  public:
    PulseServer() {
        char folder[] = "/tmp/kestrix-pulse-XXXXXX";
        if (!mkdtemp(folder)) return;
        folder_ = folder;
        const std::string socket = folder_ + "/native";
        std::vector<std::string> args = {
            "pulseaudio",
            "-n",
            "--daemonize=no",
            "--exit-idle-time=-1",
            "--log-level=error",
            "--load=module-null-sink sink_name=test",
            "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket};
        std::vector<std::string> env = {"HOME=" + folder_, "XDG_RUNTIME_DIR=" + folder_};
        for (char** e = environ; *e; ++e)
            if (!std::string(*e).starts_with("HOME=") &&
                !std::string(*e).starts_with("XDG_RUNTIME_DIR="))
                env.emplace_back(*e);
        std::vector<char*> argv, envp;
        for (std::string& a : args) argv.push_back(a.data());
        for (std::string& e : env) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        if (posix_spawnp(&pid_, "pulseaudio", nullptr, nullptr, argv.data(), envp.data()) != 0) {
            pid_ = 0;
            return;
        }
        for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(50ms);
        if (!std::filesystem::exists(socket)) return;
        const char* previous = std::getenv("PULSE_SERVER");
        if (previous) previousServer_ = previous;
        setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
        ok_ = true;
    }
    ~PulseServer() {
        if (ok_) {
            if (previousServer_.empty())
                unsetenv("PULSE_SERVER");
            else
                setenv("PULSE_SERVER", previousServer_.c_str(), 1);
        }
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    bool Ok() const { return ok_; }

  private:
    std::string folder_;
    std::string previousServer_;
    pid_t pid_ = 0;
    bool ok_ = false;
};

// Holds the sound thread up once, far longer than the stream keeps queued.
struct Stall {
    std::atomic<bool> armed{true};
    static void Hook(void* self) {
        if (static_cast<Stall*>(self)->armed.exchange(false)) std::this_thread::sleep_for(300ms);
    }
};

// When the thread that feeds the server falls behind, the server says that the stream ran
// dry: the mixer counts it, and the stream keeps one period more queued from then on.
TEST(PulseOutput, CountsTheServersUnderflowsAndKeepsMoreQueuedAfterThem) {
    PulseServer server;
    if (!server.Ok()) GTEST_SKIP() << "no PulseAudio server could be started";
    AudioMixer mixer;
    std::string why;
    std::unique_ptr<PulseOutput> output = PulseOutput::Open(mixer, {512, 2048, 4096}, &why);
    ASSERT_TRUE(output) << why;
    EXPECT_EQ(output->BufferFrames(), 2048u);

    Stall stall;
    mixer.SetWakeHook(&Stall::Hook, &stall);
    std::unique_ptr<WaveOut> voice = mixer.NewWaveOut();
    ASSERT_TRUE(voice->Open([](WaveHeader*) {}).ok());
    std::vector<int16_t> samples(2 * 4410, 1000);  // its release wakes the owner: the stall
    WaveHeader header{samples.data(), static_cast<uint32_t>(2 * samples.size()),
                      static_cast<uint32_t>(2 * samples.size())};
    ASSERT_TRUE(voice->Write(header).ok());
    for (int i = 0; i < 300 && (stall.armed || mixer.DeviceUnderflows() == 0); ++i) {
        mixer.DeliverCompletions();
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_FALSE(stall.armed);
    EXPECT_GE(mixer.DeviceUnderflows(), 1u);
    EXPECT_GT(output->BufferFrames(), 2048u);
    EXPECT_LE(output->BufferFrames(), 4096u);
    mixer.SetWakeHook(nullptr, nullptr);
    voice->Close();
}

// Without a server the output is not made, and says why; nothing is started.
TEST(PulseOutput, IsNotMadeWithoutAServer) {
    const char* previous = std::getenv("PULSE_SERVER");
    const std::string saved = previous ? previous : "";
    setenv("PULSE_SERVER", "unix:/nonexistent/kestrix/native", 1);
    AudioMixer mixer;
    std::string why;
    EXPECT_FALSE(PulseOutput::Open(mixer, {512, 2048, 4096}, &why));
    EXPECT_FALSE(why.empty());
    if (previous)
        setenv("PULSE_SERVER", saved.c_str(), 1);
    else
        unsetenv("PULSE_SERVER");
}

}  // namespace
}  // namespace kestrix
