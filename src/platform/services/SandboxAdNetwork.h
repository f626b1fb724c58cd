#pragma once
#include <array>
#include <functional>
#include <random>

#include "platform/services/AdNetwork.h"
#include "platform/services/AdPolicy.h"

namespace mk {

/// An ad network of our own that behaves like a real one: a load completes after the
/// policy's latency and fills or fails by its fill rate (seeded, so a run repeats), and a
/// shown ad is the test-ad card of SandboxAdScreen.
class SandboxAdNetwork : public AdNetwork {
public:
    SandboxAdNetwork(int code, AdPolicy policy);
    ~SandboxAdNetwork() override;
    int code() const override { return code_; }
    const std::string& name() const override { return name_; }
    void load(Format format, Events events) override;
    bool isLoaded(Format format) const override;
    bool show(Format format) override;
    void dispose(Format format) override;
    void tick() override;
    const AdPolicy& policy() const { return policy_; }

    /// A network's answer to a load as it reaches the game: filled, or no fill.
    struct FillAnswer {
        int network = 0;
        Format format = Format::Interstitial;
        bool filled = false;
    };
    /// A session's recording hears every answer as it is given; null for none.
    static void setFillRecorder(std::function<void(const FillAnswer&)> recorder);
    /// A replay: from now on a load is answered only by answerFill (the policy's draw and
    /// latency decide nothing), at the next tick of its network.
    static void playBackFills();
    static void answerFill(const FillAnswer& answer);

private:
    enum class State { None, Loading, Loaded, Showing };
    struct Slot {
        State state = State::None;
        double due = 0;
        bool fills = false;
        unsigned generation = 0;
        Events events;
    };
    void resolve(Format format, Slot& s, bool filled);
    Slot& slot(Format f) { return slots_[static_cast<std::size_t>(f)]; }
    const Slot& slot(Format f) const { return slots_[static_cast<std::size_t>(f)]; }

    int code_;
    std::string name_;
    AdPolicy policy_;
    std::mt19937 random_;
    std::array<Slot, 2> slots_{};
};

} // namespace mk
