#include "engine/platform/web/BrowserPage.h"

#include <SDL.h>
#include <emscripten.h>

#include "engine/core/Log.h"

namespace {

// clang-format off
EM_ASYNC_JS(void, rg_wait_for_next_frame, (), {
    const times = window.rgTimes = window.rgTimes || {};
    if (!times.firstFrame) times.firstFrame = performance.now();
    window.rgFrames = (window.rgFrames || 0) + 1;
    await new Promise(resolve => {
        // Hidden tabs get no animation frames; the timeout keeps their
        // events (the one that pauses the game among them) flowing.
        const timer = setTimeout(resolve, 250);
        requestAnimationFrame(() => { clearTimeout(timer); resolve(); });
    });
});

EM_ASYNC_JS(int, rg_persist_data_folder, (), {
    return await new Promise(resolve => {
        FS.syncfs(false, err => {
            if (err) console.warn("saving to IndexedDB failed:", err);
            resolve(err ? 0 : 1);
        });
    });
});

EM_JS(int, rg_open_url, (const char* url), {
    return window.open(UTF8ToString(url), "_blank", "noopener") ? 1 : 0;
});

// 2: shared through the Web Share API, 1: copied to the clipboard, 0: neither.
EM_ASYNC_JS(int, rg_share_text, (const char* text), {
    const value = UTF8ToString(text);
    if (navigator.share) {
        try { await navigator.share({text: value}); return 2; } catch (e) {
            if (e && e.name === "AbortError") return 2;  // the player closed the sheet
        }
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
        try { await navigator.clipboard.writeText(value); return 1; } catch (e) {}
    }
    return 0;
});

EM_JS(void, rg_vibrate, (int ms), {
    if (navigator.vibrate) navigator.vibrate(ms);
});

// Left, bottom, right, top in canvas pixels, from the padding of the page's
// #safe-area element (env(safe-area-inset-*)).
EM_JS(void, rg_safe_area_insets, (int* out), {
    const probe = document.getElementById("safe-area");
    const canvas = Module["canvas"];
    if (!probe || !canvas) return;
    const style = getComputedStyle(probe);
    const scale = canvas.width / Math.max(canvas.clientWidth, 1);
    const px = (v) => Math.round((parseFloat(v) || 0) * scale);
    HEAP32[out >> 2] = px(style.paddingLeft);
    HEAP32[(out >> 2) + 1] = px(style.paddingBottom);
    HEAP32[(out >> 2) + 2] = px(style.paddingRight);
    HEAP32[(out >> 2) + 3] = px(style.paddingTop);
});

EM_JS(void, rg_game_ended, (int code), {
    if (Module["onGameEnded"]) Module["onGameEnded"](code);
});
// clang-format on

}  // namespace

namespace rg::web {

void WaitForNextFrame() { rg_wait_for_next_frame(); }

bool PersistDataFolder() {
    if (rg_persist_data_folder()) return true;
    log::Warn("the browser did not store the saved data");
    return false;
}

bool OpenUrl(const std::string& url) { return rg_open_url(url.c_str()) != 0; }

bool ShareText(const std::string& text, bool* copied) {
    const int how = rg_share_text(text.c_str());
    if (copied) *copied = how == 1;
    return how != 0;
}

void Vibrate(int ms) { rg_vibrate(ms); }

void SafeAreaInsets(int insets[4]) {
    for (int i = 0; i < 4; ++i) insets[i] = 0;
    rg_safe_area_insets(insets);
}

void GameEnded(int exitCode) { rg_game_ended(exitCode); }

}  // namespace rg::web

// The page calls this when its safe area changed: the window reads the
// display again, as after a resize.
extern "C" EMSCRIPTEN_KEEPALIVE void rg_web_display_changed() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    SDL_PushEvent(&e);
}

// The page calls this for the browser's back gesture: the game sees the back
// key (Escape), pressed and released.
extern "C" EMSCRIPTEN_KEEPALIVE void rg_web_back() {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDLK_ESCAPE;
        e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        SDL_PushEvent(&e);
    }
}
