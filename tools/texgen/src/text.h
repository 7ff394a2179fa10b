// Lettering from a TrueType font, turned into a distance shape so it can be
// filled, outlined and shadowed like any other shape.
#pragma once

#include <string>
#include <vector>

#include "shapes.h"

class Font {
 public:
  explicit Font(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Text centred on `centre`; capHeight is the height of a capital letter in pixels.
  Shape text(const std::string& s, V2 centre, float capHeight) const;
  float width(const std::string& s, float capHeight) const;

 private:
  float scaleFor(float capHeight) const;

  std::vector<unsigned char> data_;
  void* info_;  // stbtt_fontinfo, kept out of this header
};
