/*
 * Measures the per-update cost of redrawing the live analyser and level meters while recording.
 * The capture device is faked: FedAudio hands out a FedInput on OpenCapture and keeps a pointer to
 * it. The benchmark installs FedAudio with SetAudio and starts recording with
 * RunCommand(CmdRecording). Each iteration writes 1470 new stereo frames into FedInput's byte
 * ring, then waits until the capture engine's live input has grown by that much. Both of those
 * steps run with timing paused. Only the two redraws are timed. At the end the command is run
 * again, the audio system is cleared, and the changed fields are reset.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "render/FontPainter.h"
#include "shell/CommandSet.h"
#include "shell/RedrawView.h"
#include "sources/AudioSystem.h"
#include "sources/CaptureEngine.h"

namespace kelvane {
namespace {

// An input the benchmark feeds by hand, as a sound card fills its ring.
class FedInput : public CaptureDevice {
  public:
    // The format is ignored; the ring is zero-filled at the requested size, and creation always
    // succeeds.
    bool CreateBuffer(const CaptureFormat&, int ringBytes, std::string&) override {
        ring_.assign(static_cast<std::size_t>(ringBytes), 0);
        return true;
    }
    // The signals object is kept by pointer, so it must outlive every Feed and Stop. Feed and Stop
    // need this call and CreateBuffer first, otherwise the ring is empty or signals_ is null.
    void SetNotifications(int blockBytes, CaptureSignals& signals) override {
        blockBytes_ = blockBytes;
        signals_ = &signals;
    }
    bool Start(std::string&) override { return true; }
    // The acquire load pairs with Feed's release store, so a reader who sees the new position also
    // sees the bytes written before it.
    int ReadPosition() override { return written_.load(std::memory_order_acquire); }
    // The result is two views: from offset up to the ring's end, then the remainder wrapped from
    // the start. For example, with a 16-byte ring, offset 12 and 8 bytes, first is 4 and the
    // second view is ring bytes 0 to 3.
    RingRegions Lock(int offset, int bytes) override {
        const std::span<const std::uint8_t> ring(ring_);
        const auto start = static_cast<std::size_t>(offset);
        const std::size_t first = std::min(static_cast<std::size_t>(bytes), ring.size() - start);
        return {ring.subspan(start, first), ring.first(static_cast<std::size_t>(bytes) - first)};
    }
    void Unlock(const RingRegions&) override {}
    void Stop() override { signals_->Stopped(); }
    std::string LossReason() override { return {}; }

    // Writes interleaved samples into the ring and signals what completed.
    void Feed(const std::vector<std::int16_t>& samples) {
        // Only Feed writes written_, so a relaxed load of its own last store is enough here.
        std::size_t at = static_cast<std::size_t>(written_.load(std::memory_order_relaxed));
        for (const std::int16_t sample : samples) {
            std::memcpy(&ring_[at], &sample, 2);
            at = (at + 2) % ring_.size();
            // A block is signalled each time the write position lands on a multiple of
            // blockBytes_, including the wrap to 0.
            if (at % static_cast<std::size_t>(blockBytes_) == 0) signals_->BlockCompleted();
        }
        written_.store(static_cast<int>(at), std::memory_order_release);
        // DataArrived fires once per Feed, after the new position is published.
        signals_->DataArrived();
    }

  private:
    std::vector<std::uint8_t> ring_;
    // A default of 1 keeps the modulo in Feed from dividing by zero.
    int blockBytes_ = 1;
    CaptureSignals* signals_ = nullptr;
    std::atomic<int> written_{0};
};

class FedAudio : public AudioSystem {
  public:
    std::vector<std::string> InputDevices() override { return {"fed"}; }
    std::vector<std::string> OutputDevices() override { return {}; }
    std::unique_ptr<CaptureDevice> OpenCapture(const std::string&, std::string&) override {
        auto device = std::make_unique<FedInput>();
        // The raw pointer lets the benchmark reach the device the capture engine now owns, so it
        // can call Feed.
        input = device.get();
        return device;
    }
    SoundPlayer& Player() override { return audio().Player(); }
    FedInput* input = nullptr;
};

// The live views while recording 44.1 kHz stereo: each update brings 1/30 s
// of new input (1470 frames), and the analyser (8192 points, exponential
// averaging, both channels) and the level meters are redrawn from the newest
// input, as 30 updates a second redraw them. cpu_percent is the share of one
// core those 30 updates a second take.
void BM_LiveViewsAt30PerSecond(benchmark::State& state) {
    FedAudio fed;
    SetAudio(&fed);
    instrument.recordChannels = 2;
    instrument.recordSampleRate = 44100;
    instrument.channelView = 3;
    instrument.analyserFftSize = 8192;
    instrument.analyserAveraging = 1;
    RunCommand(CmdRecording);
    FontPainter painter;
    OffscreenView analyser(1024, 720, &painter), meters(1024, 720, &painter);
    std::vector<std::int16_t> update(2 * 1470);
    long long frame = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // frame carries on across iterations, so both sines continue smoothly from one update to
        // the next. Even indices hold the first channel and odd indices the second.
        for (std::size_t i = 0; i < update.size(); i += 2, ++frame) {
            update[i] =
                static_cast<std::int16_t>(9000 * std::sin(static_cast<double>(frame) * 0.0627));
            update[i + 1] =
                static_cast<std::int16_t>(7000 * std::sin(static_cast<double>(frame) * 0.151));
        }
        // Waiting until the live input's end passes before + 1470 ensures the timed redraws see
        // this update's frames. The loop spins for as long as capture has not taken them in.
        const std::uint64_t before = captureEngine().liveInput().end();
        fed.input->Feed(update);
        while (captureEngine().liveInput().end() < before + 1470)
            std::this_thread::yield();
        state.ResumeTiming();
        // Redraws are timed with their own clock, so seconds holds only redraw time, not the
        // paused feeding.
        const auto start = std::chrono::steady_clock::now();
        instrument.displayMode = Analyser;
        RedrawView(&analyser);
        instrument.displayMode = LevelMeters;
        RedrawView(&meters);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(analyser.canvas().pixels());
    }
    // The mean redraw time per update, times 30 updates a second, as a percentage. For example, 2
    // ms per update gives 100 × 30 × 0.002 = 6 percent.
    state.counters["cpu_percent"] = 100 * 30 * seconds / static_cast<double>(state.iterations());
    RunCommand(CmdRecording);
    SetAudio(nullptr);
    // A default-constructed state supplies the values the changed fields are put back to.
    static const InstrumentState defaults;
    instrument.recordChannels = defaults.recordChannels;
    instrument.recordSampleRate = defaults.recordSampleRate;
    instrument.channelView = defaults.channelView;
    instrument.analyserAveraging = defaults.analyserAveraging;
    instrument.displayMode = defaults.displayMode;
    instrument.sampleCount = defaults.sampleCount;
    instrument.sampleRate = defaults.sampleRate;
}
BENCHMARK(BM_LiveViewsAt30PerSecond)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelvane
