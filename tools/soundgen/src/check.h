// Reads the generated files back and measures them: length, level, offset, loop seams, edges
// of one-shots and how much energy sits in the harsh top of the spectrum.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "catalog.h"

namespace soundgen {

struct Measures {
  int channels = 0;
  int rate = 0;
  double seconds = 0.0;
  float peakDb = -120.0f;
  float rmsDb = -120.0f;
  float dc = 0.0f;           // largest channel mean, full scale = 1
  float seamJump = 0.0f;     // step from the last sample to the first, in full-scale units
  float typicalStep = 0.0f;  // 99.9th percentile of the steps between neighbouring samples
  float edge = 0.0f;         // larger of the first and last sample's magnitude
  float centroidHz = 0.0f;   // spectral centroid, energy-weighted
  float highShare = 0.0f;    // share of energy above 5 kHz
};

Measures measure(const Sound& sound);

struct CheckRow {
  std::string path;
  bool loop = false;
  Measures m;
  std::vector<std::string> problems;
  std::size_t bytes = 0;
};

// Problems found in `m` for `asset`; empty when the file passes.
std::vector<std::string> judge(const Asset& asset, const Measures& m);
std::vector<CheckRow> checkFolder(const std::string& folder);
void printTable(const std::vector<CheckRow>& rows, std::ostream& out);

}  // namespace soundgen
