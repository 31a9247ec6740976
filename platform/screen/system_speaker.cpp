// SPDX-License-Identifier: BSD-2-Clause
#include "platform/screen/system_speaker.h"

#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#ifdef TAMSO_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace textscreen {

class ToneOutput {
 public:
  virtual ~ToneOutput() = default;
  virtual void Start(int hz) = 0;
  virtual void Stop() = 0;
  // Plays the current tone (or nothing) for `ms`; may return early, never late.
  virtual void Play(int ms, os::Clock& clock) = 0;
};

namespace {

// The Linux console's own tone generator: one ioctl on, one off.
class ConsoleTone final : public ToneOutput {
 public:
  explicit ConsoleTone(int fd) : fd_(fd) {}
  static bool Works(int fd) {
    int mode = 0;
    return ioctl(fd, KDGETMODE, &mode) == 0 && ioctl(fd, KIOCSOUND, 0) == 0;
  }
  ~ConsoleTone() override { Stop(); }
  void Start(int hz) override { ioctl(fd_, KIOCSOUND, hz > 0 ? 1193180 / hz : 0); }
  void Stop() override { ioctl(fd_, KIOCSOUND, 0); }
  void Play(int ms, os::Clock& clock) override { clock.Sleep(ms); }

 private:
  int fd_;
};

#ifdef TAMSO_HAVE_ALSA
// ALSA prints its complaints on stderr, which would land on the screen.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// A square wave written to the default sound device in short blocks; the
// device's own pace makes each write wait.
class AlsaTone final : public ToneOutput {
 public:
  static constexpr unsigned kRate = 22050;

  static std::unique_ptr<AlsaTone> Open() {
    snd_lib_error_set_handler(IgnoreAlsaError);
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return nullptr;
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kRate, 1, 60000) < 0) {
      snd_pcm_close(pcm);
      return nullptr;
    }
    return std::unique_ptr<AlsaTone>(new AlsaTone(pcm));
  }
  ~AlsaTone() override {
    snd_pcm_drop(pcm_);
    snd_pcm_close(pcm_);
  }
  void Start(int hz) override { hz_ = hz; }
  void Stop() override { hz_ = 0; }
  void Play(int ms, os::Clock& clock) override {
    if (hz_ <= 0) {
      clock.Sleep(ms);
      return;
    }
    std::int64_t end = clock.MonotonicMs() + ms;
    std::size_t frames = static_cast<std::size_t>(kRate) * static_cast<std::size_t>(ms) / 1000;
    std::vector<std::int16_t> wave(frames);
    double halfPeriod = static_cast<double>(kRate) / (2.0 * hz_);
    for (std::size_t i = 0; i < frames; ++i, phase_ += 1.0) {
      if (phase_ >= 2 * halfPeriod) phase_ -= 2 * halfPeriod;
      wave[i] = phase_ < halfPeriod ? 6000 : -6000;
    }
    for (std::size_t done = 0; done < frames;) {
      snd_pcm_sframes_t n = snd_pcm_writei(pcm_, wave.data() + done, frames - done);
      if (n < 0) n = snd_pcm_recover(pcm_, static_cast<int>(n), 1);
      if (n < 0) break;
      done += static_cast<std::size_t>(n);
    }
    // The device buffers ahead; the tone's time is what counts.
    clock.Sleep(static_cast<int>(std::max<std::int64_t>(0, end - clock.MonotonicMs())));
  }

 private:
  explicit AlsaTone(snd_pcm_t* pcm) : pcm_(pcm) {}
  snd_pcm_t* pcm_;
  int hz_ = 0;
  double phase_ = 0;
};
#endif

}  // namespace

SystemSpeaker::SystemSpeaker(os::Clock& clock, int consoleFd) : clock_(clock), consoleFd_(consoleFd) {}

SystemSpeaker::~SystemSpeaker() = default;

ToneOutput* SystemSpeaker::Output() {
  // Opened on first use: most runs never sound a tone.
  if (!triedOutput_) {
    triedOutput_ = true;
    if (ConsoleTone::Works(consoleFd_)) {
      output_ = std::make_unique<ConsoleTone>(consoleFd_);
    }
#ifdef TAMSO_HAVE_ALSA
    else {
      output_ = AlsaTone::Open();
    }
#endif
  }
  return output_.get();
}

void SystemSpeaker::SetMode(SoundMode mode) {
  if (mode != SoundMode::Speaker) NoSound();
  mode_ = mode;
}

void SystemSpeaker::Sound(int hz) {
  if (mode_ != SoundMode::Speaker) return;
  hz_ = hz;
  if (ToneOutput* out = Output()) out->Start(hz);
}

void SystemSpeaker::Attention() {
  if (mode_ != SoundMode::Bell) return;
  while (write(consoleFd_, "\a", 1) < 0 && errno == EINTR) {
  }
}

void SystemSpeaker::NoSound() {
  hz_ = 0;
  if (output_) output_->Stop();
}

void SystemSpeaker::Delay(int ms) {
  if (ms <= 0) return;
  if (hz_ > 0 && output_)
    output_->Play(ms, clock_);
  else
    clock_.Sleep(ms);
}

}  // namespace textscreen
