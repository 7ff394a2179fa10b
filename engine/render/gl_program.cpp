/*
 * Turns a vertex and a fragment source into one linked GL program and finds its uniforms. build()
 * puts the same version header before both parts, compiles each and links them, handing out the
 * driver's log on failure. loc() asks GL once per name, then answers from two maps, first by
 * pointer, then by text, so it must follow a successful build().
 */
#include "engine/render/gl_program.h"

#include <vector>

namespace eng {

namespace {

GLuint compile(GLenum type, const std::string& source, std::string* log) {
  GLuint s = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The extra zero byte keeps the text terminated even when the log length is 0.
    std::vector<char> buf(len + 1, '\0');
    glGetShaderInfoLog(s, len, nullptr, buf.data());
    *log = buf.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const std::string& name, const std::string& vertex,
                      const std::string& fragment, std::string* error) {
  const std::string header = "#version 330 core\nprecision highp float;\n";
  std::string log;
  GLuint vs = compile(GL_VERTEX_SHADER, header + vertex, &log);
  if (!vs) {
    if (error) *error = "shader '" + name + "' (vertex) does not compile: " + log;
    return false;
  }
  GLuint fs = compile(GL_FRAGMENT_SHADER, header + fragment, &log);
  if (!fs) {
    glDeleteShader(vs);
    if (error) *error = "shader '" + name + "' (fragment) does not compile: " + log;
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only flagged here; GL frees them when the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[2048] = {0};
    glGetProgramInfoLog(id_, sizeof buf - 1, nullptr, buf);
    if (error) *error = "shader '" + name + "' does not link: " + buf;
    return false;
  }
  return true;
}

GLint GlProgram::loc(const char* uniform) {
  auto hit = byAddress_.find(uniform);
  if (hit != byAddress_.end() && hit->second.name == uniform) return hit->second.location;
  auto it = locations_.find(uniform);
  GLint l = 0;
  if (it != locations_.end()) {
    l = it->second;
  } else {
    // A name the program lacks gives -1, which is cached too; glUniform calls ignore that
    // location.
    l = glGetUniformLocation(id_, uniform);
    locations_.emplace(uniform, l);
  }
  byAddress_[uniform] = {uniform, l};
  return l;
}

}  // namespace eng
