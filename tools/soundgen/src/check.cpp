/*
 * Decodes each catalogued file, boils it down to a few numbers and holds those against fixed
 * limits and the asset's own. checkFolder drives the work: for each asset it calls readSound, then
 * measure, then judge, and collects a CheckRow for printTable to lay out. measure knows nothing of
 * the asset and judge never sees the samples, so a rule about something new needs a new field in
 * Measures. A file that can't be read becomes a failing row, and the remaining files are still
 * checked.
 */
#include "check.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>

namespace soundgen {

namespace {

using Complex = std::complex<float>;

// In-place forward transform without scaling. The size must be a power of two, because each stage
// joins two halves of equal length; spectrum passes 1024.
void fft(std::vector<Complex>& a) {
  const std::size_t n = a.size();
  // Puts the input in bit-reversed order, as the butterflies below need. j counts along with i but
  // carries from the top bit down: for n = 8 it runs 4, 2, 6, 1, 5, 3, 7.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1)
      j ^= bit;
    j ^= bit;
    // Swapping only when i < j exchanges each pair once; otherwise the second visit would undo the
    // first.
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    float angle = -kTwoPi / float(len);
    Complex unit(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += len) {
      Complex w(1.0f, 0.0f);
      for (std::size_t k = 0; k < len / 2; ++k) {
        Complex u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        // Stepping w by multiplication saves a cos and sin per k. It restarts at 1 in each block,
        // which limits how far rounding can build up.
        w *= unit;
      }
    }
  }
}

// Averages the power spectrum over Hann-windowed frames of the first channel.
void spectrum(const Sound& sound, Measures* m) {
  const std::size_t size = 1024;
  const Mono& x = sound.channels.front();
  // A sound shorter than one frame, about 46 ms at 22050 Hz, keeps zero for both spectral
  // measures.
  if (x.size() < size) return;
  std::vector<double> power(size / 2, 0.0);
  std::vector<Complex> frame(size);
  // Frames overlap by half, and a tail too short for a whole frame is left out: 1600 samples give
  // frames at 0 and 512, and the last 64 go unread.
  for (std::size_t at = 0; at + size <= x.size(); at += size / 2) {
    for (std::size_t i = 0; i < size; ++i) {
      // The taper hides the cut at the frame's ends, which would otherwise spread energy into the
      // high bins and make a sound look harsher than it is.
      float window = 0.5f - 0.5f * std::cos(kTwoPi * float(i) / float(size));
      frame[i] = Complex(x[at + i] * window, 0.0f);
    }
    fft(frame);
    for (std::size_t k = 0; k < size / 2; ++k)
      power[k] += std::norm(frame[k]);
  }
  double total = 0.0, weighted = 0.0, high = 0.0;
  // Bin 0 is skipped because the offset is measured separately. At 22050 Hz, bin 232 lies near
  // 4996 Hz and bin 233, near 5017 Hz, is the first to count as high.
  for (std::size_t k = 1; k < size / 2; ++k) {
    double hz = double(k) * sound.rate / double(size);
    total += power[k];
    weighted += power[k] * hz;
    if (hz > 5000.0) high += power[k];
  }
  if (total <= 0.0) return;
  m->centroidHz = float(weighted / total);
  m->highShare = float(high / total);
}

// A high percentile, not the maximum, keeps one stray click from raising the yardstick for the
// seam. With 1000 steps, 0.999 picks index 998. nth_element finds that rank without a full sort.
float percentileStep(const Mono& x, double fraction) {
  if (x.size() < 2) return 0.0f;
  Mono steps(x.size() - 1);
  for (std::size_t i = 0; i + 1 < x.size(); ++i)
    steps[i] = std::fabs(x[i + 1] - x[i]);
  auto nth = steps.begin() + std::ptrdiff_t(fraction * double(steps.size() - 1));
  std::nth_element(steps.begin(), nth, steps.end());
  return *nth;
}

std::string fixed(double v, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

}  // namespace

Measures measure(const Sound& sound) {
  Measures m;
  m.channels = int(sound.channels.size());
  m.rate = sound.rate;
  if (sound.frames() == 0) return m;
  m.seconds = double(sound.frames()) / sound.rate;
  float peak = 0.0f, sumSquares = 0.0f;
  for (const Mono& c : sound.channels) {
    peak = std::max(peak, peakOf(c));
    float rms = rmsOf(c);
    sumSquares += rms * rms;
    double sum = 0.0;
    for (float v : c)
      sum += v;
    m.dc = std::max(m.dc, float(std::fabs(sum / double(c.size()))));
    m.seamJump = std::max(m.seamJump, std::fabs(c.front() - c.back()));
    m.typicalStep = std::max(m.typicalStep, percentileStep(c, 0.999));
    m.edge = std::max({m.edge, std::fabs(c.front()), std::fabs(c.back())});
  }
  m.peakDb = gainToDb(peak);
  // Power is averaged over the channels, not level: RMS values of 0.3 and 0.1 combine to about
  // 0.22, not 0.2.
  m.rmsDb = gainToDb(std::sqrt(sumSquares / float(sound.channels.size())));
  spectrum(sound, &m);
  return m;
}

// The rules don't stop at the first failure, so one file can list several problems. Comparisons
// are strict, so a value exactly on a limit passes.
std::vector<std::string> judge(const Asset& asset, const Measures& m) {
  std::vector<std::string> problems;
  bool music = isOgg(asset);
  if (m.seconds < asset.minSeconds || m.seconds > asset.maxSeconds)
    problems.push_back("length " + fixed(m.seconds, 2) + " s outside " +
                       fixed(asset.minSeconds, 2) + ".." + fixed(asset.maxSeconds, 2));
  if (m.rate != 22050 && m.rate != 44100) problems.push_back("rate " + std::to_string(m.rate));
  if (!music && m.channels != 1) problems.push_back("effect is not mono");
  if (m.peakDb > -0.3f) problems.push_back("peak " + fixed(m.peakDb, 1) + " dBFS clips");
  if (m.dc > 0.002f) problems.push_back("DC offset " + fixed(m.dc, 4));
  if (music && (m.rmsDb < -17.0f || m.rmsDb > -11.0f))
    problems.push_back("music level " + fixed(m.rmsDb, 1) + " dBFS RMS far from -14");
  // A seam is heard as a click when the step across it is larger than the steps the sound
  // itself takes; allow a little on top for the lossy coding at the stream's two ends.
  if (asset.loop && m.seamJump > 1.5f * m.typicalStep + 0.002f)
    problems.push_back("loop seam jumps " + fixed(m.seamJump, 4));
  // Edges matter for one-shots alone: a loop may begin anywhere in its wave as long as its two
  // ends meet.
  if (!asset.loop && m.edge > 0.01f) problems.push_back("starts or ends with a click");
  if (m.highShare > 0.15f)
    problems.push_back("harsh: " + fixed(100 * m.highShare, 1) + "% above 5 kHz");
  return problems;
}

std::vector<CheckRow> checkFolder(const std::string& folder) {
  std::vector<CheckRow> rows;
  for (const Asset& asset : catalog()) {
    CheckRow row;
    row.path = asset.path;
    row.loop = asset.loop;
    std::string full = (std::filesystem::path(folder) / asset.path).string();
    Sound sound;
    std::string error;
    // On failure the row keeps its default measures and judge is skipped, so the read error stands
    // alone without follow-on complaints about length or rate.
    if (!readSound(full, &sound, &error)) {
      row.problems.push_back(error);
    } else {
      row.m = measure(sound);
      row.problems = judge(asset, row.m);
      row.bytes = std::size_t(std::filesystem::file_size(full));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void printTable(const std::vector<CheckRow>& rows, std::ostream& out) {
  char line[256];
  std::snprintf(line, sizeof line, "%-27s %2s %5s %6s %5s %6s %6s %7s %7s %6s %5s %5s %7s  %s\n",
                "file", "ch", "rate", "sec", "loop", "peak", "rms", "dc", "seam", "step", "cHz",
                "hf%", "bytes", "result");
  out << line;
  std::size_t total = 0;
  int failures = 0;
  for (const CheckRow& r : rows) {
    std::string result = "ok";
    if (!r.problems.empty()) {
      ++failures;
      result = "FAIL:";
      for (const std::string& p : r.problems)
        result += " " + p + ";";
    }
    // The column widths repeat those of the header, so change both formats together.
    std::snprintf(line, sizeof line,
                  "%-27s %2d %5d %6.2f %5s %6.1f %6.1f %7.4f %7.4f %6.4f %5.0f %5.1f %7zu  %s\n",
                  r.path.c_str(), r.m.channels, r.m.rate, r.m.seconds, r.loop ? "yes" : "-",
                  r.m.peakDb, r.m.rmsDb, r.m.dc, r.loop ? r.m.seamJump : r.m.edge, r.m.typicalStep,
                  r.m.centroidHz, 100.0f * r.m.highShare, r.bytes, result.c_str());
    out << line;
    total += r.bytes;
  }
  out << rows.size() << " files, " << total << " bytes, " << failures << " failing\n";
  out << "peak/rms in dBFS; seam = |last - first| for loops, |edge sample| for one-shots; "
         "step = 99.9th percentile of sample steps; cHz = spectral centroid; hf% = energy above "
         "5 kHz\n";
}

}  // namespace soundgen
