/*
 * Finds content files under an ordered list of roots, turns them into assets with the loader
 * registered for their type and extension, and keeps the results in one process-wide cache.
 * LoadUntyped asks the cache first, then FindFile checks the path and picks a file, then the
 * loader runs and its asset is stored by type and path. S() holds the shared state and registers
 * the built-in loaders on first use. UnloadUnusedAssets and ClearCache drop loaded assets, while
 * those put in by AddUntyped are pinned and survive both.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <map>
#include <set>
#include <system_error>
#include <unordered_map>

#include "engine/assets/BuiltinLoaders.h"
#include "engine/core/Log.h"

#ifndef RG_CONTENT_DIR
#define RG_CONTENT_DIR "content"
#endif
#ifndef RG_GENERATED_CONTENT_DIR
#define RG_GENERATED_CONTENT_DIR "generated-content"
#endif

namespace fs = std::filesystem;

namespace rg {

namespace {

struct LoaderEntry {
    std::type_index type;
    std::string extension;
    std::function<std::shared_ptr<void>(const Resources::LoadRequest&)> load;
};

struct CacheEntry {
    std::shared_ptr<void> asset;
    bool pinned = false;
};

struct State {
    std::vector<fs::path> roots = Resources::DefaultContentRoots();
    std::vector<LoaderEntry> loaders;
    std::map<std::pair<std::type_index, std::string>, CacheEntry> cache;
    // Reverse lookup by address, holding no reference. An entry has to go together with its cache
    // entry, since a later asset may be allocated at the same address.
    std::unordered_map<const void*, std::string> paths;
    // Each existing root with its links followed, worked out once: every
    // load checks that its file lies inside its root.
    std::map<fs::path, fs::path> canonicalRoots;
    bool builtinsRegistered = false;
};

State& S() {
    static State state;
    if (!state.builtinsRegistered) {
        // The flag goes up before the call because AddLoader itself comes through S(); set
        // afterwards, registration would recurse without end.
        state.builtinsRegistered = true;
        RegisterBuiltinLoaders();
    }
    return state;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
    // The size test comes first: with a suffix longer than the name the unsigned subtraction would
    // wrap and substr would throw.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// The registered extension that owns a file name: the longest that matches.
const LoaderEntry* OwnerOf(const State& st, std::string_view fileName) {
    const LoaderEntry* best = nullptr;
    for (const LoaderEntry& l : st.loaders) {
        // "Car.mesh.json" matches both ".json" and ".mesh.json"; the second wins with 10
        // characters against 5. A name that is nothing but an extension is skipped, as it would
        // leave an empty resource name.
        if (EndsWith(fileName, l.extension) && fileName.size() > l.extension.size() &&
            (!best || l.extension.size() > best->extension.size()))
            best = &l;
    }
    return best;
}

std::vector<std::string> ExtensionsOf(const State& st, std::type_index type) {
    std::vector<std::string> out;
    for (const LoaderEntry& l : st.loaders) {
        if (l.type == type) out.push_back(l.extension);
    }
    return out;
}

// `root` with its links followed into `out`; false when that fails.
bool CanonicalRoot(const fs::path& root, fs::path& out) {
    State& st = S();
    if (auto it = st.canonicalRoots.find(root); it != st.canonicalRoots.end()) {
        out = it->second;
        return true;
    }
    std::error_code ec;
    out = fs::weakly_canonical(root, ec);
    if (ec) return false;
    // A root not there yet may still gain links on the way: ask again then.
    if (fs::exists(root, ec)) st.canonicalRoots.emplace(root, out);
    return true;
}

// True when `p` (existing) lies inside `root` once links are followed.
bool Inside(const fs::path& root, const fs::path& p) {
    fs::path r;
    if (!CanonicalRoot(root, r)) return false;
    std::error_code ec;
    const fs::path c = fs::weakly_canonical(p, ec);
    if (ec) return false;
    // Compared folder by folder, not as text: root "/a/content" holds "/a/content/Car.json" but
    // not "/a/content2/Car.json", because the parts "content" and "content2" differ. Reaching the
    // end of the root means each of its parts matched.
    auto [ri, ci] = std::mismatch(r.begin(), r.end(), c.begin(), c.end());
    return ri == r.end();
}

void SetError(std::string* error, std::string msg) {
    if (error) {
        *error = std::move(msg);
    } else {
        log::Error("{}", msg);
    }
}

}  // namespace

// Must not go through S(): the initialiser of State calls this while the static in S() is still
// being constructed.
std::vector<fs::path> Resources::DefaultContentRoots() {
    return {fs::path(RG_CONTENT_DIR), fs::path(RG_GENERATED_CONTENT_DIR)};
}
std::vector<fs::path> Resources::ContentRoots() { return S().roots; }
// Canonical roots and loaded assets both depend on the roots: the same path may name another file
// under the new ones, so both are dropped. Pinned assets stay.
void Resources::SetContentRoots(std::vector<fs::path> roots) {
    S().roots = std::move(roots);
    S().canonicalRoots.clear();
    ClearCache();
}
void Resources::SetContentDir(const fs::path& dir) {
    std::vector<fs::path> roots = S().roots;
    if (roots.empty())
        roots.push_back(dir);
    else
        roots[0] = dir;
    SetContentRoots(std::move(roots));
}

void Resources::AddLoader(std::type_index type, std::string extension, UntypedLoader loader) {
    State& st = S();
    // The same type and extension registered again replaces the loader in place. Assets already
    // cached from the old loader stay as they are.
    for (LoaderEntry& l : st.loaders) {
        if (l.type == type && l.extension == extension) {
            l.load = std::move(loader);
            return;
        }
    }
    st.loaders.push_back({type, std::move(extension), std::move(loader)});
}

bool Resources::HasLoader(std::type_index type) { return !ExtensionsOf(S(), type).empty(); }

bool Resources::CheckPath(std::string_view path, std::string* error) {
    auto refuse = [&](std::string why) {
        SetError(error, "resource path '" + std::string(path) + "' refused: " + why);
        return false;
    };
    if (path.empty()) return refuse("it is empty");
    if (path.find('\0') != std::string_view::npos) return refuse("it holds a NUL character");
    if (path.find('\\') != std::string_view::npos) return refuse("use '/' between folders");
    if (path.front() == '/' || fs::path(std::string(path)).is_absolute() ||
        (path.size() > 1 && path[1] == ':'))
        return refuse("absolute paths leave the content folder");
    size_t start = 0;
    // The "<=" gives a trailing slash one more round: for "Enemy/" start becomes 6, equal to the
    // size, and the empty last part is refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part == "..") return refuse("'..' leaves the content folder");
        if (part == "." || part.empty()) return refuse("empty or '.' folder names");
        start = end + 1;
    }
    return true;
}

fs::path Resources::FindFile(std::string_view path, const std::vector<std::string>& extensions,
                             std::string* error) {
    if (!CheckPath(path, error)) return {};
    State& st = S();
    // Roots are the outer loop, so a usable file in an earlier root wins whatever its extension;
    // the order of the extensions only decides within one root.
    for (const fs::path& root : st.roots) {
        for (const std::string& ext : extensions) {
            const fs::path candidate = root / (std::string(path) + ext);
            std::error_code ec;
            if (!fs::is_regular_file(candidate, ec)) continue;
            // A link leading out ends the whole search with an error instead of falling through to
            // a later root.
            if (!Inside(root, candidate)) {
                SetError(error, "resource path '" + std::string(path) +
                                    "' refused: it resolves outside the content folder");
                return {};
            }
            // A shorter extension must not claim a file of a longer one
            // ("Car" + ".json" is not the template of "Car.mesh.json").
            const LoaderEntry* owner = OwnerOf(st, candidate.filename().string());
            if (owner && owner->extension != ext) continue;
            return candidate;
        }
    }
    std::string exts;
    for (const std::string& e : extensions) exts += (exts.empty() ? "" : "|") + e;
    SetError(error,
             "no resource '" + std::string(path) + "' (" + exts + ") in the content folders");
    return {};
}

std::shared_ptr<void> Resources::LoadUntyped(std::type_index type, std::string_view path,
                                             std::string* error) {
    State& st = S();
    const std::string key(path);
    // Asked before the path is checked or a loader is looked for, so an asset from AddUntyped is
    // found even when its type has no loader.
    auto it = st.cache.find({type, key});
    if (it != st.cache.end()) return it->second.asset;
    const std::vector<std::string> exts = ExtensionsOf(st, type);
    if (exts.empty()) {
        SetError(error,
                 std::string("no loader for the type of '") + key + "' (" + type.name() + ")");
        return nullptr;
    }
    const fs::path file = FindFile(path, exts, error);
    if (file.empty()) return nullptr;
    const std::string fileName = file.filename().string();
    const LoaderEntry* loader = nullptr;
    for (const LoaderEntry& l : st.loaders) {
        if (l.type == type && EndsWith(fileName, l.extension)) loader = &l;
    }
    std::shared_ptr<void> asset;
    // A loader reports failure by throwing or by returning null; both end as null plus a message.
    // Nothing is cached then, so the next request tries the file again.
    try {
        asset = loader->load(LoadRequest{file, key});
    } catch (const std::exception& e) {
        SetError(error, e.what());
        return nullptr;
    }
    if (!asset) {
        SetError(error, "could not load '" + file.string() + "'");
        return nullptr;
    }
    st.cache[{type, key}] = CacheEntry{asset, false};
    st.paths[asset.get()] = key;
    return asset;
}

std::vector<std::string> Resources::List(std::type_index type, std::string_view folder) {
    State& st = S();
    std::set<std::string> out;
    std::string err;
    if (!folder.empty() && !CheckPath(folder, &err)) {
        log::Error("{}", err);
        return {};
    }
    for (const fs::path& root : st.roots) {
        const fs::path dir = folder.empty() ? root : root / std::string(folder);
        std::error_code ec;
        if (!fs::is_directory(dir, ec) || !Inside(root, dir)) continue;
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const std::string name = it->path().filename().string();
            const LoaderEntry* owner = OwnerOf(st, name);
            // Ownership is decided over the loaders of all types: listing the type of ".json"
            // leaves out "Car.mesh.json" when ".mesh.json" belongs to another type.
            if (!owner || owner->type != type || !Inside(root, it->path())) continue;
            std::string rel = fs::relative(it->path(), root, ec).generic_string();
            if (ec) continue;
            // Cuts the extension off the path relative to the root, not to folder:
            // "Enemy/Car.mesh.json" has 19 characters, and minus 10 that leaves "Enemy/Car", ready
            // for Load.
            out.insert(rel.substr(0, rel.size() - owner->extension.size()));
        }
    }
    return {out.begin(), out.end()};
}

void Resources::AddUntyped(std::type_index type, std::string path, std::shared_ptr<void> asset) {
    State& st = S();
    // The address and path are recorded first because the next line moves both arguments away.
    st.paths[asset.get()] = path;
    st.cache[{type, std::move(path)}] = CacheEntry{std::move(asset), true};
}

std::string Resources::PathOf(const void* asset) {
    State& st = S();
    auto it = st.paths.find(asset);
    return it == st.paths.end() ? std::string() : it->second;
}

size_t Resources::UnloadUnusedAssets() {
    State& st = S();
    size_t dropped = 0;
    // Dropping a template can release the assets it held: repeat until stable.
    for (bool changed = true; changed;) {
        changed = false;
        for (auto it = st.cache.begin(); it != st.cache.end();) {
            // A count of 1 means only the cache still holds the asset. When a template holds a
            // clip, the clip's count is 2 until the template goes; if the clip comes earlier in
            // the map, only the next pass can drop it.
            if (!it->second.pinned && it->second.asset.use_count() == 1) {
                st.paths.erase(it->second.asset.get());
                it = st.cache.erase(it);
                ++dropped;
                changed = true;
            } else {
                ++it;
            }
        }
    }
    return dropped;
}

// Drops an entry even when others still hold the asset. Such an asset lives on, but PathOf then
// gives an empty string for it and a new load runs the loader again.
void Resources::ClearCache() {
    State& st = S();
    for (auto it = st.cache.begin(); it != st.cache.end();) {
        if (it->second.pinned) {
            ++it;
        } else {
            st.paths.erase(it->second.asset.get());
            it = st.cache.erase(it);
        }
    }
}

size_t Resources::cachedCount() { return S().cache.size(); }

void Resources::Reset() { SetContentRoots(DefaultContentRoots()); }

}  // namespace rg
