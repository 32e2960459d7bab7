// The floor for the game's cold start: a program that opens the same SDL
// window and GL context the game opens (through the engine's SdlWindow),
// clears one frame and waits for it to be drawn, then prints the time from
// main to that first presented frame in the game's own words. bench_startup
// runs it beside the game.
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/platform/sdl/SdlWindow.h"

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    // The same size flag as the game's, so both open the same surface.
    int width = 540, height = 960;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--screen") std::sscanf(argv[i + 1], "%dx%d", &width, &height);
    }
    if (!rg::sdl::SdlWindow::DisplayAvailable()) rg::sdl::SdlWindow::UseOffscreenDriver();
    rg::sdl::WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    auto window = rg::sdl::SdlWindow::Create(options, &error);
    if (!window) {
        std::fprintf(stderr, "minimal_gl_start: %s\n", error.c_str());
        return 1;
    }
    glClearColor(0.1f, 0.2f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();  // as the game does before it reports its first frame
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("first frame presented %.1f ms after start\n", ms);
    window->Swap();
    return 0;
}
