// rg_gun_icons --out DIR [--size N] [--stamp FILE]: writes DIR/GunN.png, a
// picture of every gun template Gun/GunN, drawn offscreen through the game's
// renderer (SDL's offscreen EGL driver: no display needed). Run by the build;
// the screens show these pictures wherever they show a gun.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "app/ContentTypes.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "tools/gunicons/GunIconShot.h"

namespace fs = std::filesystem;

namespace {

// Returns 2 so that a wrong command line can be told from a failed run, which returns 1.
int Usage() {
    std::fprintf(stderr, "usage: rg_gun_icons --out DIR [--size N] [--stamp FILE]\n");
    return 2;
}

// The gun ids that have a template, in the first content root that has guns.
std::vector<int> GunIds() {
    std::vector<int> ids;
    // The whole file name must match: Gun12.prefab.json gives 12, while Gun12.prefab.json.bak is
    // passed over.
    const std::regex name(R"(Gun(\d+)\.prefab\.json)");
    for (const fs::path& root : rg::Resources::ContentRoots()) {
        std::error_code ec;
        // With the error code, a root without a Gun folder yields an empty listing instead of an
        // exception.
        for (const auto& e : fs::directory_iterator(root / "Gun", ec)) {
            std::smatch m;
            const std::string file = e.path().filename().string();
            if (std::regex_match(file, m, name)) ids.push_back(std::stoi(m[1]));
        }
        // Roots are not merged: the first one with guns supplies the whole list.
        if (!ids.empty()) break;
    }
    // Directory order is unspecified; sorting the numbers also puts 2 before 10.
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path out, stamp;
    int size = 256;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Every option takes a value, so an option in last place is a usage error.
        if (i + 1 >= argc) return Usage();
        if (a == "--out")
            out = argv[++i];
        else if (a == "--stamp")
            stamp = argv[++i];
        else if (a == "--size")
            size = std::atoi(argv[++i]);
        else
            return Usage();
    }
    // atoi gives 0 for text that is not a number, which the lower limit turns away.
    if (out.empty() || size < 16 || size > 2048) return Usage();

    rg::app::RegisterContentTypes();
    // The driver has to be chosen before the window is created.
    rg::sdl::SdlWindow::UseOffscreenDriver();
    rg::sdl::WindowOptions o;
    o.width = size;
    o.height = size;
    o.hidden = true;
    o.vsync = false;
    std::string error;
    auto window = rg::sdl::SdlWindow::Create(o, &error);
    std::unique_ptr<rg::gl::GLRenderBackend> backend;
    // The GL backend needs the window's context, so it is only tried once there is a window;
    // either failure leaves its reason in error.
    if (window) backend = rg::gl::GLRenderBackend::Create(&error);
    if (!backend) {
        std::fprintf(stderr, "rg_gun_icons: no offscreen GL: %s\n", error.c_str());
        return 1;
    }
    rg::Screen::SetSize(size, size);
    std::error_code ec;
    fs::create_directories(out, ec);

    int written = 0;
    {
        // The inner scope destroys the renderer, which now owns the backend, while the window is
        // still alive.
        rg::Engine engine;
        rg::RenderSystem rs(std::move(backend));
        engine.AddSystem(&rs);
        rg::tools::GunIconShot shot(engine, rs, size);
        for (int id : GunIds()) {
            const std::string path = "Gun/Gun" + std::to_string(id);
            auto tmpl = rg::Resources::Load<rg::Template>(path, &error);
            if (!tmpl) {
                std::fprintf(stderr, "rg_gun_icons: %s: %s\n", path.c_str(), error.c_str());
                return 1;
            }
            auto picture = shot.Shoot(*tmpl, &error);
            const fs::path file = out / ("Gun" + std::to_string(id) + ".png");
            // One gun that fails ends the run with 1, and no stamp is written.
            if (!picture || !picture->SavePNG(file.string())) {
                std::fprintf(stderr, "rg_gun_icons: %s: %s\n", path.c_str(),
                             picture ? "cannot write" : error.c_str());
                return 1;
            }
            ++written;
        }
        // rs is destroyed before engine, so the engine must let go of its pointer first.
        engine.RemoveSystem(&rs);
    }
    if (written == 0) {
        std::fprintf(stderr, "rg_gun_icons: no gun templates found\n");
        return 1;
    }
    // Written last, so a stamp means that every picture was saved.
    if (!stamp.empty()) std::ofstream(stamp) << written << " gun pictures\n";
    return 0;
}
