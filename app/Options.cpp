/*
 * Turns the argument list into an Options value or the first error met. ParseOptions looks each
 * name up in one of two tables, flags without a value and options with one, whose functions check
 * the text and write into the result. Checks that span two options wait until the whole list is
 * read, so their order does not matter. A caller must look at `error` before using the options,
 * which may be half filled after a failure.
 */
#include "app/Options.h"

#include <charconv>
#include <functional>
#include <map>

namespace rg::app {

namespace {

// Accepts the text only if all of it is one number in T's range: "", "12x", "+5" and " 5" fail, as
// does an overflow. `out` may be written even then ("12x" leaves 12), so callers that must keep an
// old value parse into a local first.
template <class T>
bool ParseNumber(const std::string& text, T& out, T min) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= min;
}

// "a<sep>b<sep>..." into exactly `count` non-negative integers.
bool ParseIntList(const std::string& text, char sep, int* out, size_t count) {
    size_t start = 0;
    for (size_t i = 0; i < count; ++i) {
        // The last item runs to the end of the text, so a surplus separator lands inside it and
        // fails as a number: for four items, "1,2,3,4,5" ends with "4,5". In "540x960" the first
        // stop is 3 and the second item starts at 4.
        const size_t stop = i + 1 < count ? text.find(sep, start) : text.size();
        if (stop == std::string::npos) return false;
        // Items before a bad one are already in `out` when this returns false.
        if (!ParseNumber(text.substr(start, stop - start), out[i], 0)) return false;
        start = stop + 1;
    }
    return true;
}

}  // namespace

// In 64 bits: each inset may be as large as an int.
bool SafeAreaFits(const Options& o) {
    const long long across = (long long)o.safeArea[0] + o.safeArea[2];
    const long long up = (long long)o.safeArea[1] + o.safeArea[3];
    // Strictly less, so at least one pixel remains each way: on a width of 540, insets of 270 and
    // 269 fit, 270 and 270 do not.
    return across < o.screenWidth && up < o.screenHeight;
}

