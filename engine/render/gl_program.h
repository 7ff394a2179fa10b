#pragma once
// A linked GL program with its uniform locations looked up once.

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace eng {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  // Compiles "#version 330 core" + the given parts. On failure returns false with the compiler log.
  bool build(const std::string& name, const std::string& vertex, const std::string& fragment,
             std::string* error);
  GLuint id() const { return id_; }
  GLint loc(const char* uniform);

  // The camera whose per-view uniforms (view, lights, fog) the program holds; see GlRenderer.
  unsigned viewStamp = 0;

 private:
  struct Location {
    std::string name;  // checked on every hit: a pointer may be reused for another name
    GLint location;
  };
  GLuint id_ = 0;
  // Names are looked up by their address first: nearly every name is a string literal, and
  // hashing the text on every draw costs more than the draw's own uniform calls.
  std::unordered_map<const char*, Location> byAddress_;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace eng
