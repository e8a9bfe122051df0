#include "audio/cw_sender.h"

#include <algorithm>
#include <cstring>

#include "platform/notices.h"

namespace kestrix {

namespace {
constexpr int kLevels[] = {0, 117, 234, 468, 937, 1875, 3750, 7500, 10000, 20000};

bool Reportable(const WaveStatus& status) { return status.code >= 1 && status.code <= 20; }
}  // namespace

int SignalLevelOf(SigStrength strength) {
    int i = static_cast<int>(strength);
    return (i >= 0 && i <= 9) ? kLevels[i] : -1;
}

TCWSender::TCWSender(SoundDevice& device, uint32_t noiseSeed)
    : device_(device), noiseSource_(noiseSeed) {}

TCWSender::~TCWSender() {
    // Owners close their senders first; this only makes sure the device lets go of our
    // buffers before they are freed. No events are raised from here.
    if (waveOut_) waveOut_->Close();
}

void TCWSender::SetCodeString(const std::string& text) {
    if (TextHandedOver) TextHandedOver(*this, text);
    if (OnStart) OnStart(*this);
    if (!connected_) {
        Open();
        text_ = text;
        charIndex_ = 0;
        QueueFirstPieces();
        return;
    }
    // A message that is still being sent is dropped without MorseSent; the queued pieces
    // play out and the next completion takes the first character of the new text. Idle
    // pieces queued only to fill the time are taken back, where the device allows, so the
    // new text follows the sound already placed without waiting behind them.
    text_ = text.empty() ? std::string(" ") : text;
    charIndex_ = 0;
    RetractIdlePieces();
}

void TCWSender::RetractIdlePieces() {
    if (!deviceOpen_) return;
    const auto taken =
        waveOut_->RetractTail([this](const WaveHeader& h) { return idle_[IndexOf(h)]; });
    if (taken.empty()) return;
    for (WaveHeader* h : taken) retracted_[IndexOf(*h)] = true;
    FillAhead();
}

void TCWSender::ResetCodeString(const std::string& text) {
    if (text_.empty()) {
        SetCodeString(text);
        return;
    }
    if (TextHandedOver) TextHandedOver(*this, text);
    text_ = text;
}

void TCWSender::Stop() {
    if (text_.empty()) return;
    text_.clear();
    const bool wasConnected = connected_;
    connected_ = false;
    if (waveOut_) waveOut_->Reset();
    if (OnStop) OnStop(*this);
    // A handler may have started a new message (and so reconnected); either way the
    // sender is connected again now.
    connected_ = connected_ || wasConnected;
    QueueFirstPieces();
}

void TCWSender::Close() {
    if (!connected_) return;
    connected_ = false;
    if (waveOut_) waveOut_->Reset();
    if (OnStop) OnStop(*this);
    // Whatever a handler started, the device goes away now.
    connected_ = false;
    if (waveOut_) waveOut_->Close();
    deviceOpen_ = false;
    // Closing drops the retracted buffers without a report: none may count as retracted
    // when the device opens again.
    retracted_.fill(false);
    for (auto& m : memory_) m.Free();
    for (auto& h : headers_) h = WaveHeader{};
}

void TCWSender::Open() {
    // The device stays open when a handler of OnStop (raised inside Stop while the sender
    // counts as disconnected) starts a new message: only the flag comes back.
    if (!deviceOpen_) {
        if (!waveOut_) waveOut_ = device_.NewWaveOut();
        WaveStatus status = waveOut_->Open([this](WaveHeader* h) { DoCallback(kWomDone, h); });
        if (!status.ok()) ShowMessage(status.text, "waveOutOpen", NoticeKind::Error);
        for (int i = 0; i < kBufferCount; ++i) {
            headers_[i] = WaveHeader{};
            if (memory_[i].Allocate(kBufferSize)) {
                headers_[i].data = memory_[i].data();
                headers_[i].bufferLength = kBufferSize;
            } else {
                ShowMessage("Cannot Allocate Sound Buffer", "System Error", NoticeKind::Error);
            }
        }
        deviceOpen_ = true;
    }
    connected_ = true;
}

void TCWSender::SetConnected(bool connected) {
    if (connected == connected_) return;
    if (connected)
        Open();
    else
        Close();
}

void TCWSender::SetNoiseLevel(int level) {
    noise_ = std::clamp(level, 0, 9);
    if (!connected_) {
        Open();
        QueueFirstPieces();
    }
}

void TCWSender::SetSigStrength(SigStrength strength) {
    amplitude_ = strength;
    int level = SignalLevelOf(strength);
    if (level < 0) return;
    signalLevel_ = level;
    if (strength == S0) SilenceOutput();
}

WaveHeader* TCWSender::FindEmptyBuffer() {
    for (auto& h : headers_) {
        if (h.data && h.user == kBufferFree) {
            h.user = kBufferQueued;
            // Not cleared here: the piece rendered into it writes all of its own part, and
            // clearing all 3.5 MB would make every page of every buffer resident for nothing.
            return &h;
        }
    }
    return nullptr;
}

void TCWSender::SilenceOutput() {
    // A device that plays on a thread of its own mutes what it holds; writing zeros into
    // buffers it may be reading would race.
    if (deviceOpen_ && waveOut_->SilenceQueued()) return;
    for (auto& h : headers_) {
        if (h.data && h.user != kBufferFree) std::memset(h.data, 0, h.bytesUsed);
    }
}

CWRenderSettings TCWSender::RenderSettings() const {
    return {.speed = Speed,
            .enableLeft = EnableLeft,
            .enableRight = EnableRight,
            .buzz = Buzz,
            .staccato = Staccato,
            .chirp = Chirp,
            .qrmTonePitch = QRMTonePitch,
            .qrmToneAmplitude = QRMToneAmplitude,
            .noise = noise_,
            .signalLevel = signalLevel_,
            .pitch = pitch_};
}

bool TCWSender::SendCharacter() {
    if (!connected_) return false;
    WaveHeader* header = FindEmptyBuffer();
    if (!header) return false;

    const MorseTableEntry* entry = &IdleMorseEntry();
    if (!text_.empty()) {
        ++charIndex_;
        if (charIndex_ > static_cast<int>(text_.size())) {
            if (MorseSent) {
                header->user = kBufferQueuedEnd;
                text_.clear();
            }
        } else {
            entry = &FindMorseEntry(text_[charIndex_ - 1]);
        }
    }
    idle_[IndexOf(*header)] = entry == &IdleMorseEntry() && header->user != kBufferQueuedEnd;

    CWRenderSettings settings = RenderSettings();
    const int bufferFrames = static_cast<int>(header->bufferLength / 4);
    CWMorseCode piece(*entry, settings, header->data, bufferFrames, noiseSource_);
    piece.Render();
    header->bytesUsed = static_cast<uint32_t>(piece.PieceFrames()) * 4;

    if (Reportable(waveOut_->Prepare(*header)))
        ShowMessage("waveOutPrepareHeader Failed", "Information", NoticeKind::Information);
    WaveStatus status = waveOut_->Write(*header);
    if (Reportable(status)) ShowMessage(status.text, "waveOutWrite", NoticeKind::Error);
    return status.ok();
}

void TCWSender::QueueFirstPieces() {
    SendCharacter();
    SendCharacter();
    FillAhead();
}

void TCWSender::FillAhead() {
    while (connected_ && waveOut_->WantsMore() && SendCharacter()) {
    }
}

void TCWSender::DoCallback(unsigned message, WaveHeader* header) {
    if (!connected_ || message != kWomDone) return;
    if (header) {
        WaveStatus status = waveOut_->Unprepare(*header);
        if (Reportable(status))
            ShowMessage(status.text, "waveOutUnprepareHeader", NoticeKind::Error);
        if (header->user == kBufferQueuedEnd && MorseSent) MorseSent(*this);
        header->user = kBufferFree;
        if (retracted_[IndexOf(*header)]) {
            // Its place went to other pieces already: it brings no piece of its own.
            retracted_[IndexOf(*header)] = false;
            FillAhead();
            return;
        }
    }
    SendCharacter();
    FillAhead();
}

}  // namespace kestrix