// The raw string is the text itself, line breaks and spacing included. Its defaults and ranges are
// typed by hand and must be kept in step with Options and the tables in ParseOptions.
const char* UsageText() {
    return R"(usage: rearguard [options]
  --headless             run without a window (also chosen when no display exists)
  --frames N             run N frames, then exit
  --seed S               seed of the random source
  --level L              start the battle at level L (1 to 100000)
  --levels N             autoplay N levels in a row through the garage
  --autoplay             a bot plays through the real touch input
  --bot player|thrifty   what the autoplay bot does between battles: player
                         upgrades and buys guns, refills bullets, takes the
                         garage's free coins and the level end's x3 through
                         rewarded videos; thrifty does the same without any
                         video (default player)
  --scene NAME           start in the named scene (e.g. demo, ui-demo)
  --data-dir DIR         where saved progress and logs live
  --content DIR          another content tree
  --lang CODE            language of the texts (zh, en, ...)
  --screen WxH           window or render size in pixels (default 540x960)
  --safe-area L,B,R,T    safe-area insets in pixels, for testing
  --screenshot FILE      write a PNG of the last frame
  --dump-ui FILE         write the UI's layout (rectangles, buttons, texts) as JSON at exit
  --trace FILE           write every posted message as a JSON line
  --input FILE           replay scripted pointer events
  --record FILE          write this run's pointer events, frame times, seed,
                         level and options in the --input format (--input FILE
                         replays it, a window's run too)
  --report FILE          with --levels: one CSV row per battle (level, result,
                         time, kills, coins, gun and upgrades, videos, ...)
  --services desktop|test  backends of the outside services
  --check-content        load every scene and template, report errors
  --dev                  show the developer panel
  --help                 this text
)";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    // The table functions capture this reference, so they must not outlive the call.
    Options& o = r.options;
    using Setter = std::function<bool(const std::string&)>;
    // A new flag needs an entry here and a line in UsageText.
    const std::map<std::string, std::function<void()>> flags = {
        {"--headless", [&] { o.headless = true; }},
        {"--autoplay", [&] { o.autoplay = true; }},
        {"--check-content", [&] { o.checkContent = true; }},
        {"--dev", [&] { o.dev = true; }},
        {"--help", [&] { o.help = true; }},
    };
    // Each setter returns false for a bad value, which the loop turns into the error message.
    const std::map<std::string, Setter> valued = {
        {"--frames",
         [&](const std::string& v) {
             int n;
             // The comma expression assigns only after a successful parse and then yields true, so
             // a bad value leaves the optional empty. Zero frames is accepted.
             return ParseNumber(v, n, 0) && (o.frames = n, true);
         }},
        {"--seed",
         [&](const std::string& v) {
             unsigned long long n;
             // The limit is the full unsigned long long range; a minus sign is refused by the
             // parse.
             return ParseNumber(v, n, 0ull) && (o.seed = n, true);
         }},
        {"--level",
         [&](const std::string& v) {
             int n;
             // The upper bound is inclusive: 100000 passes, 100001 does not.
             return ParseNumber(v, n, 1) && n <= kMaxLevel && (o.level = n, true);
         }},
        {"--levels",
         [&](const std::string& v) {
             int n;
             return ParseNumber(v, n, 1) && (o.levels = n, true);
         }},
        {"--data-dir",
         [&](const std::string& v) {
             o.dataDir = v;
             // Refuses "--data-dir=", which would otherwise look the same as the option not being
             // given. The other free-text options follow the same rule.
             return !v.empty();
         }},
        {"--content",
         [&](const std::string& v) {
             o.contentDir = v;
             return !v.empty();
         }},
        {"--lang",
         [&](const std::string& v) {
             o.lang = v;
             return !v.empty();
         }},
        {"--screenshot",
         [&](const std::string& v) {
             o.screenshot = v;
             return !v.empty();
         }},
        {"--dump-ui",
         [&](const std::string& v) {
             o.dumpUi = v;
             return !v.empty();
         }},
        {"--trace",
         [&](const std::string& v) {
             o.trace = v;
             return !v.empty();
         }},
        {"--input",
         [&](const std::string& v) {
             o.input = v;
             return !v.empty();
         }},
        {"--record",
         [&](const std::string& v) {
             o.record = v;
             return !v.empty();
         }},
        {"--report",
         [&](const std::string& v) {
             o.report = v;
             return !v.empty();
         }},
        {"--bot",
         [&](const std::string& v) {
             o.bot = v;
             // The names accepted here are matched exactly, case included.
             return v == "player" || v == "thrifty";
         }},
        {"--scene",
         [&](const std::string& v) {
             o.scene = v;
             return !v.empty();
         }},
        {"--services",
         [&](const std::string& v) {
             o.services = v;
             return v == "desktop" || v == "test";
         }},
        {"--screen",
         [&](const std::string& v) {
             // A local pair keeps the default size intact unless both numbers are good; "15x960"
             // fails on the minimum of 16.
             int wh[2];
             if (!ParseIntList(v, 'x', wh, 2) || wh[0] < 16 || wh[1] < 16) return false;
             o.screenWidth = wh[0];
             o.screenHeight = wh[1];
             return true;
         }},
        {"--safe-area",
         [&](const std::string& v) {
             // Writes straight into the options, since a failure discards the run's command line
             // anyway. The assignment is also the true result.
             return ParseIntList(v, ',', o.safeArea, 4) && (o.hasSafeArea = true);
         }},
    };

    // A repeated option simply runs its setter again, so the later value wins.
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first '=', so "--data-dir=a=b" gives the value "a=b". A word without
        // leading dashes is left whole.
        if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // A flag with an inline value skips this branch, is not found among the valued options
        // either, and so "--headless=1" is reported as unknown.
        if (auto f = flags.find(name); f != flags.end() && !inlineValue) {
            f->second();
            continue;
        }
        auto s = valued.find(name);
        if (s == valued.end()) {
            r.error = "unknown option: " + args[i];
            return r;
        }
        // An inline value may itself start with "--"; a separate word may not. A single dash
        // passes, so "--level -5" reaches the setter and is refused there as a bad value.
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
            // The next option is never taken for this one's value.
            value = args[++i];
        } else {
            r.error = "missing value for " + name;
            return r;
        }
        if (!s->second(value)) {
            r.error = "bad value for " + name + ": '" + value + "'";
            return r;
        }
    }
    // Done after the loop because --screen may come after --safe-area; without --screen the
    // default size is used.
    if (o.hasSafeArea && !SafeAreaFits(o)) {
        r.error = "--safe-area insets leave no room on a " + std::to_string(o.screenWidth) + "x" +
                  std::to_string(o.screenHeight) + " screen";
    }
    return r;
}

}  // namespace rg::app
