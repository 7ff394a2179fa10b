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

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace eng
