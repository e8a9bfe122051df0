/*
 * Builds the trainer's fourteen Morse senders on one sound device, each with a name, a tag, the
 * QRM tone pitch and its own noise seed. MainSenders and All build fixed-size pointer arrays on
 * each call, and ApplyEarRouting remembers the routing so that RestoreHelper1Ears can later
 * reapply the main ears to Helper1 alone.
 */
#include "trainer/sender_set.h"

#include <string>

namespace kestrix {

std::unique_ptr<TCWSender> SenderSet::Make(SoundDevice& device, const char* name, int tag,
                                           uint32_t noiseSeed) {
    auto sender = std::make_unique<TCWSender>(device, noiseSeed);
    sender->Name = name;
    sender->Tag = tag;
    sender->QRMTonePitch = kQRMTonePitch;
    return sender;
}

SenderSet::SenderSet(SoundDevice& device) {
    // Distinct noise seeds, so that two voices with noise never play the same hiss.
    uint32_t seed = 0x9E3779B9u;
    // Each call adds the same step to the running seed before returning it, so the senders get
    // distinct seeds in the order they are built.
    auto next = [&seed] { return seed += 0x6D2B79F5u; };
    helper1_ = Make(device, "Helper1", 0, next());
    for (int i = 0; i < kStationVoices; ++i)
        voices_[static_cast<size_t>(i)] =
            Make(device, ("Voice" + std::to_string(i + 1)).c_str(), i, next());
    qrm_ = Make(device, "QRMSender", 0, next());
    so2r_ = Make(device, "SO2RSender", 0, next());
    dqrm_ = Make(device, "DQRMCWSender", 0, next());
    drill_ = Make(device, "CWSender2", 0, next());
    spare_ = Make(device, "CWSender1", 0, next());
    // Applies the default-constructed routing_ so that every sender's ears match it from the
    // start.
    ApplyEarRouting(routing_);
}

SenderSet::~SenderSet() {
    // The callbacks are cleared before Close, so closing a sender delivers no event to its
    // handlers.
    for (TCWSender* sender : All()) {
        sender->OnStart = nullptr;
        sender->OnStop = nullptr;
        sender->MorseSent = nullptr;
        sender->Close();
    }
}

std::array<TCWSender*, 13> SenderSet::MainSenders() {
    std::array<TCWSender*, 13> main{};
    size_t n = 0;
    // The eight voices fill slots 0 to 7 and the five other main senders fill slots 8 to 12, which
    // exactly fills the array.
    for (auto& voice : voices_) main[n++] = voice.get();
    for (TCWSender* s : {dqrm_.get(), drill_.get(), qrm_.get(), helper1_.get(), spare_.get()})
        main[n++] = s;
    return main;
}

std::array<TCWSender*, 14> SenderSet::All() {
    std::array<TCWSender*, 14> all{};
    const auto main = MainSenders();
    for (size_t i = 0; i < main.size(); ++i) all[i] = main[i];
    // The second radio's sender always takes the last slot, after the thirteen main senders.
    all[13] = so2r_.get();
    return all;
}

void SenderSet::ApplyEarRouting(const EarRouting& routing) {
    routing_ = routing;
    for (TCWSender* sender : MainSenders()) {
        sender->EnableLeft = routing.main.left;
        sender->EnableRight = routing.main.right;
    }
    so2r_->EnableLeft = routing.so2r.left;
    so2r_->EnableRight = routing.so2r.right;
}

void SenderSet::RestoreHelper1Ears() {
    helper1_->EnableLeft = routing_.main.left;
    helper1_->EnableRight = routing_.main.right;
}

}  // namespace kestrix
