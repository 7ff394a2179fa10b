// The least a drawing window costs in memory here: an SDL window with a GL 3.3 core context that
// draws one textured, blended triangle over the whole view with one shader program (or clears and
// swaps only, with 0 programs) for a few seconds, then prints its peak resident set. Whatever the
// game's own peak is, this much of it is the GL stack's: on Mesa's software rasteriser most of it
// is LLVM, mapped and set up to compile the first shader.
//
//   build/bench/render/gl_floor [PROGRAMS [SECONDS]]   ->   peak_rss_mb=N programs=P
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 a_pos;
out vec2 v_uv;
void main() { v_uv = a_pos * 0.5 + 0.5; gl_Position = vec4(a_pos, 0.0, 1.0); })";

const char* kFragment = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_tex;
out vec4 o_color;
void main() { o_color = texture(u_tex, v_uv) * vec4(1.0, 1.0, 1.0, 0.5); })";

// Programs differ by a comment, so each is compiled and linked for itself.
GLuint makeProgram(int n) {
  const std::string fragment = std::string(kFragment) + "\n// " + std::to_string(n) + "\n";
  const char* sources[2] = {kVertex, fragment.c_str()};
  const GLenum kinds[2] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
  const GLuint program = glCreateProgram();
  for (int i = 0; i < 2; ++i) {
    const GLuint shader = glCreateShader(kinds[i]);
    glShaderSource(shader, 1, &sources[i], nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
  }
  glLinkProgram(program);
  return program;
}

void setUpTriangleAndTexture() {
  const float triangle[] = {-1, -1, 3, -1, -1, 3};
  GLuint vao = 0, vbo = 0, texture = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof triangle, triangle, GL_STATIC_DRAW);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glEnableVertexAttribArray(0);
  std::vector<unsigned char> pixels(64 * 64 * 4, 200);
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_DEPTH_TEST);
}

long peakRssKb() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
  }
  std::fclose(f);
  return kb;
}

}  // namespace

int main(int argc, char** argv) {
  const int programs = argc > 1 ? std::atoi(argv[1]) : 1;
  const Uint32 ms = (argc > 2 ? std::atoi(argv[2]) : 3) * 1000u;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "gl_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("gl_floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        800, 600, SDL_WINDOW_OPENGL);
  if (!window || !SDL_GL_CreateContext(window)) {
    std::fprintf(stderr, "gl_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(0);
  std::vector<GLuint> linked;
  for (int i = 0; i < programs; ++i)
    linked.push_back(makeProgram(i));
  setUpTriangleAndTexture();
  for (const Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < ms;) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const GLuint p : linked) {
      glUseProgram(p);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    SDL_GL_SwapWindow(window);
  }
  std::printf("peak_rss_mb=%.1f programs=%d\n", peakRssKb() / 1024.0, programs);
  return 0;
}
